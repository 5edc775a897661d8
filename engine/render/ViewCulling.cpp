#include "engine/render/ViewCulling.h"

namespace engine {

bool IsOutsideView(const Bounds& bounds, const glm::mat4& toClip) {
    if (bounds.empty) {
        return true;
    }
    // one bit per side of the view volume (-x, +x, -y, +y, -z, +z) that every corner so far lies beyond
    unsigned beyondAll = 0x3f;
    for (int corner = 0; corner < 8 && beyondAll != 0; ++corner) {
        const glm::vec3 local((corner & 1) ? bounds.max.x : bounds.min.x,
                              (corner & 2) ? bounds.max.y : bounds.min.y,
                              (corner & 4) ? bounds.max.z : bounds.min.z);
        const glm::vec4 p = toClip * glm::vec4(local, 1.0f);
        unsigned beyond = 0;
        for (int axis = 0; axis < 3; ++axis) {
            beyond |= (p[axis] < -p.w ? 1u : 0u) << (2 * axis);
            beyond |= (p[axis] > p.w ? 1u : 0u) << (2 * axis + 1);
        }
        beyondAll &= beyond;
    }
    return beyondAll != 0;
}

} // namespace engine
