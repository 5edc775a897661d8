#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Material;
class Mesh;

// Draws a mesh at its object's transform with a material and this renderer's property overrides.
// Every enabled renderer on an active object is drawn by the renderer of the frame.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, Material* material);
    ~MeshRenderer() override;

    // The mesh drawn; may be swapped at any time (baked animation frames). Null draws nothing.
    std::shared_ptr<Mesh> mesh;
    // Drawn into the shadow map when the scene has shadows (an opaque renderer only). Small or flat
    // things may leave it off: on software GL each caster costs its vertices a second time.
    bool castShadows = true;
    // Drawn into the shadow map in place of the mesh when set: a cheaper shape with the same outline
    // towards the light, for a detailed caster.
    std::shared_ptr<Mesh> shadowMesh;

    // The material shared with other renderers; setting it drops this renderer's own copy.
    Material* sharedMaterial() const { return shared; }
    void SetSharedMaterial(Material* material);
    // This renderer's own copy of the shared material, made on first use; changing it changes only
    // this renderer.
    Material& material();
    // What is drawn with: the own copy when there is one, else the shared material (may be null).
    const Material* drawnMaterial() const;

    // Copies the overrides in; an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { overrides = block; }
    // Copies the current overrides out.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = overrides; }
    const MaterialPropertyBlock& propertyBlock() const { return overrides; }

    // The colour drawn: the block's "_BaseColor", else the material's, else white.
    glm::vec4 BaseColor() const;
    // A float property as drawn: the block's, else the material's, else 0.
    float GetFloat(std::string_view property) const;
    float GetFloat(int propertyId) const;

    // The renderers to draw: enabled and on an active object, in the order they became so.
    static const std::vector<MeshRenderer*>& Active() { return active; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Material* shared = nullptr;
    std::unique_ptr<Material> own;
    MaterialPropertyBlock overrides;
    static inline std::vector<MeshRenderer*> active;
};

} // namespace engine
