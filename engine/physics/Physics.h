#pragma once

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace engine {

// Whether ray casts hit trigger colliders.
enum class TriggerQuery { Hit, Ignore };

// Ray casts against the 3D shapes of the enabled colliders on active objects (boxes turned and
// scaled with their object, spheres). Layer masks hold bit (1 << layer) for every layer to hit.
class Physics {
public:
    static constexpr int AllLayers = ~0;                                      // a mask of every layer
    static constexpr float Infinity = std::numeric_limits<float>::infinity(); // no distance limit

    // The nearest hit within maxDistance world units; false when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers, TriggerQuery triggers = TriggerQuery::Hit);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                        RaycastHit& hit, TriggerQuery triggers = TriggerQuery::Hit);
    // Every hit within maxDistance world units, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = AllLayers,
                                              TriggerQuery triggers = TriggerQuery::Hit);

    // True when the layer (0..31) is in the mask; layers outside 0..31 are in none.
    static bool InMask(int layer, int layerMask);
};

} // namespace engine
