/*
 * Checks the bookkeeping around a mesh's arrays: bounds and version after MarkChanged, identity
 * across copies, and the messages from Validate. The tests start from one small valid triangle and
 * change it.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

Mesh Triangle() {
    Mesh mesh("triangle");
    mesh.positions() = {{0, 0, 0}, {1, 0, 0}, {0, 2, -1}};
    mesh.indices() = {0, 1, 2};
    // The arrays are filled through references, so this call is what brings the bounds up to date
    // with them.
    mesh.MarkChanged();
    return mesh;
}

TEST(Mesh, MarkChangedBumpsTheVersionAndRecomputesTheBounds) {
    Mesh mesh = Triangle();
    const uint64_t before = mesh.version();
    EXPECT_EQ(mesh.bounds().min, glm::vec3(0, 0, -1));
    EXPECT_EQ(mesh.bounds().max, glm::vec3(1, 2, 0));

    mesh.positions()[0] = {-3, 0, 0};
    mesh.MarkChanged();
    EXPECT_GT(mesh.version(), before);
    EXPECT_EQ(mesh.bounds().min.x, -3.0f);
}

TEST(Mesh, ACopyHasItsOwnIdSoTheBackendUploadsItApart) {
    const Mesh original = Triangle();
    Mesh copy = original;
    EXPECT_NE(copy.id(), original.id());
    EXPECT_EQ(copy.positions(), original.positions());

    Mesh assigned;
    const uint64_t id = assigned.id();
    const uint64_t version = assigned.version();
    // Assignment keeps the target's id but raises its version, so the new contents still show as a
    // change.
    assigned = original;
    EXPECT_EQ(assigned.id(), id);
    EXPECT_GT(assigned.version(), version);
}

TEST(Mesh, ValidateNamesWhatDoesNotFit) {
    struct Case {
        const char* name;
        void (*spoil)(Mesh&);
        const char* expected;
    };
    const Case cases[] = {
        {"fine", [](Mesh&) {}, ""},
        {"normals",
         [](Mesh& m) {
             m.normals() = {{0, 1, 0}};
         },
         "1 normals for 3 positions"},
        {"colours", [](Mesh& m) { m.colors() = {glm::vec4(1.0f)}; }, "1 colours for 3 positions"},
        {"partial triangle", [](Mesh& m) { m.indices().push_back(0); }, "4 indices, not a multiple of 3"},
        {"index out of range", [](Mesh& m) { m.indices()[2] = 3; }, "index 3 past the last of 3 vertices"},
    };
    for (const Case& c : cases) {
        Mesh mesh = Triangle();
        // None of the cases calls MarkChanged, so Validate has to judge the arrays as they stand.
        // With three vertices the last valid index is 2, which makes 3 the smallest bad one.
        c.spoil(mesh);
        EXPECT_EQ(mesh.Validate(), c.expected) << c.name;
    }
}

} // namespace
