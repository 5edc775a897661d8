/*
 * Keeps GPU copies of meshes in a hash table keyed by mesh id, with linear probing and id 0
 * marking a free slot. Get finds or claims a mesh's slot, uploads when the version differs and
 * stamps the frame; Evict frees the slots whose stamp is too old. Call Reserve before getting new
 * meshes, because Get makes room only when the table is empty. Reserve and Evict can move slots,
 * so a pointer from Get must not be kept across them.
 */
#include "engine/render/gles/GpuMeshCache.h"

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

namespace {

// Must be a power of two: sizes only double from here, and the probing wraps with size - 1 as a
// bit mask.
constexpr size_t kFirstSlots = 256;

// Whether the triangle at `first` has the same normal and colour at its three corners.
bool IsFaceted(const Mesh& mesh, size_t first) {
    const uint32_t a = mesh.indices()[first];
    const uint32_t b = mesh.indices()[first + 1];
    const uint32_t c = mesh.indices()[first + 2];
    const auto same = [&](const auto& values) {
        // An empty list counts as equal, since Upload then gives all vertices the same default.
        return values.empty() || (values[a] == values[b] && values[a] == values[c]);
    };
    return same(mesh.normals()) && same(mesh.colors());
}

size_t HashOf(uint64_t id, size_t mask) {
    // The product carries the low bits of the id up past bit 32, and the shift brings those mixed
    // bits down to where the mask keeps them, so ids counted up one by one spread over the table.
    return static_cast<size_t>(id * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

} // namespace

GpuMeshCache::~GpuMeshCache() {
    for (Slot& slot : slots) {
        if (slot.id != 0) {
            Free(slot.gpu);
        }
    }
}

// Keeps the table at most half full once `more` meshes are added. With 256 slots, 128 meshes fit;
// a need for 129 doubles the size until 129 * 4 = 516 fits, which gives 1024.
void GpuMeshCache::Reserve(size_t more) {
    const size_t needed = count + more;
    if (!slots.empty() && needed * 2 <= slots.size()) {
        return;
    }
    // grown to a quarter in use, so that the uploads made after it take many frames' growth of the scene to
    // fill the room again, not one more mesh
    size_t size = std::max(kFirstSlots, slots.size());
    while (needed * 4 > size) {
        size *= 2;
    }
    // A slot's place depends on the mask, so each used one is looked up anew in the larger table.
    // The GL names are copied along and nothing is uploaded again.
    std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(size));
    for (Slot& slot : old) {
        if (slot.id != 0) {
            slots[Find(slot.id)] = slot;
        }
    }
}

// Returns the slot holding the id or, failing that, the free slot where it belongs; the caller
// tells them apart by the slot's id. Needs a table with at least one free slot, or the search for
// an unknown id would not end.
size_t GpuMeshCache::Find(uint64_t id) const {
    const size_t mask = slots.size() - 1;
    size_t index = HashOf(id, mask);
    while (slots[index].id != 0 && slots[index].id != id) {
        index = (index + 1) & mask;
    }
    return index;
}

const GpuMesh* GpuMeshCache::Get(const Mesh& mesh, int64_t frame) {
    if (slots.empty()) {
        Reserve(1);
    }
    Slot& slot = slots[Find(mesh.id())];
    if (slot.id == 0) {
        assert(count * 2 < slots.size() && "Reserve room before uploading new meshes");
        slot.id = mesh.id();
        ++count;
    }
    GpuMesh& gpu = slot.gpu;
    gpu.lastUsedFrame = frame;
    if (gpu.version != mesh.version()) {
        // Noted before the check, so a mesh that fails it is logged once for each version and not
        // every frame.
        gpu.version = mesh.version();
        if (const std::string problem = mesh.Validate(); !problem.empty()) {
            Log::Error("Mesh \"{}\" is not drawn: {}", mesh.Name(), problem);
            gpu.drawable = false;
        } else {
            Upload(mesh, gpu);
            gpu.drawable = gpu.indexCount > 0;
        }
    }
    // Null tells the caller to skip the mesh: it is invalid or has no indices.
    return gpu.drawable ? &gpu : nullptr;
}

void GpuMeshCache::Evict(int64_t frame, int64_t frames) {
    for (size_t index = 0; index < slots.size();) {
        Slot& slot = slots[index];
        // The slot's age must exceed the limit: with 300, a mesh last used in frame 100 stays at
        // 400 and goes at 401.
        if (slot.id != 0 && frame - slot.gpu.lastUsedFrame > frames) {
            Free(slot.gpu);
            Erase(index); // a later slot may move here: look at this one again
        } else {
            ++index;
        }
    }
}

// Closes the gap by moving later slots back. Find stops at the first free slot, so a gap left
// between a slot and its home would make that mesh unfindable.
void GpuMeshCache::Erase(size_t index) {
    const size_t mask = slots.size() - 1;
    size_t hole = index;
    for (size_t next = (hole + 1) & mask; slots[next].id != 0; next = (next + 1) & mask) {
        // a slot may fill the hole when its home is not between the hole and itself (cyclically)
        const size_t home = HashOf(slots[next].id, mask);
        // Compares how far `next` lies from its home and from the hole, both modulo the table
        // size. With the hole at 2 and next at 4, a home of 1 gives 3 >= 2 and moves; a home of 3
        // gives 1 and stays, as slot 2 comes before its home.
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            slots[hole] = slots[next];
            hole = next;
        }
    }
    // Only resets the slot; its GL objects must have been freed before, as Evict does, or moved
    // along with the copy above.
    slots[hole] = Slot{};
    --count;
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    staging.resize(mesh.vertexCount());
    for (size_t i = 0; i < staging.size(); ++i) {
        staging[i].position = mesh.positions()[i];
        // Without normals the mesh is lit as if facing up, and without colours it is white.
        staging[i].normal = mesh.normals().empty() ? glm::vec3(0, 1, 0) : mesh.normals()[i];
        staging[i].color = mesh.colors().empty() ? glm::vec4(1.0f) : mesh.colors()[i];
    }
    // The GL names are made once; a changed mesh reuses them and glBufferData replaces their
    // contents.
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(Vertex)), staging.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // The index buffer binding belongs to the vertex array, so it is made while that array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // Fills indexStaging, which the next call uploads.
    SplitFaceted(mesh, gpu);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexStaging.size() * sizeof(uint32_t)),
                 indexStaging.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Groups the triangles by two passes over the indices: faceted ones first, then the rest. A mesh
// with both kinds gets a second copy in the mesh's own order behind them. With 10 triangles, 4 of
// them faceted, facetedCount is 12, indexCount is 30, and the ordered copy starts at 30 in a
// buffer of 60.
void GpuMeshCache::SplitFaceted(const Mesh& mesh, GpuMesh& gpu) {
    const std::vector<uint32_t>& indices = mesh.indices();
    indexStaging.clear();
    for (const bool faceted : {true, false}) {
        for (size_t first = 0; first < indices.size(); first += 3) {
            if (IsFaceted(mesh, first) == faceted) {
                indexStaging.insert(indexStaging.end(), indices.begin() + first, indices.begin() + first + 3);
            }
        }
        if (faceted) {
            gpu.facetedCount = static_cast<GLsizei>(indexStaging.size());
        }
    }
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    // When all triangles are of one kind, grouping has not changed their order, so the first copy
    // serves for both uses.
    gpu.inOrderFirst = 0;
    if (gpu.facetedCount > 0 && gpu.facetedCount < gpu.indexCount) {
        gpu.inOrderFirst = gpu.indexCount;
        indexStaging.insert(indexStaging.end(), indices.begin(), indices.end());
    }
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    // Zero when the mesh was never uploaded, for example because it failed validation.
    if (gpu.vertexArray) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
        gpu.vertexArray = 0;
    }
}

} // namespace engine
