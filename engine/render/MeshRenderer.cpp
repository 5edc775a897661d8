/*
 * Works out what a renderer is drawn with and keeps the static list of renderers to draw. A
 * property is looked up in the override block first, then in the drawn material, and last falls
 * back to a default. Enabling adds the renderer to the list; disabling or destroying takes it out.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace engine {

namespace {
const int kBaseColor = Shader::PropertyToID("_BaseColor");
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, Material* material)
    : mesh(std::move(mesh)), shared(material) {}

MeshRenderer::~MeshRenderer() {
    // Leaves no dangling pointer in the list; erasing does nothing if OnDisable already removed
    // it.
    std::erase(active, this);
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    shared = material;
    // Ends the life of the copy, so references obtained earlier from material() must not be used
    // after this.
    own.reset();
}

Material& MeshRenderer::material() {
    if (!own) {
        // With no shared material the copy starts from a default Material, so the returned
        // reference is valid either way.
        own = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>();
    }
    return *own;
}

const Material* MeshRenderer::drawnMaterial() const {
    return own ? own.get() : shared;
}

glm::vec4 MeshRenderer::BaseColor() const {
    if (overrides.HasColor(kBaseColor)) {
        return overrides.GetColor(kBaseColor);
    }
    const Material* drawn = drawnMaterial();
    return drawn && drawn->HasColor("_BaseColor") ? drawn->GetColor("_BaseColor") : glm::vec4(1.0f);
}

float MeshRenderer::GetFloat(std::string_view property) const {
    return GetFloat(Shader::PropertyToID(property));
}

float MeshRenderer::GetFloat(int propertyId) const {
    if (overrides.HasFloat(propertyId)) {
        return overrides.GetFloat(propertyId);
    }
    const Material* drawn = drawnMaterial();
    // The overrides are searched by id but the material by name, so the id is turned back into its
    // name here.
    return drawn ? drawn->GetFloat(Shader::PropertyName(propertyId)) : 0.0f;
}

void MeshRenderer::OnEnable() {
    active.push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(active, this);
}

} // namespace engine
