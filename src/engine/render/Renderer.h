#pragma once

#include "engine/core/BoundingBox.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Engine {

struct CameraView;

/// The material that draws sub-mesh `subMesh`: its own, or the list's last for the sub-meshes
/// beyond the list. The list must not be empty.
inline const Ref<Material>& MaterialOfSubMesh(const std::vector<Ref<Material>>& materials, int subMesh) {
    return materials[size_t(std::clamp(subMesh, 0, int(materials.size()) - 1))];
}

/// The base of everything that puts geometry in front of cameras: it holds the materials, the
/// sorting layer and order, and submits its geometry to each camera that draws.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    /// The materials as assigned, shared with other renderers.
    const std::vector<Ref<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { _materials = std::move(materials); }
    Ref<Material> SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
    void SetSharedMaterial(Ref<Material> material);
    /// This renderer's own copy of its first material, made on first use, so edits touch
    /// nothing else.
    Ref<Material> GetMaterial();
    void SetMaterial(Ref<Material> material) { SetSharedMaterial(std::move(material)); }

    /// The sorting layer's position in the project's order, and the order within it.
    int SortingLayer() const { return _sort.sortingLayer; }
    void SetSortingLayer(int layer) { _sort.sortingLayer = layer; }
    int SortingOrder() const { return _sort.sortingOrder; }
    void SetSortingOrder(int order) { _sort.sortingOrder = order; }

    /// The entry of the lightmap table that holds this renderer's baked light; -1 for none.
    int LightmapIndex() const { return _lightmapIndex; }
    void SetLightmapIndex(int index) { _lightmapIndex = index; }
    /// Where the second uv set lies in the lightmap: scale (x, y), then offset (z, w). A zero
    /// scale gives the mesh no place in it, and so no baked light.
    glm::vec4 LightmapScaleOffset() const { return _lightmapScaleOffset; }
    void SetLightmapScaleOffset(glm::vec4 scaleOffset) { _lightmapScaleOffset = scaleOffset; }
    /// The renderer's entry and place in the real-time lightmaps, as its content gives them:
    /// kept, copied and read from templates, but nothing draws with them, since no light here
    /// is gathered while the game runs.
    int RealtimeLightmapIndex() const { return _realtimeLightmapIndex; }
    void SetRealtimeLightmapIndex(int index) { _realtimeLightmapIndex = index; }
    glm::vec4 RealtimeLightmapScaleOffset() const { return _realtimeLightmapScaleOffset; }
    void SetRealtimeLightmapScaleOffset(glm::vec4 scaleOffset) { _realtimeLightmapScaleOffset = scaleOffset; }

    /// A warm-up: drawn only in a frame prepared under a cover (`GraphicsDevice::IsPreparing`),
    /// never in a frame shown. A hidden copy of something that appears later with no cover over
    /// it (the circle at a tap) has its program, pictures, buffers and the rasteriser's code for
    /// its state made under the loading screen so. A frame drawn does not draw it, so a warm-up
    /// switched on has the next frame left undrawn prepared (`WarmUpsEnabledCount`).
    bool DrawnOnlyWhilePreparing() const { return _onlyWhilePreparing; }
    void SetDrawnOnlyWhilePreparing(bool only);

    /// The world-space box of what it draws now; empty (zero size at the object) when nothing.
    virtual BoundingBox Bounds() const = 0;

    /// Submits the geometry for one camera.
    virtual void Submit(DrawList& list, const CameraView& view) = 0;

    /// Enabled renderers on active objects, warm-ups among them.
    static void ForEachActive(const std::function<void(Renderer&)>& visit);
    /// Grows each time a renderer is switched on, so a drawer can tell that something new
    /// will be drawn.
    static uint64_t EnabledCount();
    /// Grows each time a warm-up is switched on (see `DrawnOnlyWhilePreparing`).
    static uint64_t WarmUpsEnabledCount();

    /// Names of sorting layers, in drawing order; "Default" is first until set.
    static void SetSortingLayers(std::vector<std::string> names);
    static int SortingLayerIndex(std::string_view name);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Reads "material" or "materials" (shader names or material documents), "sortingLayer",
    /// "order" or "sortingOrder", "lightmapIndex", "lightmapScaleOffset" and their real-time
    /// forms "realtimeLightmapIndex" and "realtimeLightmapScaleOffset".
    void Read(TemplateReader& reader) override;
    SortKey Sort() const { return _sort; }
    int Layer() const;
    /// The baked light to draw with: none unless the index names a table entry with a texture.
    MeshLightmap Lightmap() const;

private:
    std::vector<Ref<Material>> _materials;
    bool _ownMaterial = false;
    SortKey _sort;
    int _lightmapIndex = -1;
    glm::vec4 _lightmapScaleOffset{1, 1, 0, 0};
    int _realtimeLightmapIndex = -1;
    glm::vec4 _realtimeLightmapScaleOffset{1, 1, 0, 0};
    int32_t _slot = -1;
    bool _onlyWhilePreparing = false;
};

} // namespace Engine
