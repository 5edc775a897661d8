#pragma once

#include "engine/scene/Component.h"
#include "engine/store/KeyValueStore.h"

#include <vector>

namespace engine {
class Button;
class PageSlider;
class Text;
} // namespace engine
class BottomBarButton;

// The main menu: sliding pages with a bottom bar of tabs, one per page, the level to play next and the
// play button, which switches to the HUD and builds that level.
class MainMenuUI : public engine::Component {
public:
    static constexpr int kHomePage = 1;

    // --- scene settings ---
    std::vector<BottomBarButton*> bottomBarButtons; // index = page index
    std::vector<engine::Button*> tabButtons;        // each tab's press, by page index
    engine::PageSlider* pageSlider = nullptr;
    engine::Text* levelText = nullptr;
    engine::Button* playButton = nullptr;
    engine::KeyValueStore* store = nullptr; // the player's save ("Level"); unset: a store in memory

    // Highlights tab k, and only it.
    void SelectButton(int k);
    void PlayButtonPressed();
    // "Level " + the saved level index + 1.
    void SetLevelText();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::KeyValueStore& Save();

    std::vector<std::pair<engine::Button*, int>> listeners;
    engine::KeyValueStore memoryStore;
};
