/*
 * Clears the previous quads on every render, so lastFrame stays empty when there is nothing to
 * submit to.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"

namespace engine {

void UiSystem::Render() {
    list.Clear();
    if (!submit) {
        Canvas::LayOutAll();
        return;
    }
    Canvas::BuildDrawList(list);
    if (submit) {
        submit(list);
    }
}

} // namespace engine
