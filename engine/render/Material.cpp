#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name) : name(std::move(name)) {}

void Material::SetColor(std::string_view property, glm::vec4 value) {
    colors.insert_or_assign(std::string(property), value);
}

glm::vec4 Material::GetColor(std::string_view property) const {
    auto found = colors.find(property);
    return found == colors.end() ? glm::vec4(0.0f) : found->second;
}

bool Material::HasColor(std::string_view property) const {
    return colors.find(property) != colors.end();
}

void Material::SetFloat(std::string_view property, float value) {
    floats.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto found = floats.find(property);
    return found == floats.end() ? 0.0f : found->second;
}

bool Material::HasFloat(std::string_view property) const {
    return floats.find(property) != floats.end();
}

} // namespace engine
