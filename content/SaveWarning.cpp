/*
 * Builds a hidden banner on its own canvas and shows it while the key-value store reports that it
 * is not saving. Update drives everything: it retries the store at intervals, then copies the
 * store's state and problem text to the banner.
 */
#include "content/SaveWarning.h"

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

namespace {

constexpr glm::vec4 kBand{0.55f, 0.08f, 0.08f, 0.92f};
constexpr glm::vec4 kWriting{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

SaveWarning& SaveWarning::Build(engine::Scene& scene, engine::KeyValueStore& store) {
    engine::GameObject& root = scene.CreateObject("SaveWarning");
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;

    engine::GameObject& banner = scene.CreateObject("SaveWarningBanner", &root.transform());
    auto& rect = banner.AddComponent<engine::RectTransform>();
    // Anchored to the whole top edge, so a width delta of 0 means full width; the pivot at the top
    // makes the 90 units hang downwards.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.sizeDelta = {0.0f, 90.0f};
    rect.pivot = {0.5f, 1.0f};
    banner.AddComponent<engine::Image>().SetColor(kBand);
    engine::GameObject& text = scene.CreateObject("SaveWarningText", &banner.transform());
    auto& textRect = text.AddComponent<engine::RectTransform>();
    textRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    textRect.sizeDelta = {-40.0f, -16.0f};
    auto& label = text.AddComponent<engine::Text>();
    label.fontSize = 30.0f;
    label.SetColor(kWriting);
    label.raycastTarget = false;
    banner.SetActive(false);

    SaveWarning& warning = root.AddComponent<SaveWarning>();
    warning.store = &store;
    warning.banner = &banner;
    warning.label = &label;
    return warning;
}

void SaveWarning::Update() {
    if (store == nullptr) {
        return;
    }
    const double now = engine::Runtime::Current().time().unscaledTimeAsDouble();
    // `nextRetry` starts at 0, so the first failure is retried at once; a try at 12.0 s allows the
    // next at 17.0 s.
    if (!store->Saving() && now >= nextRetry) {
        nextRetry = now + kRetrySeconds;
        store->Retry();
    }
    // Saving() is asked again because Retry may have changed it; a successful retry hides the
    // banner in this same update.
    const bool show = !store->Saving();
    if (banner->activeSelf() != show) {
        banner->SetActive(show);
    }
    if (show && label->GetText() != store->SaveProblem()) {
        label->SetText(store->SaveProblem());
    }
}
