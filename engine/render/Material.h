#pragma once

#include <glm/vec4.hpp>

#include <map>
#include <string>
#include <string_view>

namespace engine {

// What a renderer draws a surface with: a name and named shader properties, colours (RGBA, 0..1, as
// shown on screen) such as "_BaseColor" and floats such as "_dissolvestrenght".
class Material {
public:
    explicit Material(std::string name = "");

    const std::string& Name() const { return name; }

    void SetColor(std::string_view property, glm::vec4 value);
    // The colour under the property; transparent black when it was never set.
    glm::vec4 GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;

    void SetFloat(std::string_view property, float value);
    // The float under the property; 0 when it was never set.
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const;

private:
    std::string name;
    std::map<std::string, glm::vec4, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
};

} // namespace engine
