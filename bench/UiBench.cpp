#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRaycaster.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A HUD-sized canvas: 20 panels, each with a background, a button with its label, an icon and a
// count text, so 100 objects, 80 graphics and 40 texts.
struct HudScene {
    HudScene() {
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject& root = runtime.scene().CreateObject("Canvas");
        canvas = &root.AddComponent<engine::Canvas>();
        for (int i = 0; i < 20; ++i) {
            engine::GameObject& panel = Add("panel", root, {0.1f + 0.04f * i, 0.5f}, {300, 200});
            panel.AddComponent<engine::Image>().cornerRadius = 20.0f;
            panel.AddComponent<engine::CanvasGroup>();
            engine::GameObject& button = Add("button", panel, {0.5f, 0.3f}, {200, 80});
            button.AddComponent<engine::Image>();
            button.AddComponent<engine::Button>();
            Label(Add("label", button, {0.5f, 0.5f}, {200, 80}), "Buy " + std::to_string(i));
            Add("icon", panel, {0.2f, 0.8f}, {60, 60}).AddComponent<engine::Image>();
            Label(Add("count", panel, {0.8f, 0.8f}, {80, 60}), std::to_string(100 + i));
        }
    }
    engine::GameObject& Add(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                            glm::vec2 size) {
        engine::GameObject& object = runtime.scene().CreateObject(name, &parent.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.sizeDelta = size;
        return object;
    }
    static void Label(engine::GameObject& object, const std::string& text) {
        auto& label = object.AddComponent<engine::Text>();
        label.SetText(text);
        label.fontSize = 40.0f;
    }

    engine::Runtime runtime;
    engine::Canvas* canvas = nullptr;
};

// Laying out the HUD and making its quads, as every frame does (texts unchanged: their layout is kept).
void BM_HudDrawList(benchmark::State& state) {
    HudScene hud;
    engine::UiDrawList list;
    for (auto _ : state) {
        list.Clear();
        engine::Canvas::BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_HudDrawList);

// Laying out the HUD with nothing changed since the last frame, as a headless frame does.
void BM_HudLayOutUnchanged(benchmark::State& state) {
    HudScene hud;
    for (auto _ : state) {
        engine::Canvas::LayOutAll();
        benchmark::DoNotOptimize(hud.canvas->elements().data());
    }
    state.counters["elements"] = static_cast<double>(hud.canvas->elements().size());
}
BENCHMARK(BM_HudLayOutUnchanged);

// Laying out the HUD while one panel's canvas group fades, as a screen fading in does: that panel and
// its four children are laid out again each frame.
void BM_HudLayOutOnePanelFading(benchmark::State& state) {
    HudScene hud;
    auto* group = hud.canvas->transform().GetChild(0)->gameObject().GetComponent<engine::CanvasGroup>();
    float alpha = 0.0f;
    for (auto _ : state) {
        alpha = alpha >= 1.0f ? 0.0f : alpha + 0.01f;
        group->SetAlpha(alpha);
        engine::Canvas::LayOutAll();
        benchmark::DoNotOptimize(hud.canvas->elements().data());
    }
}
BENCHMARK(BM_HudLayOutOnePanelFading);

// One UI ray cast over the HUD, as the event system and the drag input make per press.
void BM_HudRaycast(benchmark::State& state) {
    HudScene hud;
    std::vector<engine::UiRaycastHit> hits;
    for (auto _ : state) {
        engine::UiRaycaster::Raycast({540.0f, 700.0f}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_HudRaycast);

// Laying out a wrapped paragraph of 200 characters (a text whose content changed).
void BM_TextLayoutParagraph(benchmark::State& state) {
    const engine::Font* font = engine::Font::Get(engine::FontStyle::Regular);
    const std::string text = "Drag the buses onto the free cells so that every passenger finds a seat of "
                             "their own colour before the clock runs out. Fill several buses with one move "
                             "for a combo and collect the coins.";
    engine::TextStyle style;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::TextLayout::Lay(*font, text, style, {{0, 0}, {900, 600}}).glyphs().data());
    }
}
BENCHMARK(BM_TextLayoutParagraph);

} // namespace
