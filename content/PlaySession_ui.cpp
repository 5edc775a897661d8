// What a player sees of the UI and how a finger taps it: the elements on screen, the open screens, a tap
// by name or shown text.

#include "content/PlaySession.h"

#include "engine/net/HttpClient.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

// An element the player can see: laid out on an active canvas, not faded out, and drawing something or
// taking presses.
bool Shown(const engine::UiElement& element) {
    if (element.alpha <= 0.0f || element.rect.width() <= 0.0f || element.rect.height() <= 0.0f) {
        return false;
    }
    // a page slid away or a panel moved out of view is not on the screen, whatever it draws
    const glm::vec2 low = element.ToScreen(element.rect.min);
    const glm::vec2 high = element.ToScreen(element.rect.max);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (std::max(low.x, high.x) <= 0.0f || std::min(low.x, high.x) >= width ||
        std::max(low.y, high.y) <= 0.0f || std::min(low.y, high.y) >= height) {
        return false;
    }
    if (element.object->GetComponent<engine::Button>() != nullptr) {
        return true;
    }
    const engine::Graphic* graphic = element.object->GetComponent<engine::Graphic>();
    return graphic != nullptr && graphic->enabled() && graphic->color().w > 0.0f;
}

const engine::Text* TextOf(const engine::GameObject& object) {
    // a wait for an element looks at every object of the open screens each frame: each object's lookup is
    // kept while its components stay the same (the stamp differs between objects, so an object made where
    // a gone one stood is looked up anew)
    struct Lookup {
        uint64_t componentsStamp = 0;
        const engine::Text* text = nullptr;
    };
    static std::unordered_map<const engine::GameObject*, Lookup> lookups; // main thread only
    Lookup& lookup = lookups[&object];
    if (lookup.componentsStamp != object.componentsStamp()) {
        lookup = {object.componentsStamp(), object.GetComponent<engine::Text>()};
    }
    return lookup.text != nullptr && lookup.text->enabled() ? lookup.text : nullptr;
}

bool Matches(const engine::GameObject& object, const std::string& nameOrText) {
    if (object.name == nameOrText) {
        return true;
    }
    const engine::Text* text = TextOf(object);
    return text != nullptr && text->GetText() == nameOrText;
}

// The same for a laid out element, whose graphics its canvas knows already.
bool Matches(const engine::UiElement& element, const std::vector<engine::Graphic*>& graphics,
             const std::string& nameOrText) {
    if (element.object->name == nameOrText) {
        return true;
    }
    for (const engine::Graphic* graphic : graphics) {
        if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
            return text->enabled() && text->GetText() == nameOrText; // the first text, as TextOf takes it
        }
    }
    return false;
}

// The button a press on the object goes to: the nearest one on it or above it within its canvas.
engine::Button* ButtonFor(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        engine::Button* button = t->gameObject().GetComponent<engine::Button>();
        if (button != nullptr && button->isActiveAndEnabled()) {
            return button;
        }
        if (t->gameObject().GetComponent<engine::Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

bool Related(const engine::GameObject& a, const engine::GameObject& b) {
    const auto within = [](const engine::GameObject& inner, const engine::GameObject& outer) {
        for (const engine::Transform* t = &inner.transform(); t != nullptr; t = t->parent()) {
            if (&t->gameObject() == &outer) {
                return true;
            }
        }
        return false;
    };
    return within(a, b) || within(b, a);
}

// Visits the elements on screen for which `keep` holds; `keep` is asked first, as it is the cheaper test,
// with the element and the graphics on it.
template <typename Keep, typename Visit> void ForEachShown(Keep keep, Visit visit) {
    static std::vector<engine::Canvas*> canvases; // kept for its capacity; main thread only
    engine::Canvas::ActiveCanvases(canvases);
    for (engine::Canvas* canvas : canvases) {
        const std::vector<engine::UiElement>& elements = canvas->LayOut();
        for (size_t i = 0; i < elements.size(); ++i) {
            if (keep(elements[i], canvas->graphicsAt(i)) && Shown(elements[i])) {
                visit(elements[i]);
            }
        }
    }
}

template <typename Visit> void ForEachShown(Visit visit) {
    ForEachShown([](const engine::UiElement&, const std::vector<engine::Graphic*>&) { return true; }, visit);
}

// An active object at or under this one has that name or shows that text.
bool ActiveMatchUnder(const engine::GameObject& object, const std::string& nameOrText) {
    if (!object.activeInHierarchy()) {
        return false;
    }
    if (Matches(object, nameOrText)) {
        return true;
    }
    for (const engine::Transform* child : object.transform().Children()) {
        if (ActiveMatchUnder(child->gameObject(), nameOrText)) {
            return true;
        }
    }
    return false;
}

// Some active object of an active canvas has that name or shows that text: without one nothing on
// screen does, and the screens need not be laid out to know it.
bool AnyActiveMatch(const std::string& nameOrText) {
    static std::vector<engine::Canvas*> canvases; // kept for its capacity; main thread only
    engine::Canvas::ActiveCanvases(canvases);
    return std::any_of(canvases.begin(), canvases.end(), [&](const engine::Canvas* canvas) {
        return ActiveMatchUnder(canvas->gameObject(), nameOrText);
    });
}

enum class TapOutcome { Tappable, Missing, Covered, Disabled };

// Whether a tap on the element shown under that name or text reaches it, and where it would land; the
// object in the way when it is covered. Says nothing in words, so a wait for an element to show is cheap.
TapOutcome CheckTap(const std::string& nameOrText, glm::vec2& at, const engine::GameObject*& cover) {
    if (!AnyActiveMatch(nameOrText)) {
        return TapOutcome::Missing;
    }
    const engine::UiElement* target = nullptr;
    ForEachShown(
        [&](const engine::UiElement& element, const std::vector<engine::Graphic*>& graphics) {
            return Matches(element, graphics, nameOrText);
        },
        [&](const engine::UiElement& element) {
            target = &element; // the last one is drawn on top
        });
    if (target == nullptr) {
        return TapOutcome::Missing;
    }
    at = target->ToScreen(target->rect.center());
    const std::vector<engine::UiRaycastHit> hits = engine::UiRaycaster::Raycast(at);
    engine::Button* button = ButtonFor(*target->object);
    if (!hits.empty() && !Related(*hits.front().gameObject, *target->object) &&
        (button == nullptr || ButtonFor(*hits.front().gameObject) != button)) {
        cover = hits.front().gameObject;
        return TapOutcome::Covered;
    }
    if (button != nullptr && !button->IsInteractable()) {
        return TapOutcome::Disabled;
    }
    return TapOutcome::Tappable;
}

} // namespace

nlohmann::json PlaySession::UiElements() const {
    nlohmann::json elements = nlohmann::json::array();
    ForEachShown([&](const engine::UiElement& element) {
        const engine::Text* text = TextOf(*element.object);
        const engine::Button* button = element.object->GetComponent<engine::Button>();
        elements.push_back(
            {{"name", element.object->name},
             {"text", text != nullptr ? nlohmann::json(text->GetText()) : nlohmann::json()},
             {"enabled", button != nullptr ? button->IsInteractable() : element.interactable}});
    });
    return elements;
}

nlohmann::json PlaySession::Screens() const {
    nlohmann::json screens = nlohmann::json::array();
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
        // a canvas whose every element is hidden (a warning not shown, a loading screen gone) is closed
        const std::vector<engine::UiElement>& elements = canvas->LayOut();
        if (std::any_of(elements.begin() + (elements.empty() ? 0 : 1), elements.end(), Shown)) {
            screens.push_back(canvas->gameObject().name);
        }
    }
    return screens;
}

std::string PlaySession::OnScreenList() const {
    std::string list;
    for (const nlohmann::json& element : UiElements()) {
        list += list.empty() ? "" : ", ";
        list += element["name"].get<std::string>();
        if (element["text"].is_string()) {
            list += " \"" + element["text"].get<std::string>() + "\"";
        }
    }
    return list.empty() ? "nothing" : list;
}

std::string PlaySession::TapProblem(const std::string& nameOrText, glm::vec2& at) const {
    const engine::GameObject* cover = nullptr;
    switch (CheckTap(nameOrText, at, cover)) {
    case TapOutcome::Tappable:
        return {};
    case TapOutcome::Missing: {
        bool inScene = false;
        for (const auto& object : engine::Runtime::Current().scene().Objects()) {
            inScene = inScene || Matches(*object, nameOrText);
        }
        return "\"" + nameOrText + "\" is " + (inScene ? "hidden" : "not a UI element of the game");
    }
    case TapOutcome::Covered:
        return "\"" + nameOrText + "\" is covered by " + cover->name;
    case TapOutcome::Disabled:
        return "\"" + nameOrText + "\" is disabled";
    }
    return {};
}

bool PlaySession::CanTap(const std::string& nameOrText) const {
    glm::vec2 at{0.0f};
    const engine::GameObject* cover = nullptr;
    return CheckTap(nameOrText, at, cover) == TapOutcome::Tappable;
}

std::string PlaySession::TapUi(const std::string& nameOrText) {
    glm::vec2 at{0.0f};
    if (std::string problem = TapProblem(nameOrText, at); !problem.empty()) {
        return "tap " + problem + "; on screen: " + OnScreenList();
    }
    Press(at);
    ReleaseAt(at);
    return {};
}

std::string PlaySession::PlayFromMenu() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartWallSeconds);
    const auto timedOut = [&deadline] { return std::chrono::steady_clock::now() > deadline; };
    glm::vec2 at{0.0f};
    const engine::GameObject* cover = nullptr;
    while (CheckTap(kPlayButton, at, cover) != TapOutcome::Tappable) {
        if (start == nullptr || timedOut()) {
            return "the main menu's Play could not be tapped: " + TapProblem(kPlayButton, at);
        }
        Step();
        if (engine::HttpClient::PendingEverywhere() > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(100)); // a fetch runs on wall-clock time
        }
    }
    const int loads = recorder.Count("OnLevelLoaded");
    Press(at);
    ReleaseAt(at);
    while (recorder.Count("OnLevelLoaded") == loads) {
        if (timedOut()) {
            return "the main menu's Play built no level";
        }
        Step();
    }
    return {};
}
