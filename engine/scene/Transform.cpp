#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // -0.0001 turns into 359.9999; snap such values back so that 0 stays 0.
    if (wrapped > 359.9995f) {
        wrapped = 0.0f;
    }
    return wrapped;
}

} // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // Inverse of yaw * pitch * roll: pitch from the forward axis' height, then yaw and roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; the rotation maps (0,0,1) to column 2 and (0,1,0) to column 1.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRot);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    localPos = value;
    PoseChanged();
}

void Transform::SetLocalRotation(const glm::quat& value) {
    localRot = value;
    PoseChanged();
}

void Transform::SetLocalScale(const glm::vec3& value) {
    scale = value;
    PoseChanged();
}

void Transform::PoseChanged() {
    static uint64_t lastStamp = 0;
    stamp = ++lastStamp;
    MarkStale();
}

void Transform::MarkStale() {
    if (stale == kAll) {
        return; // the subtree is stale already
    }
    stale = kAll;
    for (Transform* child : children) {
        child->MarkStale();
    }
}

uint64_t Transform::worldStamp() const {
    uint64_t newest = stamp;
    for (const Transform* at = parentTransform; at; at = at->parentTransform) {
        newest = std::max(newest, at->stamp);
    }
    return newest;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (stale & kMatrix) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot) *
                                glm::scale(glm::mat4(1.0f), scale);
        worldMatrix = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
        stale &= ~kMatrix;
    }
    return worldMatrix;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    if (stale & kInverse) {
        worldInverse = glm::inverse(localToWorldMatrix());
        stale &= ~kInverse;
    }
    return worldInverse;
}

glm::vec3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    if (stale & kRotation) {
        worldRotation = parentTransform ? parentTransform->rotation() * localRot : localRot;
        stale &= ~kRotation;
    }
    return worldRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    if (!parentTransform) {
        SetLocalRotation(world);
        return;
    }
    // The inverse with one division rather than one per part.
    const glm::quat parentRotation = parentTransform->rotation();
    SetLocalRotation(glm::conjugate(parentRotation) * (1.0f / glm::dot(parentRotation, parentRotation)) *
                     world);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
    if (stale & kScale) {
        worldScale = parentTransform ? parentTransform->lossyScale() * scale : scale;
        stale &= ~kScale;
    }
    return worldScale;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::quat Transform::LookRotation(const glm::vec3& direction, const glm::vec3& worldUp) {
    const float flatSquared = direction.x * direction.x + direction.z * direction.z;
    const float lengthSquared = flatSquared + direction.y * direction.y;
    if (worldUp != glm::vec3(0, 1, 0) || flatSquared <= 1e-10f * lengthSquared) {
        // quatLookAtLH makes +z point along the direction, as forward is +z here.
        return glm::quatLookAtLH(glm::normalize(direction), worldUp);
    }
    // Upright, as movers on the ground face: a turn about y by the heading, after one about x by the
    // pitch, each from its half-angle vector (1 + cos, sin) scaled by a length, so no sine or arc is
    // taken. Facing back along -z the heading's first form cancels out; its second, (sin, 1 - cos),
    // does not.
    const float flat = std::sqrt(flatSquared);
    const float length = std::sqrt(lengthSquared);
    glm::vec2 heading = direction.z >= 0.0f ? glm::vec2(flat + direction.z, direction.x)
                                            : glm::vec2(direction.x, flat - direction.z);
    if (heading.x < 0.0f) {
        heading = -heading;
    }
    const glm::vec2 pitch(length + flat, -direction.y);
    const float scale = 1.0f / (std::sqrt(glm::dot(heading, heading)) * std::sqrt(glm::dot(pitch, pitch)));
    glm::quat rotation(heading.x * pitch.x * scale, heading.x * pitch.y * scale, heading.y * pitch.x * scale,
                       -heading.y * pitch.y * scale);
    // The sign a conversion from the basis picks: the part of largest size, first of w, x, y, z, positive.
    float largest = rotation.w;
    bool negative = false;
    for (const float part : {rotation.x, rotation.y, rotation.z}) {
        if (std::abs(part) > largest) {
            largest = std::abs(part);
            negative = part < 0.0f;
        }
    }
    return negative ? -rotation : rotation;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    LookAlong(worldPoint - position(), worldUp);
}

void Transform::LookAlong(const glm::vec3& worldDirection, const glm::vec3& worldUp) {
    if (glm::dot(worldDirection, worldDirection) < 1e-12f) {
        return;
    }
    // A mover keeps its heading for most frames of a walk, along a straight stretch exactly so.
    if (worldDirection != lookedAlong.direction || worldUp != lookedAlong.up) {
        lookedAlong = {worldDirection, worldUp, LookRotation(worldDirection, worldUp)};
    }
    SetRotation(lookedAlong.rotation);
}

void Transform::Rotate(const glm::vec3& degrees) {
    SetLocalRotation(localRot * EulerToQuat(degrees));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform || newParent == this) {
        return;
    }
    if (newParent && newParent->IsChildOf(*this)) {
        return; // would make a cycle
    }
    const bool wasActive = owner->activeInHierarchy();
    MoveUnder(newParent, worldPositionStays);
    owner->HierarchyActivationChanged(wasActive);
}

void Transform::MoveUnder(Transform* newParent, bool worldPositionStays) {
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 keptScale = lossyScale();
    if (parentTransform) {
        auto& siblings = parentTransform->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parentTransform = newParent;
    if (newParent) {
        newParent->children.push_back(this);
    }
    PoseChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        SetLocalScale(keptScale / parentScale);
    }
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) {
        return 0;
    }
    const auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* child : children) {
        if (child->owner->name == name) {
            return child;
        }
    }
    for (Transform* child : children) {
        if (Transform* found = child->Find(name)) {
            return found;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace engine
