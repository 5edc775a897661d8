#pragma once

#include <string_view>

namespace engine {

// Writes every byte of text to the open file descriptor, going on after short and interrupted writes.
// False at the first failure, with errno saying why; what was written before it stays written.
bool WriteAll(int fd, std::string_view text);

} // namespace engine
