#include "game/buses/ColorTable.h"

namespace {

constexpr glm::vec4 FromBytes(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

} // namespace

const std::vector<ColorTable::Entry>& ColorTable::Entries() {
    // neighbours in hue are kept apart in lightness too (blue / dark blue / purple, yellow / orange)
    static const std::vector<Entry> entries{
        {ColorsEnum::Blue, FromBytes(0x2E, 0x86, 0xF0)},
        {ColorsEnum::Yellow, FromBytes(0xFF, 0xD4, 0x1F)},
        {ColorsEnum::Red, FromBytes(0xE5, 0x25, 0x25)},
        {ColorsEnum::DarkBlue, FromBytes(0x1C, 0x2E, 0x8C)},
        {ColorsEnum::Green, FromBytes(0x2E, 0xB8, 0x3C)},
        {ColorsEnum::Pink, FromBytes(0xFF, 0x7E, 0xC8)},
        {ColorsEnum::Orange, FromBytes(0xFF, 0x8A, 0x00)},
        {ColorsEnum::Purple, FromBytes(0x8E, 0x3C, 0xD0)},
        {ColorsEnum::Turquoise, FromBytes(0x1F, 0xD1, 0xC4)},
        {ColorsEnum::Grey, FromBytes(0x8C, 0x91, 0x99)},
        {ColorsEnum::Muddy, FromBytes(0x7A, 0x55, 0x2E)},
    };
    return entries;
}

std::vector<ColorClass> ColorTable::CreateColorClasses() {
    std::vector<ColorClass> classes;
    for (const Entry& entry : Entries()) {
        auto material = std::make_shared<engine::Material>(EnumName(entry.color));
        material->SetColor(baseColorProperty, entry.rgba);
        classes.push_back({entry.color, std::move(material)});
    }
    return classes;
}
