#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A template for an object tree: a name and a function that fills a fresh, inactive root object
// with its components and children. Scene::Instantiate and the object pool build from it.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

} // namespace engine
