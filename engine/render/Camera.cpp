/*
 * Converts between world space, view space and screen pixels for one camera, and keeps the list
 * from which main picks. HalfExtentsAt defines the size of the view for the orthographic matrix
 * and for both point conversions, so a change to the framing there reaches drawing and picking
 * alike.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// View space is the camera's own space with z turned round, so that it looks down -z.
const glm::vec3 kFlipZ{1.0f, 1.0f, -1.0f};

} // namespace

Camera::~Camera() {
    std::erase(cameras, this);
}

void Camera::Awake() {
    cameras.push_back(this);
}

Camera* Camera::main() {
    for (Camera* camera : cameras) {
        if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

// The conjugate inverts a unit rotation, and the translation applies first. For an unrotated
// camera at z = -10, the world origin moves to z = 10 and the flip makes it -10: depth 10.
glm::mat4 Camera::viewMatrix() const {
    const glm::mat4 worldToCamera =
        glm::translate(glm::mat4_cast(glm::conjugate(transform().rotation())), -transform().position());
    return glm::scale(glm::mat4(1.0f), kFlipZ) * worldToCamera;
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // An orthographic view has the same size at any depth, so 0 serves.
        const glm::vec2 half = HalfExtentsAt(0.0f);
        return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// Going through two depths suits both projections: perspective rays spread out, orthographic ones
// stay parallel.
Ray Camera::ScreenPointToRay(glm::vec2 pixels) const {
    const glm::vec3 nearPoint = ScreenToWorldPoint({pixels, nearClipPlane});
    const glm::vec3 farPoint = ScreenToWorldPoint({pixels, farClipPlane});
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 view = glm::vec3(viewMatrix() * glm::vec4(world, 1.0f));
    const float depth = -view.z;
    const glm::vec2 ndc = glm::vec2(view) / HalfExtentsAt(depth);
    const glm::vec2 size(Screen::width(), Screen::height());
    return {(ndc + 1.0f) * 0.5f * size, depth};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const float depth = screen.z;
    const glm::vec2 view = PixelsToNdc(glm::vec2(screen)) * HalfExtentsAt(depth);
    return ViewToWorld({view, -depth});
}

glm::vec2 Camera::HalfExtentsAt(float depth) const {
    if (!orthographic) {
        const float halfHeight = depth * std::tan(glm::radians(fieldOfView) * 0.5f);
        return {halfHeight * aspect(), halfHeight};
    }
    // With keepWidthBelowAspect 1.5, aspect 0.75 and size 5, growth is 2: half height 10, half
    // width 7.5, the same width as 5 * 1.5.
    const float growth = keepWidthBelowAspect > aspect() ? keepWidthBelowAspect / aspect() : 1.0f;
    const float halfHeight = orthographicSize * growth;
    return {halfHeight * aspect(), halfHeight};
}

// The z flip is its own inverse, so the same factor undoes the one in viewMatrix.
glm::vec3 Camera::ViewToWorld(const glm::vec3& view) const {
    return transform().position() + transform().rotation() * (view * kFlipZ);
}

glm::vec2 Camera::PixelsToNdc(glm::vec2 pixels) const {
    const glm::vec2 size(Screen::width(), Screen::height());
    // On a screen 1920 wide, pixel 480 becomes -0.5.
    return pixels / size * 2.0f - 1.0f;
}

} // namespace engine
