/*
 * Checks the generated meshes through one table of shapes, each paired with the size its bounds
 * must have. The tests loop over that table and rebuild each mesh, comparing size, centring,
 * triangle area and the direction of normals. FaceNormal derives a direction from index order
 * alone, and ExpectFacesOutwards holds it against the stored vertex normals, so winding and
 * normals must agree. Two further tests build their own meshes for flat faces on a rounded box and
 * for appended parts.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

struct Shape {
    const char* name;
    std::function<Mesh()> build;
    glm::vec3 size; // expected size of the bounds
};

// A new entry is picked up by the looping tests; its shape must be centred on the origin and have
// no empty triangles.
const Shape kShapes[] = {
    {"box",
     [] {
         return MeshBuilder::Box({2, 1, 3});
     },
     {2, 1, 3}},
    {"rounded box",
     [] {
         return MeshBuilder::RoundedBox({2, 1, 3}, 0.3f, 3);
     },
     {2, 1, 3}},
    {"fully rounded box",
     [] {
         // The radius is half the side, so no flat part is left between the rounded edges.
         return MeshBuilder::RoundedBox({1, 1, 1}, 0.5f, 2);
     },
     {1, 1, 1}},
    {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
    {"sphere", [] { return MeshBuilder::Sphere(0.5f, 12, 24); }, {1, 1, 1}},
    {"capsule", [] { return MeshBuilder::Capsule(0.25f, 1.5f, 16); }, {0.5f, 1.5f, 0.5f}},
    {"quad",
     [] {
         return MeshBuilder::Quad({2, 1});
     },
     {2, 1, 0}},
    {"plane",
     [] {
         return MeshBuilder::Plane({2, 3});
     },
     {2, 0, 3}},
};

// The triangle's normal by its winding: counter-clockwise seen from the front.
glm::vec3 FaceNormal(const Mesh& mesh, size_t triangle) {
    const glm::vec3& a = mesh.positions()[mesh.indices()[triangle * 3]];
    const glm::vec3& b = mesh.positions()[mesh.indices()[triangle * 3 + 1]];
    const glm::vec3& c = mesh.positions()[mesh.indices()[triangle * 3 + 2]];
    // The length is twice the triangle's area, so callers can also use it to find degenerate
    // triangles.
    return glm::cross(b - a, c - a);
}

// Every triangle with area faces the way its vertex normals point, and normals are unit length.
void ExpectFacesOutwards(const Mesh& mesh, const std::string& name) {
    int wrong = 0;
    for (size_t t = 0; t < mesh.triangleCount(); ++t) {
        const glm::vec3 face = FaceNormal(mesh, t);
        // A triangle without area has no usable direction and its dot product would count as
        // wrong; EveryTriangleHasArea covers that case.
        if (glm::length(face) < 1e-7f) {
            continue;
        }
        for (int corner = 0; corner < 3; ++corner) {
            const glm::vec3& normal = mesh.normals()[mesh.indices()[t * 3 + corner]];
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f) << name;
            // Counts corners, not triangles, so one flipped triangle can add three. A normal lying
            // in the face's plane counts as wrong too.
            wrong += glm::dot(face, normal) <= 0.0f ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << name << ": vertex normals against the winding";
}

TEST(MeshBuilder, ShapesHaveTheirSizeAndFaceOutwards) {
    for (const Shape& shape : kShapes) {
        const Mesh mesh = shape.build();
        EXPECT_EQ(mesh.Validate(), "") << shape.name;
        EXPECT_GT(mesh.triangleCount(), 0u) << shape.name;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.bounds().size()[axis], shape.size[axis], 1e-4f)
                << shape.name << " axis " << axis;
            EXPECT_NEAR(mesh.bounds().center()[axis], 0.0f, 1e-4f) << shape.name << " axis " << axis;
        }
        ExpectFacesOutwards(mesh, shape.name);
    }
}

// A software rasterizer sets up every triangle it is given, so none is left without area (as at a pole).
TEST(MeshBuilder, EveryTriangleHasArea) {
    for (const Shape& shape : kShapes) {
        const Mesh mesh = shape.build();
        int empty = 0;
        for (size_t t = 0; t < mesh.triangleCount(); ++t) {
            empty += glm::length(FaceNormal(mesh, t)) < 1e-7f ? 1 : 0;
        }
        EXPECT_EQ(empty, 0) << shape.name << ": of " << mesh.triangleCount() << " triangles";
    }
}

TEST(MeshBuilder, ClosedShapesPointNormalsAwayFromTheirCentre) {
    for (const Shape& shape : kShapes) {
        if (shape.size.y == 0.0f || shape.size.z == 0.0f) {
            continue; // flat shapes have no inside
        }
        const Mesh mesh = shape.build();
        for (size_t i = 0; i < mesh.vertexCount(); ++i) {
            // Works because the shapes are centred on the origin, which makes a vertex's position
            // its direction from the centre. ASSERT ends the whole test at the first bad vertex,
            // leaving later shapes unchecked.
            ASSERT_GT(glm::dot(mesh.normals()[i], mesh.positions()[i]), 0.0f)
                << shape.name << " vertex " << i;
        }
    }
}

TEST(MeshBuilder, RoundedBoxKeepsFlatFacesBetweenItsRoundedEdges) {
    const Mesh mesh = MeshBuilder::RoundedBox({2, 1, 3}, 0.2f, 2);
    int onTop = 0;
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        // The exact comparison picks out vertices of the flat top and passes over the tilted
        // normals of the rounded edges.
        if (mesh.normals()[i] == glm::vec3(0, 1, 0)) {
            EXPECT_NEAR(mesh.positions()[i].y, 0.5f, 1e-5f);
            ++onTop;
        }
    }
    EXPECT_GE(onTop, 4); // the flat middle of the top face
}

TEST(MeshBuilder, AppendMovesRecoloursAndKeepsMirroredPartsFacingOutwards) {
    Mesh bus("bus");
    MeshBuilder::Append(bus, MeshBuilder::Box({2, 1, 1}, glm::vec4(1, 0, 0, 1)));
    // Scaling x by -1 mirrors the part, which reverses its winding; unless Append makes up for
    // that, faces and normals disagree in the last check.
    const glm::mat4 wheel = glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.5f, 0)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    MeshBuilder::Append(bus, MeshBuilder::Cylinder(0.3f, 0.2f, 12), wheel, glm::vec4(0, 0, 0, 1));

    EXPECT_EQ(bus.Validate(), "");
    // The wheel is 0.2 high and centred at y = -0.5, so it reaches -0.6, below the box's own
    // bottom at -0.5.
    EXPECT_NEAR(bus.bounds().min.y, -0.6f, 1e-5f);
    EXPECT_EQ(bus.colors().front(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(bus.colors().back(), glm::vec4(0, 0, 0, 1));
    ExpectFacesOutwards(bus, "combined");
}

} // namespace
