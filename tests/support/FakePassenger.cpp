/*
 * Puts a passenger on a new scene object; destroying it only deactivates that object, so
 * destroyCount can still be read afterwards.
 */
#include "tests/support/FakePassenger.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace testing_support {

FakePassenger& FakePassenger::Create(engine::Scene& scene, const std::string& name) {
    return scene.CreateObject(name).AddComponent<FakePassenger>();
}

void FakePassenger::Destroy() {
    ++destroyCount;
    gameObject().SetActive(false);
}

} // namespace testing_support
