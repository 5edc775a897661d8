/*
 * Stores shader properties by name in two separate maps, one for colours and one for floats, so
 * the same name can hold a value in each. Setters overwrite or add, and getters fall back to zero
 * without adding a key.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name) : name(std::move(name)) {}

void Material::SetColor(std::string_view property, glm::vec4 value) {
    // looked up first: a tween sets the same property every frame, and a new key would be a new string
    if (auto found = colors.find(property); found != colors.end()) {
        found->second = value;
    } else {
        colors.emplace(property, value);
    }
}

glm::vec4 Material::GetColor(std::string_view property) const {
    auto found = colors.find(property);
    return found == colors.end() ? glm::vec4(0.0f) : found->second;
}

// Tells a colour set to transparent black from one never set, which GetColor returns alike.
bool Material::HasColor(std::string_view property) const {
    return colors.find(property) != colors.end();
}

void Material::SetFloat(std::string_view property, float value) {
    if (auto found = floats.find(property); found != floats.end()) {
        found->second = value;
    } else {
        // Only here is the name copied into a string; lookups compare the view directly.
        floats.emplace(property, value);
    }
}

float Material::GetFloat(std::string_view property) const {
    auto found = floats.find(property);
    return found == floats.end() ? 0.0f : found->second;
}

bool Material::HasFloat(std::string_view property) const {
    return floats.find(property) != floats.end();
}

} // namespace engine
