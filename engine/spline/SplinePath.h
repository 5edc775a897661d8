#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class SplinePositioner;

// A path through control points laid out in the local space of its object: a Catmull-Rom curve
// through every point, measured in world units along its length. Distance 0 is the first point.
class SplinePath : public Component {
public:
    // Unbinds every positioner still bound to it.
    ~SplinePath() override;

    // Replaces the control points (local to this object); at least two make a path.
    void SetPoints(std::vector<glm::vec3> localPoints);
    const std::vector<glm::vec3>& Points() const { return points; }
    // Curve samples between two control points, for the length table.
    void SetResolution(int samplesPerSegment);

    // Length of the path in world units (as it stands now in the world).
    float Length() const;
    // World point at a distance along the path, clamped to [0, Length()].
    glm::vec3 PointAtDistance(float distance) const;
    // World direction of travel at a distance along the path (unit length): that of the sampled stretch
    // the distance falls on.
    glm::vec3 DirectionAtDistance(float distance) const;
    struct Placement {
        glm::vec3 point;     // as PointAtDistance
        glm::vec3 direction; // as DirectionAtDistance
    };
    // The world point and direction of travel at a distance along the path, from one look-up.
    Placement PlacementAtDistance(float distance) const;
    // Changes whenever the points or the resolution change; no two paths share one.
    uint64_t version() const { return shapeVersion; }
    // Makes room for that many more positioners to bind to it, so that binding them grows no list.
    void ReserveMorePositioners(size_t count) { boundPositioners.reserve(boundPositioners.size() + count); }

private:
    struct Sample {
        glm::vec3 local;
        float distance;    // along the path, in local units
        glm::vec3 heading; // unit local direction of the stretch that ends here; zero where it has no length
    };
    void Rebuild() const;
    const std::vector<Sample>& Samples() const;
    // The first sample at or beyond a local distance (the table's size beyond its end).
    size_t SampleAtOrBeyond(float localDistance) const;
    // The local point at a local distance, given the sample at or beyond it.
    glm::vec3 LocalPoint(float localDistance, size_t atOrBeyond) const;
    // The world direction of the sampled stretch that ends at a sample (clamped to the first and last).
    glm::vec3 StretchDirection(size_t atOrBeyond) const;
    float WorldScale() const;
    // The distance along the path's own points of a world distance along it.
    float LocalDistance(float distance) const;

    friend class SplinePositioner;

    std::vector<glm::vec3> points;
    int resolution = 12;
    std::vector<SplinePositioner*> boundPositioners;
    mutable std::vector<Sample> samples;
    mutable bool dirty = true;
    // The last distance looked up and its sample: a passenger asks for its direction and then for its
    // point at the same distance.
    struct Lookup {
        float localDistance = 0.0f;
        size_t atOrBeyond = 0;
        bool valid = false;
    };
    mutable Lookup lastLookup;
    uint64_t shapeVersion = 0;
};

// Keeps its object at a distance along a bound path while it is enabled. A path that goes unbinds it, so
// path() is null or a live path.
class SplinePositioner : public Component {
public:
    ~SplinePositioner() override;

    // Binds to a path (null: to none), leaving the path bound before.
    void Bind(SplinePath* path);
    SplinePath* path() const { return boundPath; }
    // World units from the path's start.
    float distance() const { return atDistance; }
    // Moves the object there at once and keeps it there.
    void SetDistance(float value);
    // Turn the object to face along the path as well.
    bool faceAlongPath = false;

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    friend class SplinePath;

    // Places the object, unless the path, the distance and the object's own pose are all as they were
    // when it was last placed (placing it again would give the same pose).
    void Apply();
    SplinePath* boundPath = nullptr;
    float atDistance = 0.0f;
    // What the last placing was made from, and the object's stamp just after it.
    struct Placed {
        const SplinePath* path = nullptr;
        float distance = 0.0f;
        uint64_t pathVersion = 0;
        uint64_t pathStamp = 0;
        uint64_t ownStamp = 0;
        bool facing = false;
    };
    std::optional<Placed> placed;
};

} // namespace engine
