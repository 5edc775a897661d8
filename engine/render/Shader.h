#pragma once

#include <string>
#include <string_view>

namespace engine {

// Names of shader properties ("_BaseColor", "_dissolvestrenght") as small integer ids, so code that
// sets a property every frame looks its name up once.
class Shader {
public:
    // The id of the property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    // The name behind an id; empty for an id never handed out.
    static const std::string& PropertyName(int id);
};

} // namespace engine
