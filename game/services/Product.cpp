/*
 * Turns the price text into a number; negative, infinite or unreadable prices give 0.
 */
#include "game/services/Product.h"

#include "engine/core/ParseFloat.h"

#include <cmath>

float Product::Price() const {
    float price = 0.0f;
    return engine::ParseFloat(localizedPrice, price) && std::isfinite(price) && price >= 0.0f ? price : 0.0f;
}
