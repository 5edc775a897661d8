#pragma once

namespace engine {
class Button;
class Scene;
class Text;
} // namespace engine
class MainMenuUI;

// The main menu over the lot: three sliding pages (the shop, home with the level to play and the play
// button, the garage of bus kinds) and a bottom bar with a tab for each; the balance along the top.
struct MainMenuLayout {
    static constexpr int kSortingOrder = 15; // over the HUD, under the store

    MainMenuUI* menu = nullptr;
    engine::Text* coinText = nullptr;
    engine::Button* storeButton = nullptr; // the shop page's, opens the store

    static MainMenuLayout Build(engine::Scene& scene);
};
