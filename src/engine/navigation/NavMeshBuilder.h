#pragma once

#include "engine/navigation/NavMeshData.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace Engine {

class TemplateReader;

/// Supplies walkable ground while it is active: a mesh baked at run time from the geometry
/// in its box, or one baked by the content build and set with SetData. A hidden or unloaded
/// scene's builder is inactive, so its ground does not count.
///
/// Baking reads the mesh filters and box colliders on the layers of LayerMask, and the area
/// volumes whatever their layer; with
/// CollectScene those of the builder's own scene, else with CollectChildren only those under
/// the builder's own object, otherwise those of every loaded scene. Each source layer may give
/// its ground an area, so a scene's furniture can stand on its floor as ground nobody walks.
class NavMeshBuilder : public Cloneable<NavMeshBuilder, Component> {
public:
    NavMeshBuilder();
    NavMeshBuilder(const NavMeshBuilder& other);

    /// The baking box, centred on the object (plus Center), axis-aligned in world space.
    glm::vec3 Center() const noexcept { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    glm::vec3 Size() const noexcept { return _size; }
    void SetSize(glm::vec3 size) { _size = size; }
    uint32_t LayerMask() const noexcept { return _layerMask; }
    void SetLayerMask(uint32_t mask) { _layerMask = mask; }
    bool CollectChildren() const noexcept { return _collectChildren; }
    void SetCollectChildren(bool children) { _collectChildren = children; }
    bool CollectScene() const noexcept { return _collectScene; }
    void SetCollectScene(bool scene) { _collectScene = scene; }
    /// The area of ground baked from objects of a layer (0, Walkable, unless set).
    int LayerArea(int layer) const;
    void SetLayerArea(int layer, int area);
    NavMeshBuildSettings& Settings() noexcept { return _settings; }

    /// Gathers the sources in the box, bakes them and uses the result, before returning.
    void BuildNavMesh();
    /// The triangles BuildNavMesh would bake.
    NavMeshSources CollectSources() const;

    const Ref<NavMeshData>& Data() const noexcept { return _data; }
    /// Uses baked data (null: none); an active builder puts it in use at once.
    void SetData(Ref<NavMeshData> data);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Read(TemplateReader& reader) override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{10.0f, 10.0f, 10.0f};
    uint32_t _layerMask = 0xffffffffu;
    bool _collectChildren = true;
    bool _collectScene = false;
    std::array<uint8_t, 32> _layerAreas{};
    NavMeshBuildSettings _settings;
    Ref<NavMeshData> _data;
    bool _inUse = false;
};

} // namespace Engine
