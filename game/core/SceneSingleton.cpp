#include "game/core/SceneSingleton.h"

#include "engine/platform/Log.h"

void detail::RefuseSecondInScene(engine::Component& second, std::string_view typeName) {
    engine::Log::Error("A second {} in the scene: \"{}\" is removed and the first one stays", typeName,
                       second.gameObject().name);
    second.SetEnabled(false); // no OnEnable, Start or Update before it goes at the end of the frame
    second.scene().Destroy(second.gameObject());
}
