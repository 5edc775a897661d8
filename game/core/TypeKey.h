#pragma once

#include <cstddef>
#include <string_view>

// Per-type keys and readable type names for the maps and log lines of the core services.

// Identifies a type at run time: a small number handed out on the type's first use, so it can index
// a table.
using TypeKey = size_t;

namespace detail {

TypeKey NextTypeKey();

template <typename T> constexpr std::string_view ParseTypeName() {
    // The compiler writes the template argument into the function's own name: "... [with T = X; ...]"
    // or "... [T = X]".
    std::string_view function = __PRETTY_FUNCTION__;
    const size_t start = function.find("T = ") + 4;
    const size_t end = function.find_first_of(";]", start);
    return function.substr(start, end - start);
}

} // namespace detail

template <typename T> TypeKey KeyOf() {
    static const TypeKey key = detail::NextTypeKey();
    return key;
}

// Qualified name of T, for example "GameEvents::OnLevelLoaded".
template <typename T> constexpr std::string_view TypeName() {
    constexpr std::string_view name = detail::ParseTypeName<T>();
    return name;
}

// Name of T without its enclosing namespaces and classes, for example "OnLevelLoaded".
template <typename T> constexpr std::string_view ShortTypeName() {
    constexpr std::string_view name = TypeName<T>();
    constexpr size_t separator = name.rfind("::");
    return separator == std::string_view::npos ? name : name.substr(separator + 2);
}
