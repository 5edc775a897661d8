#include "game/services/Product.h"

#include <charconv>
#include <cmath>

float Product::Price() const {
    float price = 0.0f;
    const char* end = localizedPrice.data() + localizedPrice.size();
    const auto [stop, error] = std::from_chars(localizedPrice.data(), end, price);
    return error == std::errc() && stop == end && std::isfinite(price) && price >= 0.0f ? price : 0.0f;
}
