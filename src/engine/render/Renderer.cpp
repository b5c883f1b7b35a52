/*
 * Keeps the state that drawable components share: materials, sorting key, lightmap placement and
 * membership in one list of enabled renderers. Enabling a renderer adds it to the list and raises
 * running counters; disabling or destroying it takes it out, with _slot tying the object to its
 * entry. Reading a template turns a layer name into a position in the sorting layer table, so that
 * table must be set before templates naming its layers are read.
 */
#include "engine/render/Renderer.h"

#include "engine/core/StaticReset.h"
#include "engine/render/JsonFields.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

namespace {

ActiveList<Renderer>& Active() {
    static ActiveList<Renderer> list;
    return list;
}

std::vector<std::string>& SortingLayers() {
    static std::vector<std::string> layers{"Default"};
    static bool registered = [] {
        StaticReset::Register("Renderer.SortingLayers", [] { SortingLayers() = {"Default"}; });
        return true;
    }();
    (void)registered;
    return layers;
}

} // namespace

// The copy shares the source's materials but does not count the first as its own, so its first
// GetMaterial call clones again. _slot stays at -1, since a copied slot would refer to the
// source's entry in the active list.
Renderer::Renderer(const Renderer& other)
    : Component(other), _materials(other._materials), _ownMaterial(false), _sort(other._sort),
      _lightmapIndex(other._lightmapIndex), _lightmapScaleOffset(other._lightmapScaleOffset),
      _realtimeLightmapIndex(other._realtimeLightmapIndex),
      _realtimeLightmapScaleOffset(other._realtimeLightmapScaleOffset),
      _onlyWhilePreparing(other._onlyWhilePreparing) {}

Renderer::~Renderer() { Active().Remove(_slot); }

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (_materials.empty())
        _materials.push_back(std::move(material));
    else
        _materials[0] = std::move(material);
    _ownMaterial = false;
}

Ref<Material> Renderer::GetMaterial() {
    if (_materials.empty() || !_materials[0])
        return nullptr;
    if (!_ownMaterial) {
        // The clone takes entry 0 of the list, so SharedMaterial returns it from then on; later
        // entries stay shared.
        auto copy = Clone(*_materials[0]);
        copy->SetName(_materials[0]->Name() + " (Instance)");
        _materials[0] = copy;
        _ownMaterial = true;
    }
    return _materials[0];
}

namespace {
uint64_t& TimesEnabled() {
    static uint64_t count = 0;
    return count;
}

uint64_t& WarmUpsEnabled() {
    static uint64_t count = 0;
    return count;
}
} // namespace

void Renderer::OnEnable() {
    Active().Add(*this, _slot);
    ++TimesEnabled();
    if (_onlyWhilePreparing)
        ++WarmUpsEnabled();
}

uint64_t Renderer::EnabledCount() { return TimesEnabled(); }
uint64_t Renderer::WarmUpsEnabledCount() { return WarmUpsEnabled(); }

void Renderer::SetDrawnOnlyWhilePreparing(bool only) {
    // OnEnable counts warm-ups switched on later, so this covers only a renderer already active
    // that now becomes one. Setting true twice in a row adds 1, not 2.
    if (only && !_onlyWhilePreparing && IsActiveAndEnabled())
        ++WarmUpsEnabled();
    _onlyWhilePreparing = only;
}
void Renderer::OnDisable() { Active().Remove(_slot); }

int Renderer::Layer() const { return Owner().Layer(); }

void Renderer::ForEachActive(const std::function<void(Renderer&)>& visit) { Active().ForEach(visit); }

void Renderer::SetSortingLayers(std::vector<std::string> names) {
    if (names.empty())
        names.emplace_back("Default");
    // Renderers store a layer's position, not its name, so a new table changes what positions
    // already stored refer to.
    SortingLayers() = std::move(names);
}

int Renderer::SortingLayerIndex(std::string_view name) {
    const auto& layers = SortingLayers();
    // Matching is exact: with the layers Default and UI, "UI" gives 1 and "ui" gives -1.
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : int(it - layers.begin());
}

void Renderer::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    if (auto it = json.find("material"); it != json.end()) {
        try {
            _materials = {RenderAssets::ReadMaterial(*it, reader.Address())};
        } catch (const std::exception& e) {
            reader.Fail(e.what());
        }
    }
    // Handled after "material", so when a template has both, this list replaces that single entry.
    if (auto it = json.find("materials"); it != json.end()) {
        if (!it->is_array())
            reader.Fail("\"materials\" is a list");
        _materials.clear();
        for (const auto& value : *it) {
            try {
                _materials.push_back(RenderAssets::ReadMaterial(value, reader.Address()));
            } catch (const std::exception& e) {
                reader.Fail(e.what());
            }
        }
    }
    if (JsonFields::Has(reader, "sortingLayer")) {
        std::string name = JsonFields::String(reader, "sortingLayer", "Default");
        int index = SortingLayerIndex(name);
        if (index < 0)
            reader.Fail("no sorting layer is named \"" + name + "\"");
        _sort.sortingLayer = index;
    }
    // The inner read supplies the fallback for the outer one: "order" wins over "sortingOrder",
    // and the present value stays when neither is given.
    _sort.sortingOrder =
        JsonFields::Int(reader, "order", JsonFields::Int(reader, "sortingOrder", _sort.sortingOrder));
    _lightmapIndex = JsonFields::Int(reader, "lightmapIndex", _lightmapIndex);
    _lightmapScaleOffset = JsonFields::Vec4(reader, "lightmapScaleOffset", _lightmapScaleOffset);
    _realtimeLightmapIndex = JsonFields::Int(reader, "realtimeLightmapIndex", _realtimeLightmapIndex);
    _realtimeLightmapScaleOffset =
        JsonFields::Vec4(reader, "realtimeLightmapScaleOffset", _realtimeLightmapScaleOffset);
}

// One zero axis is enough to give no texture: a scale of (0.5, 0) would squash the mesh's uv set
// onto a line.
MeshLightmap Renderer::Lightmap() const {
    // Records of objects that were never baked carry index 0 with a zero scale: the whole mesh
    // would read the one texel at the offset.
    if (_lightmapScaleOffset.x == 0 || _lightmapScaleOffset.y == 0)
        return {nullptr, _lightmapScaleOffset};
    return {LightmapSettings::ColorAt(_lightmapIndex), _lightmapScaleOffset};
}

} // namespace Engine
