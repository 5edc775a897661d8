#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent. World values are derived
// from the parent chain on request and kept until this transform or an ancestor changes. Euler angles
// are in degrees, applied z, then x, then y; +z is forward.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    glm::vec3 localPosition() const { return localPos; }
    void SetLocalPosition(const glm::vec3& value);
    glm::quat localRotation() const { return localRot; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 localScale() const { return scale; }
    void SetLocalScale(const glm::vec3& value);
    // Local rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World position.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    // World rotation.
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    // World rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // Scale of the whole parent chain (no shear).
    glm::vec3 lossyScale() const;

    // Unit vectors of this transform in world space.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    // Local to world matrix, and its inverse.
    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    // Grows whenever the world pose may have changed (this transform's local pose or parent, or an
    // ancestor's): the same stamp as before means the same world pose.
    uint64_t worldStamp() const;
    // Changes whenever this transform's local pose or parent is set, to a new value or not.
    uint64_t localStamp() const { return stamp; }
    // Point and direction conversions between this transform's space and the world.
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    // Rotates so that forward points at the world point.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    // Rotates so that forward points along the world direction (of any length; none leaves it as it is).
    void LookAlong(const glm::vec3& worldDirection, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    // Rotates by Euler angles in degrees, in local space.
    void Rotate(const glm::vec3& degrees);

    Transform* parent() const { return parentTransform; }
    // Reparents; with worldPositionStays the world pose is kept, otherwise the local pose is.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    // Index among the parent's children.
    int GetSiblingIndex() const;
    // Direct or deeper child with the name, or null.
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform& ancestor) const;

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);
    // The rotation that turns forward (+z) along the direction (non-zero) with up in the plane of the
    // direction and worldUp.
    static glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& worldUp);

private:
    friend class GameObject;
    friend class Scene;
    // Changes the parent and the local pose, but runs no activation hooks (SetParent does that).
    void MoveUnder(Transform* newParent, bool worldPositionStays);
    // The local pose or the parent changed: a new stamp, and the world values of the subtree go stale.
    void PoseChanged();
    void MarkStale();

    // World values cached since they were last derived; a bit set in `stale` means that one must be
    // derived again. A transform with every bit set has its whole subtree stale too, so a change stops
    // walking down there.
    enum Stale : uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8, kAll = 15 };
    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    uint64_t stamp = 0; // of the last change to the local pose or the parent, from one count for all
    mutable uint8_t stale = kAll;
    mutable glm::mat4 worldMatrix{1.0f};
    mutable glm::mat4 worldInverse{1.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale{1.0f};
    // The last direction looked along and the world rotation it gave.
    struct LookedAlong {
        glm::vec3 direction{0.0f};
        glm::vec3 up{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    LookedAlong lookedAlong;
};

} // namespace engine
