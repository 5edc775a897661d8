/*
 * Answers ray casts by walking the current PhysicsWorld's whole collider list, so a cast's cost
 * grows with the number of colliders. One shared loop filters by enabled state, layer and trigger,
 * then hands each hit to a callback: Raycast keeps the nearest, RaycastAll collects and sorts
 * them. Nothing is stored between calls.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace engine {

namespace {

// Calls found(hit) for every collider the ray hits within maxDistance.
template <typename Found>
void CastAgainstColliders(const Ray& ray, float maxDistance, int layerMask, TriggerQuery triggers,
                          Found found) {
    // A direction shorter than about 1e-6 has no usable heading to normalize. The negated
    // comparison turns away NaN as well as negative distances, while infinity passes.
    if (glm::dot(ray.direction, ray.direction) < 1e-12f || !(maxDistance >= 0.0f)) {
        return;
    }
    const Ray unit{ray.origin, glm::normalize(ray.direction)};
    for (Collider* collider : PhysicsWorld::Current().Colliders()) {
        if (!collider->isActiveAndEnabled() || !Physics::InMask(collider->gameObject().layer, layerMask) ||
            (collider->isTrigger && triggers == TriggerQuery::Ignore)) {
            continue;
        }
        RaycastHit hit;
        if (collider->Raycast(unit, maxDistance, hit)) {
            hit.collider = collider;
            found(hit);
        }
    }
}

} // namespace

bool Physics::InMask(int layer, int layerMask) {
    // The range check comes first because shifting by a negative count or by 32 and more is
    // undefined. With mask 5, layer 2 gives 5 >> 2 = 1, a match; layer 1 gives 2, whose low bit is
    // 0.
    return layer >= 0 && layer < PhysicsWorld::kLayerCount &&
           ((static_cast<uint32_t>(layerMask) >> layer) & 1u);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      TriggerQuery triggers) {
    bool any = false;
    CastAgainstColliders(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& found) {
        // Until the first hit, the caller's distance is not read; on a miss, hit stays untouched.
        // On a tie the earlier collider in the list wins.
        if (!any || found.distance < hit.distance) {
            hit = found;
            any = true;
        }
    });
    return any;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      RaycastHit& hit, TriggerQuery triggers) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            TriggerQuery triggers) {
    std::vector<RaycastHit> hits;
    CastAgainstColliders(ray, maxDistance, layerMask, triggers,
                         [&](const RaycastHit& found) { hits.push_back(found); });
    // Stable, so equal distances keep list order and the first element agrees with Raycast.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace engine
