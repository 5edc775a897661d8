#include "engine/core/ParseFloat.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

bool ParseFloat(std::string_view text, float& value) {
    // strtof takes more than from_chars does: leading spaces, a '+' and hexadecimal
    const std::string_view digits = text.substr(text.empty() || text.front() != '-' ? 0 : 1);
    if (digits.empty() || digits.front() == '+' || std::isspace(static_cast<unsigned char>(digits.front())) ||
        (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))) {
        return false;
    }
    const std::string copy(text); // strtof needs the terminating zero
    char* end = nullptr;
    errno = 0;
    const float read = std::strtof(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) {
        return false;
    }
    value = read;
    return true;
}

} // namespace engine
