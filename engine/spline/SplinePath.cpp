/*
 * Samples a curve through control points into a table of running lengths and keeps objects placed
 * along it by world distance. Changing the points or the resolution only marks the table dirty;
 * the next query rebuilds it. A query divides the world distance by the path's scale, finds the
 * sample at or beyond it, and turns that index into a world point and direction. Paths and
 * positioners point at each other, so either one's destructor undoes the link. A positioner
 * remembers the versions and stamps of its last placing and skips the work while they still match.
 */
#include "engine/spline/SplinePath.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

namespace {

// One count for all paths, so that no two shapes of any paths share a version.
uint64_t NextShapeVersion() {
    // Starts at 1 for the first caller, so 0 is left to paths whose shape was never set.
    static uint64_t last = 0;
    return ++last;
}

// At t = 0 this gives p1 and at t = 1 it gives p2; p0 and p3 only bend the curve between them.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

} // namespace

void SplinePath::SetPoints(std::vector<glm::vec3> localPoints) {
    points = std::move(localPoints);
    dirty = true;
    shapeVersion = NextShapeVersion();
}

void SplinePath::SetResolution(int samplesPerSegment) {
    // At least 1, since with 0 Rebuild would add no samples past the first point.
    resolution = std::max(1, samplesPerSegment);
    dirty = true;
    shapeVersion = NextShapeVersion();
}

// Fills the table with one sample for the first point and `resolution` more per segment: 3 points
// at 12 give 25. A single point gives a path of length 0.
void SplinePath::Rebuild() const {
    samples.clear();
    dirty = false;
    // The remembered index belongs to the old table.
    lastLookup.valid = false;
    if (points.empty()) {
        return;
    }
    samples.push_back({points.front(), 0.0f, glm::vec3(0.0f)});
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The ends are mirrored so that the curve starts and ends on its first and last points.
        const glm::vec3 p1 = points[i];
        const glm::vec3 p2 = points[i + 1];
        const glm::vec3 p0 = i > 0 ? points[i - 1] : 2.0f * p1 - p2;
        const glm::vec3 p3 = i + 2 < n ? points[i + 2] : 2.0f * p2 - p1;
        for (int s = 1; s <= resolution; ++s) {
            const glm::vec3 point = CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / resolution);
            const glm::vec3 delta = point - samples.back().local;
            const float step = glm::length(delta);
            // Length is summed over straight chords, so a higher resolution brings it closer to
            // the curve's own. Repeated points give a step of 0, which gets a zero heading instead
            // of a division by zero.
            samples.push_back(
                {point, samples.back().distance + step, step > 1e-6f ? delta / step : glm::vec3(0.0f)});
        }
    }
}

const std::vector<SplinePath::Sample>& SplinePath::Samples() const {
    if (dirty) {
        Rebuild();
    }
    return samples;
}

float SplinePath::WorldScale() const {
    // Paths are laid out with uniform scale; x stands for all three axes.
    return transform().lossyScale().x;
}

// At scale 2 a world distance of 10 is 5 along the local points. A scale of zero or below maps
// every distance to the start.
float SplinePath::LocalDistance(float distance) const {
    const float scale = WorldScale();
    return scale > 0.0f ? distance / scale : 0.0f;
}

float SplinePath::Length() const {
    const auto& table = Samples();
    return table.empty() ? 0.0f : table.back().distance * WorldScale();
}

size_t SplinePath::SampleAtOrBeyond(float localDistance) const {
    // Comes before the check of lastLookup, because a rebuild in here invalidates it.
    const auto& table = Samples();
    if (lastLookup.valid && lastLookup.localDistance == localDistance) {
        return lastLookup.atOrBeyond;
    }
    // Distances never decrease along the table, which the binary search relies on.
    const auto found = std::lower_bound(table.begin(), table.end(), localDistance,
                                        [](const Sample& sample, float d) { return sample.distance < d; });
    lastLookup = {localDistance, static_cast<size_t>(found - table.begin()), true};
    return lastLookup.atOrBeyond;
}

glm::vec3 SplinePath::LocalPoint(float localDistance, size_t atOrBeyond) const {
    const auto& table = Samples();
    if (table.empty()) {
        return glm::vec3(0.0f);
    }
    if (localDistance <= 0.0f) {
        return table.front().local;
    }
    if (localDistance >= table.back().distance) {
        return table.back().local;
    }
    // The returns above leave a distance strictly inside the table, so the index is at least 1 and
    // the sample before it exists. With distances 0, 2, 5 and a lookup of 3, the index is 2 and t
    // is 1/3.
    const Sample& after = table[atOrBeyond];
    const Sample& before = table[atOrBeyond - 1];
    const float span = after.distance - before.distance;
    const float t = span > 0.0f ? (localDistance - before.distance) / span : 0.0f;
    return glm::mix(before.local, after.local, t);
}

glm::vec3 SplinePath::StretchDirection(size_t atOrBeyond) const {
    const auto& table = Samples();
    if (table.size() < 2) {
        return glm::vec3(0, 0, 1);
    }
    // Scaled evenly, the world direction is the local one turned.
    const glm::vec3& heading = table[std::clamp<size_t>(atOrBeyond, 1, table.size() - 1)].heading;
    return heading == glm::vec3(0.0f) ? glm::vec3(0, 0, 1) : transform().rotation() * heading;
}

glm::vec3 SplinePath::PointAtDistance(float distance) const {
    const float local = LocalDistance(distance);
    return transform().TransformPoint(LocalPoint(local, SampleAtOrBeyond(local)));
}

glm::vec3 SplinePath::DirectionAtDistance(float distance) const {
    return StretchDirection(SampleAtOrBeyond(LocalDistance(distance)));
}

SplinePath::Placement SplinePath::PlacementAtDistance(float distance) const {
    const float local = LocalDistance(distance);
    const size_t atOrBeyond = SampleAtOrBeyond(local);
    return {transform().TransformPoint(LocalPoint(local, atOrBeyond)), StretchDirection(atOrBeyond)};
}

// The path unbinds its positioners rather than each holder letting go in time: a positioner may sit in a
// pool, in a walk or in a seat line when its path's tile goes, and only the path knows when that is.
SplinePath::~SplinePath() {
    // Clears the pointers directly: Bind would erase from the list being walked.
    for (SplinePositioner* positioner : boundPositioners) {
        positioner->boundPath = nullptr;
    }
}

SplinePositioner::~SplinePositioner() {
    Bind(nullptr);
}

// Keeps the pointer and the path's list in step. The object itself does not move until the next
// Apply.
void SplinePositioner::Bind(SplinePath* path) {
    if (boundPath == path) {
        return;
    }
    if (boundPath != nullptr) {
        std::erase(boundPath->boundPositioners, this);
    }
    boundPath = path;
    if (boundPath != nullptr) {
        boundPath->boundPositioners.push_back(this);
    }
}

// On a disabled positioner the distance is only stored; OnEnable applies it later.
void SplinePositioner::SetDistance(float value) {
    atDistance = value;
    Apply();
}

void SplinePositioner::Apply() {
    if (!boundPath || !isActiveAndEnabled()) {
        return;
    }
    Transform& own = transform();
    const uint64_t pathStamp = boundPath->transform().worldStamp();
    // The object's own stamp is part of the test, so an object moved by something else, or by its
    // parent, is put back on the path.
    if (placed && placed->path == boundPath && placed->distance == atDistance &&
        placed->pathVersion == boundPath->version() && placed->pathStamp == pathStamp &&
        placed->ownStamp == own.worldStamp() && placed->facing == faceAlongPath) {
        return;
    }
    if (faceAlongPath) {
        const SplinePath::Placement placement = boundPath->PlacementAtDistance(atDistance);
        own.SetPosition(placement.point);
        own.LookAlong(placement.direction);
    } else {
        own.SetPosition(boundPath->PointAtDistance(atDistance));
    }
    // The own stamp is read after the moves, as they raise it; one read before them would not
    // match next time and the object would be placed again on every update.
    placed = Placed{boundPath, atDistance, boundPath->version(), pathStamp, own.worldStamp(), faceAlongPath};
}

} // namespace engine
