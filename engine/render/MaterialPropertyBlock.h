#pragma once

#include <glm/vec4.hpp>

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Per-renderer overrides of a material's named properties ("_BaseColor", "_dissolvestrenght"): a
// renderer draws with the block's value where it has one and the material's otherwise, so many
// renderers can share one material and still differ.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view property, const glm::vec4& value);
    void SetColor(int propertyId, const glm::vec4& value);
    // The colour under the property; transparent black when it was never set.
    glm::vec4 GetColor(std::string_view property) const;
    glm::vec4 GetColor(int propertyId) const;
    bool HasColor(std::string_view property) const;
    bool HasColor(int propertyId) const;

    void SetFloat(std::string_view property, float value);
    void SetFloat(int propertyId, float value);
    // The float under the property; 0 when it was never set.
    float GetFloat(std::string_view property) const;
    float GetFloat(int propertyId) const;
    bool HasFloat(std::string_view property) const;
    bool HasFloat(int propertyId) const;

    bool isEmpty() const { return colors.empty() && floats.empty(); }
    void Clear();

private:
    std::vector<std::pair<int, glm::vec4>> colors; // a handful at most: a flat list beats a map
    std::vector<std::pair<int, float>> floats;
};

} // namespace engine
