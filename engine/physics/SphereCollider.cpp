/*
 * Intersects rays with a scaled sphere and gives its circle on the ground plane. The centre goes
 * through the full matrix while the radius takes a single factor, so an unevenly scaled object
 * still has a round shape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The radius scaled by the longest axis of the matrix.
float ScaledRadius(const glm::mat4& matrix, float radius) {
    const float longest = std::max({glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
                                    glm::length(glm::vec3(matrix[2]))});
    // A negative radius counts by its size.
    return std::abs(radius) * longest;
}

} // namespace

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const glm::vec3 middle = glm::vec3(toWorld * glm::vec4(center, 1.0f));
    const float scaledRadius = ScaledRadius(toWorld, radius);
    const glm::vec3 offset = ray.origin - middle;
    // Squared distance from the centre less the squared radius: positive outside the sphere.
    const float outside = glm::dot(offset, offset) - scaledRadius * scaledRadius;
    if (outside <= 0.0f) {
        return false; // starts inside
    }
    const float along = glm::dot(offset, ray.direction);
    // A quarter of the quadratic's discriminant, valid only for a unit direction. From 5 units
    // away, aimed at the centre of a sphere of radius 1: along -5, outside 24, discriminant 1,
    // distance 5 - 1 = 4.
    const float discriminant = along * along - outside;
    if (along >= 0.0f || discriminant < 0.0f) {
        return false; // heading away, or passing by
    }
    // The smaller root is where the ray enters.
    const float distance = -along - std::sqrt(discriminant);
    if (distance > maxDistance) {
        return false;
    }
    hit.point = ray.GetPoint(distance);
    hit.distance = distance;
    hit.normal = glm::normalize(hit.point - middle);
    return true;
}

ColliderFootprint SphereCollider::Footprint(const glm::mat4& localToFrame) const {
    const glm::vec4 middle = localToFrame * glm::vec4(center, 1.0f);
    ColliderFootprint footprint;
    footprint.shape = ColliderFootprint::Shape::Circle;
    footprint.center = {middle.x, middle.z};
    footprint.radius = ScaledRadius(localToFrame, radius);
    return footprint;
}

} // namespace engine
