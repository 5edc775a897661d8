/*
 * Intersects rays with a box that may be turned and scaled, and projects that box onto the ground
 * plane. Raycast takes the ray into local space, where the box is aligned with the axes, and
 * narrows the ray's parameter range by one pair of faces at a time. Both methods take the absolute
 * value of `size`, so a negative edge length acts like a positive one.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>
#include <utility>

namespace engine {

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    // A matrix with a determinant near zero has no usable inverse for the step below.
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) {
        return false; // flattened to nothing
    }
    const glm::mat4 toLocal = glm::affineInverse(toWorld);
    // The ray in local space keeps its parameter: a local point at t is the world point at t.
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // The w of 0 leaves out the translation, and the result is deliberately not normalized. Under
    // a scale of 2, a unit direction becomes 0.5 long, and 2 local units to a face give t = 4, the
    // world distance.
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 low = center - half;
    const glm::vec3 high = center + half;

    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return false; // parallel to this pair of faces and outside them
            }
            continue;
        }
        float near = (low[axis] - origin[axis]) / direction[axis];
        float far = (high[axis] - origin[axis]) / direction[axis];
        float sign = -1.0f; // entering through the low face
        if (near > far) {
            std::swap(near, far);
            sign = 1.0f;
        }
        // `enter` ends as the largest entry over the axes, the point where the ray is inside all
        // three pairs of faces. On a tie the earlier axis keeps the normal.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, far);
    }
    // In order: a ray without direction, a ray that leaves one pair of faces before entering
    // another, a start inside or past the box, and a hit out of reach.
    if (enterAxis < 0 || enter > leave || enter < 0.0f || enter > maxDistance) {
        return false;
    }
    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = enterSign;
    hit.point = ray.GetPoint(enter);
    hit.distance = enter;
    // Normals transform by the inverse transpose of toWorld, which is the transpose of toLocal;
    // this keeps them perpendicular to the face under uneven scale.
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
    return true;
}

ColliderFootprint BoxCollider::Footprint(const glm::mat4& localToFrame) const {
    const glm::vec4 middle = localToFrame * glm::vec4(center, 1.0f);
    // Half edges are directions, so w is 0 and only rotation and scale apply; their x-z lengths
    // below are the scaled half extents.
    const glm::vec4 alongX = localToFrame * glm::vec4(std::abs(size.x) * 0.5f, 0.0f, 0.0f, 0.0f);
    const glm::vec4 alongZ = localToFrame * glm::vec4(0.0f, 0.0f, std::abs(size.z) * 0.5f, 0.0f);
    ColliderFootprint footprint;
    footprint.shape = ColliderFootprint::Shape::Box;
    footprint.center = {middle.x, middle.z};
    footprint.halfSize = {glm::length(glm::vec2(alongX.x, alongX.z)),
                          glm::length(glm::vec2(alongZ.x, alongZ.z))};
    // Measured from x towards z: a yaw of 90 degrees turns the x edge to -z, which gives -90
    // degrees.
    footprint.angle = std::atan2(alongX.z, alongX.x);
    return footprint;
}

} // namespace engine
