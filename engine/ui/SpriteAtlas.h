#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/AtlasPacker.h"
#include "engine/ui/Sprite.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One texture of pictures drawn by our own code: circles, rings, rounded rectangles, polygons (stars,
// arrows, ticks) and any shape given as a coverage function, all with smooth edges. The pictures are
// white, so an image's colour tints them. Each is placed when added and painted when the texture's
// pixels are first asked for, so a coverage function must hold what it reads.
class SpriteAtlas {
public:
    // Coverage 0..1 of the pixel whose centre is at the point (pixels from the shape's bottom-left).
    using Coverage = std::function<float(glm::vec2 pixelCenter)>;

    explicit SpriteAtlas(int size = 512);

    Sprite AddCircle(const std::string& name, int diameter);
    // A circle outline; thickness in pixels.
    Sprite AddRing(const std::string& name, int diameter, float thickness);
    // Corner radius in pixels.
    Sprite AddRoundedRect(const std::string& name, int width, int height, float radius);
    // A filled polygon through the points, given in 0..1 of the size with y up (even-odd fill).
    Sprite AddPolygon(const std::string& name, int width, int height, const std::vector<glm::vec2>& points);
    Sprite AddShape(const std::string& name, int width, int height, const Coverage& coverage);
    // Points of a star with the given number of tips, inner radius as a share of the outer, in 0..1.
    static std::vector<glm::vec2> StarPoints(int tips, float innerRatio);

    // The sprite added under the name; an empty sprite (after a warning) when there is none.
    Sprite Get(const std::string& name) const;
    bool Has(const std::string& name) const { return sprites.count(name) > 0; }
    const Texture& texture() const { return image; }

private:
    // Packs a width x height picture under the name, painted by `paint` (given the picture's
    // bottom-left pixel and the atlas's pixels a row) when the atlas's pixels are first asked for.
    Sprite Place(const std::string& name, int width, int height,
                 std::function<void(uint8_t* corner, int rowPixels)> paint);

    Texture image;
    AtlasPacker packer;
    std::unordered_map<std::string, Sprite> sprites;
};

} // namespace engine
