/*
 * Holds colour and float overrides as two lists of id and value pairs. The overloads taking a name
 * turn it into an id with Shader::PropertyToID and call the overload taking an id, so both forms
 * reach the same entry. Code that sets a property often can look the id up once and pass that.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

#include <algorithm>

namespace engine {

namespace {

// A linear search over unsorted pairs; the list type is a template parameter so that const lists
// yield const iterators and others writable ones.
template <typename List> auto FindEntry(List& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; });
}

// The pointer leads into the list, so it must be used before an entry is added or the list
// cleared.
template <typename Value> const Value* FindValue(const std::vector<std::pair<int, Value>>& list, int id) {
    auto found = FindEntry(list, id);
    return found == list.end() ? nullptr : &found->second;
}

// Replaces the value in place when the id is present, which keeps each id at most once in a list.
template <typename Value>
void SetValue(std::vector<std::pair<int, Value>>& list, int id, const Value& value) {
    if (auto found = FindEntry(list, id); found != list.end()) {
        found->second = value;
    } else {
        list.emplace_back(id, value);
    }
}

} // namespace

void MaterialPropertyBlock::SetColor(std::string_view property, const glm::vec4& value) {
    SetColor(Shader::PropertyToID(property), value);
}

void MaterialPropertyBlock::SetColor(int propertyId, const glm::vec4& value) {
    SetValue(colors, propertyId, value);
}

glm::vec4 MaterialPropertyBlock::GetColor(std::string_view property) const {
    return GetColor(Shader::PropertyToID(property));
}

// An id never set reads as transparent black; HasColor tells the two apart.
glm::vec4 MaterialPropertyBlock::GetColor(int propertyId) const {
    const glm::vec4* value = FindValue(colors, propertyId);
    return value ? *value : glm::vec4(0.0f);
}

bool MaterialPropertyBlock::HasColor(std::string_view property) const {
    return HasColor(Shader::PropertyToID(property));
}

bool MaterialPropertyBlock::HasColor(int propertyId) const {
    return FindValue(colors, propertyId) != nullptr;
}

void MaterialPropertyBlock::SetFloat(std::string_view property, float value) {
    SetFloat(Shader::PropertyToID(property), value);
}

void MaterialPropertyBlock::SetFloat(int propertyId, float value) {
    SetValue(floats, propertyId, value);
}

float MaterialPropertyBlock::GetFloat(std::string_view property) const {
    return GetFloat(Shader::PropertyToID(property));
}

// Looks only among the floats: a colour stored under the same id is not seen here.
float MaterialPropertyBlock::GetFloat(int propertyId) const {
    const float* value = FindValue(floats, propertyId);
    return value ? *value : 0.0f;
}

bool MaterialPropertyBlock::HasFloat(std::string_view property) const {
    return HasFloat(Shader::PropertyToID(property));
}

bool MaterialPropertyBlock::HasFloat(int propertyId) const {
    return FindValue(floats, propertyId) != nullptr;
}

// Clearing a vector keeps its capacity, so a block refilled with as many properties need not grow
// its lists again.
void MaterialPropertyBlock::Clear() {
    colors.clear();
    floats.clear();
}

} // namespace engine
