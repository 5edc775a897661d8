#pragma once

#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Where the scene is seen from: the object's position, looking along its +z with its +y up.
// View and projection follow GL conventions (view space looks down -z, clip z in [-1, 1]); the view
// keeps the object's right (+x) on the screen's right, so it mirrors z and turns the winding of faces.
// Screen points are in pixels of the whole screen with the origin at the bottom left.
class Camera : public Component {
public:
    ~Camera() override;

    bool orthographic = false;     // orthographic projection instead of perspective
    float orthographicSize = 5.0f; // half the view height in world units, when orthographic
    // When positive and the screen is narrower than this width over height, an orthographic view grows
    // in height so that it keeps the width it has at this shape: what was framed stays in view.
    float keepWidthBelowAspect = 0.0f;
    float fieldOfView = 60.0f;    // vertical field of view in degrees, when perspective
    float nearClipPlane = 0.3f;   // world units in front of the camera
    float farClipPlane = 1000.0f; // world units in front of the camera
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f}; // RGBA, 0..1, behind everything drawn

    // Width over height of the screen.
    float aspect() const;
    // World to view space.
    glm::mat4 viewMatrix() const;
    // View to clip space.
    glm::mat4 projectionMatrix() const;

    // The ray from the near plane through the pixel, in world space.
    Ray ScreenPointToRay(glm::vec2 pixels) const;
    // Pixels x and y of the world point, and z its depth in world units in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The world point at pixels x, y and depth z (world units in front of the camera).
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

protected:
    void Awake() override;

private:
    // Half width and half height of the view, world units, at the depth in front of the camera.
    glm::vec2 HalfExtentsAt(float depth) const;
    glm::vec3 ViewToWorld(const glm::vec3& view) const;
    glm::vec2 PixelsToNdc(glm::vec2 pixels) const;

    static inline std::vector<Camera*> cameras; // awoken cameras, in the order they woke
};

} // namespace engine
