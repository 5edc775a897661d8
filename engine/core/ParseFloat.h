#pragma once

#include <string_view>

namespace engine {

// Reads the whole text as a decimal number, as std::from_chars does (no spaces, no '+', no hexadecimal;
// "inf" and "nan" are numbers): false when it is none or lies out of float's range. The web build's C++
// library has no from_chars for floating-point types, so the game reads floats through this.
bool ParseFloat(std::string_view text, float& value);

} // namespace engine
