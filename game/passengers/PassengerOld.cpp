/*
 * Runs a passenger that sits at a fixed place until it walks over waypoints to a bus. The first
 * Init records that place; later ones bring the passenger back to it. MoveFromPath counts it on
 * the bus at once, then one path tween drives the rest in order: walk clip, door opening,
 * hand-over to the bus, bus sitting clip and the caller's callback. Destroy only returns and hides
 * the object, so Init can use it again.
 */
#include "game/passengers/PassengerOld.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/buses/Bus.h"
#include "game/buses/ColorManager.h"
#include "game/buses/ColorSymbolMark.h"
#include "game/passengers/WaypointNode.h"

#include <algorithm>

namespace {

// Animator states by name hash, hashed once on first use.
struct OldStates {
    int idle = engine::Animator::StringToHash("OldIdle");
    int walk = engine::Animator::StringToHash("OldWalk");
    int sit = engine::Animator::StringToHash("OldSit");
    int busSit = engine::Animator::StringToHash("OldBusSit");
};

const OldStates& States() {
    static const OldStates states;
    return states;
}

constexpr float kForwardStep = 0.5f; // world units ahead of the passenger where its walk begins
constexpr int kPathResolution = 5;

} // namespace

void PassengerOld::Init() {
    IsPassengerOnBus = false;
    isWalking = false;
    // Wherever the passenger stands at the first call becomes its home, so that call must come
    // before anything moves it.
    if (!hasInitialPlace) {
        hasInitialPlace = true;
        initialParent = transform().parent();
        initialLocalPosition = transform().localPosition();
        initialLocalRotation = transform().localRotation();
    } else {
        ReturnToInitialPlace();
        // Scale is not recorded with the place: it goes back to 1, whatever it was at the first
        // call.
        transform().SetLocalScale(glm::vec3(1.0f));
        gameObject().SetActive(true);
    }
    Sit();
}

void PassengerOld::SetColor(ColorsEnum color) {
    currentColor = color;
    if (symbolMark != nullptr) {
        symbolMark->Show(color);
    }
    ColorManager* colors = ColorManager::Instance();
    engine::Material* material = colors ? colors->GetMaterialFromColor(color) : nullptr;
    if (material == nullptr) {
        engine::Log::Error("PassengerOld {}: no material for colour {}", gameObject().name, EnumName(color));
        return;
    }
    // Only the base colour is taken over; the body keeps the other settings of its own material.
    bodyRenderer->material().SetColor("_BaseColor", material->GetColor("_BaseColor"));
}

void PassengerOld::MoveFromPath(const std::vector<WaypointNode*>& waypoints, Bus& bus,
                                std::function<void()> arrived) {
    // Counted before the walk begins, so the bus already reckons with a passenger that is still on
    // its way.
    bus.IncreaseNumberOfPassanger();
    isWalking = true;
    engine::Random& random = engine::Random::Global();
    const glm::vec3 start = transform().position() + kForwardStep * transform().forward();

    static std::vector<glm::vec3> points; // kept for its capacity: the tween copies the points
    points.clear();
    for (const WaypointNode* node : waypoints) {
        const glm::vec3 jitter(random.Range(-kWaypointJitter, kWaypointJitter), 0.0f,
                               random.Range(-kWaypointJitter, kWaypointJitter));
        points.push_back(node->Position() + jitter);
    }
    if (points.empty()) {
        // no route inside the area: the seat is already taken, so head straight for the door
        points.push_back(start);
        points.push_back(bus.GetClosestDoorToPoint(transform().position()));
    } else {
        // Both ends are replaced, so jitter remains only on the points between: four waypoints
        // give the start, two jittered points and the door. With a single waypoint both writes hit
        // the same point and the door is what stays.
        points.front() = start;
        points.back() = bus.GetClosestDoorToPoint(waypoints.back()->Position());
    }

    const auto count = static_cast<float>(waypoints.size());
    // Uses the straight line to the bus plus the number of waypoints, not the length of the path:
    // 20 units and 5 waypoints give 25 times kSecondsPerUnit.
    const float duration =
        (glm::distance(transform().position(), bus.transform().position()) + count) * kSecondsPerUnit;
    // Longer routes may wait longer: five waypoints give the random share times 2, one gives no
    // delay. Without waypoints the factor is negative, and the lower bound of 0 catches a negative
    // delay.
    const float delay = std::max(0.0f, random.Range(kMinDelayShare, kMaxDelayShare) * (count - 1.0f) * 0.5f);
    const int lastIndex = static_cast<int>(points.size()) - 1;
    // The callbacks use this pointer until the walk ends, so the bus has to exist that long.
    Bus* target = &bus;
    engine::Tweens::Path(transform(), points, duration,
                         {.resolution = kPathResolution, .faceAlongPath = true, .lookAhead = 0.0f})
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .OnStart([this] { Walk(); })
        .OnWaypoint([target, lastIndex](int index) {
            if (index == lastIndex) {
                target->BusDoorOpen();
            }
        })
        .OnComplete([this, target, arrived = std::move(arrived)] {
            isWalking = false;
            // The bus is told first, so the caller's callback runs only after the hand-over.
            target->ShowNextPassanger(*this);
            target->PassangerArrived(*this);
            SitBus();
            if (arrived) {
                arrived();
            }
        });
}

void PassengerOld::Idle() {
    PlayState(States().idle);
}

void PassengerOld::Walk() {
    PlayState(States().walk);
}

void PassengerOld::Sit() {
    PlayState(States().sit);
}

void PassengerOld::SitBus() {
    PlayState(States().busSit);
}

void PassengerOld::Destroy() {
    // Moved home while still active; switching off then runs OnDisable, which ends a walk under
    // way.
    ReturnToInitialPlace();
    gameObject().SetActive(false);
}

void PassengerOld::OnDisable() {
    engine::Tweens::Kill(&transform());
    isWalking = false;
}

void PassengerOld::ReturnToInitialPlace() {
    if (!hasInitialPlace) {
        return;
    }
    // The recorded position and rotation are relative to this parent, so it has to be restored
    // before them.
    transform().SetParent(initialParent, false);
    transform().SetLocalPosition(initialLocalPosition);
    transform().SetLocalRotation(initialLocalRotation);
}

void PassengerOld::PlayState(int stateHash) {
    if (animator != nullptr) {
        animator->Play(stateHash);
    }
}
