#include "engine/render/gles/GpuMeshCache.h"

#include "../OffscreenWindow.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

#include <random>
#include <vector>

namespace {

using GpuMeshCache = OffscreenWindowTest;

// Meshes with ids at uneven gaps (meshes made and dropped between them), so that some land next to
// each other in the cache's table, as a level's meshes do.
std::vector<engine::Mesh> Boxes(int count) {
    std::mt19937 random(7);
    std::vector<engine::Mesh> meshes;
    meshes.reserve(count);
    for (int i = 0; i < count; ++i) {
        for (int skipped = std::uniform_int_distribution<int>(0, 6)(random); skipped > 0; --skipped) {
            engine::Mesh dropped;
        }
        meshes.push_back(engine::MeshBuilder::Box(glm::vec3(1.0f + 0.01f * static_cast<float>(i))));
    }
    return meshes;
}

// Many meshes share the table's runs, so that freeing every third one moves the others inside it: each one
// kept must still be found as the upload it had, and a freed one is uploaded anew.
TEST_F(GpuMeshCache, MeshesKeptAcrossAnEvictionKeepTheirUploads) {
    const std::vector<engine::Mesh> meshes = Boxes(120); // nearly half the first table in use
    engine::GpuMeshCache cache;
    std::vector<GLuint> arrays;
    for (size_t i = 0; i < meshes.size(); ++i) {
        const engine::GpuMesh* gpu = cache.Get(meshes[i], i % 3 == 0 ? 1 : 500);
        ASSERT_NE(gpu, nullptr);
        arrays.push_back(gpu->vertexArray);
    }

    cache.Evict(600, 200);

    EXPECT_EQ(cache.size(), 80u);
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (i % 3 != 0) {
            const engine::GpuMesh* gpu = cache.Get(meshes[i], 601);
            ASSERT_NE(gpu, nullptr);
            EXPECT_EQ(gpu->vertexArray, arrays[i]) << "mesh " << i << " was uploaded again";
        }
    }
    EXPECT_EQ(cache.size(), 80u);
    for (size_t i = 0; i < meshes.size(); i += 3) {
        const engine::GpuMesh* gpu = cache.Get(meshes[i], 601);
        ASSERT_NE(gpu, nullptr);
        EXPECT_NE(gpu->vertexArray, 0u);
        EXPECT_EQ(gpu->indexCount, static_cast<GLsizei>(meshes[i].indices().size()));
    }
    EXPECT_EQ(cache.size(), 120u);
}

// Growing the table moves the uploads but keeps them: none is made again.
TEST_F(GpuMeshCache, GrowingKeepsTheUploadsMade) {
    const std::vector<engine::Mesh> meshes = Boxes(40);
    engine::GpuMeshCache cache;
    std::vector<GLuint> arrays;
    for (const engine::Mesh& mesh : meshes) {
        arrays.push_back(cache.Get(mesh, 1)->vertexArray);
    }

    cache.Reserve(5000);

    for (size_t i = 0; i < meshes.size(); ++i) {
        EXPECT_EQ(cache.Get(meshes[i], 2)->vertexArray, arrays[i]);
    }
    EXPECT_EQ(cache.size(), meshes.size());
}

// A mesh whose data changed is uploaded again; one whose data does not fit together is not drawn.
TEST_F(GpuMeshCache, AChangedMeshIsUploadedAgainAndABrokenOneIsNotDrawn) {
    engine::Mesh mesh = engine::MeshBuilder::Box(glm::vec3(1.0f));
    engine::GpuMeshCache cache;
    ASSERT_NE(cache.Get(mesh, 1), nullptr);
    EXPECT_EQ(cache.Get(mesh, 1)->indexCount, 36);

    mesh.indices().resize(6);
    mesh.MarkChanged();
    ASSERT_NE(cache.Get(mesh, 2), nullptr);
    EXPECT_EQ(cache.Get(mesh, 2)->indexCount, 6);

    mesh.indices().push_back(9999);
    mesh.MarkChanged();
    EXPECT_EQ(cache.Get(mesh, 3), nullptr);
}

// Three triangles, the middle one faceted (one normal and colour at its corners), the others not.
engine::Mesh HalfFaceted() {
    engine::Mesh mesh("mixed");
    for (int t = 0; t < 3; ++t) {
        const float x = static_cast<float>(t);
        mesh.positions().insert(mesh.positions().end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 0, 1}});
        const glm::vec3 tilt = t == 1 ? glm::vec3(0, 1, 0) : glm::normalize(glm::vec3(0.3f, 1, 0));
        mesh.normals().insert(mesh.normals().end(), {{0, 1, 0}, {0, 1, 0}, tilt});
        mesh.colors().insert(mesh.colors().end(), 3, glm::vec4(1.0f));
        const auto first = static_cast<uint32_t>(3 * t);
        mesh.indices().insert(mesh.indices().end(), {first, first + 1, first + 2});
    }
    mesh.MarkChanged();
    return mesh;
}

std::vector<uint32_t> UploadedIndices(const engine::GpuMesh& gpu, size_t count) {
    glBindBuffer(GL_COPY_READ_BUFFER, gpu.indexBuffer);
    const auto* mapped = static_cast<const uint32_t*>(glMapBufferRange(
        GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(uint32_t)), GL_MAP_READ_BIT));
    std::vector<uint32_t> indices(mapped, mapped + count);
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    return indices;
}

// The faceted triangles go first, for the build that lights them once per corner; then the others; then
// all of them in the mesh's order again, for drawing see-through.
TEST_F(GpuMeshCache, FacetedTrianglesGoFirstAndTheMeshsOwnOrderFollows) {
    const engine::Mesh mesh = HalfFaceted();
    engine::GpuMeshCache cache;
    const engine::GpuMesh& gpu = *cache.Get(mesh, 1);

    EXPECT_EQ(gpu.indexCount, 9);
    EXPECT_EQ(gpu.facetedCount, 3);
    EXPECT_EQ(gpu.inOrderFirst, 9);
    const std::vector<uint32_t> expected{3, 4, 5, 0, 1, 2, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(UploadedIndices(gpu, expected.size()), expected);
}

// A mesh of one kind keeps its order, which serves for both.
TEST_F(GpuMeshCache, AMeshOfOneKindIsUploadedOnceInItsOwnOrder) {
    const engine::Mesh box = engine::MeshBuilder::Box(glm::vec3(1.0f));
    const engine::Mesh ball = engine::MeshBuilder::Sphere(1.0f, 6, 8);
    engine::GpuMeshCache cache;
    for (const engine::Mesh* mesh : {&box, &ball}) {
        const engine::GpuMesh& gpu = *cache.Get(*mesh, 1);
        EXPECT_EQ(gpu.facetedCount, mesh == &box ? gpu.indexCount : 0) << mesh->Name();
        EXPECT_EQ(gpu.inOrderFirst, 0);
        EXPECT_EQ(UploadedIndices(gpu, mesh->indices().size()), mesh->indices());
    }
}

} // namespace
