#include "game/buses/ColorTable.h"

namespace {

constexpr glm::vec4 FromBytes(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

} // namespace

const std::vector<ColorTable::Entry>& ColorTable::Entries() {
    // neighbours in hue are kept apart in lightness too (blue / dark blue / purple, yellow / orange), and
    // the pairs that red-green blindness folds together (pink / turquoise, green / orange, red / green,
    // blue / purple) apart in lightness or along blue-yellow
    static const std::vector<Entry> entries{
        {ColorsEnum::Blue, FromBytes(0x17, 0x77, 0xFF), ColorSymbol::Circle},
        {ColorsEnum::Yellow, FromBytes(0xFF, 0xD4, 0x1F), ColorSymbol::Star},
        {ColorsEnum::Red, FromBytes(0xE5, 0x25, 0x25), ColorSymbol::Heart},
        {ColorsEnum::DarkBlue, FromBytes(0x00, 0x25, 0x61), ColorSymbol::Square},
        {ColorsEnum::Green, FromBytes(0x27, 0xC3, 0x69), ColorSymbol::Triangle},
        {ColorsEnum::Pink, FromBytes(0xDB, 0x88, 0xD0), ColorSymbol::Diamond},
        {ColorsEnum::Orange, FromBytes(0xFF, 0x79, 0x00), ColorSymbol::Cross},
        {ColorsEnum::Purple, FromBytes(0x7D, 0x36, 0xA3), ColorSymbol::Plus},
        {ColorsEnum::Turquoise, FromBytes(0x00, 0xF4, 0xE3), ColorSymbol::Ring},
        {ColorsEnum::Grey, FromBytes(0x8C, 0x91, 0x99)},
        {ColorsEnum::Muddy, FromBytes(0x7A, 0x55, 0x2E)},
    };
    return entries;
}

ColorSymbol ColorTable::SymbolOf(ColorsEnum color) {
    for (const Entry& entry : Entries()) {
        if (entry.color == color) {
            return entry.symbol;
        }
    }
    return ColorSymbol::None;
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
