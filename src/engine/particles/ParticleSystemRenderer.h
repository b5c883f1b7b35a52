#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class ParticleSystem;

/// How each particle shows: a picture turned to the camera, one lying flat facing up, or a
/// copy of a mesh (unlit, in the mesh's vertex colours times the particle's colour).
enum class ParticleRenderMode { Billboard, HorizontalBillboard, Mesh };

/// Draws the particles of the particle system on its object in the world, sorted as a
/// transparent renderer by its sorting layer and order.
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer> {
public:
    ParticleSystemRenderer();

    ParticleRenderMode RenderMode() const { return _mode; }
    void SetRenderMode(ParticleRenderMode mode) { _mode = mode; }
    /// The picture of billboards; none draws plain squares in the particle's colour.
    const Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Ref<Sprite> sprite) { _sprite = std::move(sprite); }
    /// The mesh of mesh particles; setting one switches to mesh mode.
    const Ref<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(Ref<Mesh> mesh);

    BoundingBox Bounds() const override;
    void Submit(DrawList& list, const CameraView& view) override;

    /// The triangles of the particles seen from `view`, in world space.
    void Build(const ParticleSystem& system, const CameraView& view, std::vector<DynamicVertex>& vertices,
               std::vector<uint32_t>& indices) const;

protected:
    void Read(TemplateReader& reader) override;

private:
    ParticleRenderMode _mode = ParticleRenderMode::Billboard;
    Ref<Sprite> _sprite;
    Ref<Mesh> _mesh;
};

} // namespace Engine
