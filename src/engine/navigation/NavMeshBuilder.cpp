/*
 * Collects triangles and area volumes from the scene, bakes them into a navigation mesh and
 * registers that mesh with NavWorld while the component is active. BuildNavMesh runs
 * CollectSources, hands the result to NavMeshData::Build and passes the baked data to SetData.
 * SetData, OnEnable and OnDisable share the _inUse flag, which records whether this builder has
 * added its data to NavWorld, so that an AddMesh is matched by one RemoveMesh. Read fills the same
 * fields from a template and leaves the registering to OnEnable.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/BoundingBox.h"
#include "engine/core/Errors.h"
#include "engine/navigation/NavMeshAreaVolume.h"
#include "engine/navigation/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Engine {

namespace {

glm::vec3 Vec3(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3)
        throw InvalidArgumentError("A navigation builder's vector is three numbers");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Appends to what is already gathered: indices are shifted by the vertex count found on entry, so
// a mesh's vertex 2 becomes 102 when 100 vertices are there before it. A mesh that is not readable
// adds nothing.
void AddMesh(NavMeshSources& out, const Mesh& mesh, const glm::mat4& toWorld, int area) {
    if (!mesh.IsReadable())
        return;
    const auto& vertices = mesh.Vertices();
    auto base = static_cast<uint32_t>(out.Vertices.size());
    for (glm::vec3 v : vertices)
        out.Vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
    // A mirrored object turns its triangles over; the winding is put back so they face up.
    bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        if (mesh.Topology(sub) != PrimitiveType::Triangles)
            continue;
        const auto& indices = mesh.Triangles(sub);
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            // The engine is left-handed; the baker wants counter-clockwise from above.
            uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (mirrored)
                std::swap(b, c);
            // Triangle (0, 1, 2) goes out as (0, 2, 1); under a mirroring transform the swap above
            // cancels this one and it stays (0, 1, 2).
            out.Indices.insert(out.Indices.end(), {base + a, base + c, base + b});
            out.Areas.push_back(static_cast<uint8_t>(area));
        }
    }
}

void AddBox(NavMeshSources& out, const BoxCollider& box, int area) {
    glm::mat4 toWorld = box.GetTransform().LocalToWorldMatrix();
    auto base = static_cast<uint32_t>(out.Vertices.size());
    // The face table below counts on the order in which Corners() lists the corners; with another
    // order the faces would cross or turn inside out.
    for (const glm::vec3& corner : BoundingBox{box.Center(), box.Size() * 0.5f}.Corners())
        out.Vertices.push_back(glm::vec3(toWorld * glm::vec4(corner, 1.0f)));
    // Every face wound so that its outside is counter-clockwise seen from outside.
    static constexpr uint32_t Faces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4},
                                              {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5},
                                              {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    for (const auto& f : Faces) {
        out.Indices.insert(out.Indices.end(),
                           {base + f[0], base + (mirrored ? f[2] : f[1]), base + (mirrored ? f[1] : f[2])});
        out.Areas.push_back(static_cast<uint8_t>(area));
    }
}

} // namespace

NavMeshBuilder::NavMeshBuilder() = default;

// The copy shares the baked data but not _inUse, which stays false. Copied as true, it would keep
// OnEnable from adding the mesh for the clone and make OnDisable remove a registration the clone
// never made.
NavMeshBuilder::NavMeshBuilder(const NavMeshBuilder& other)
    : Cloneable(other), _center(other._center), _size(other._size), _layerMask(other._layerMask),
      _collectChildren(other._collectChildren), _collectScene(other._collectScene),
      _layerAreas(other._layerAreas), _settings(other._settings), _data(other._data) {}

// Gives 0 for a layer outside 0 to 31, where SetLayerArea throws.
int NavMeshBuilder::LayerArea(int layer) const {
    return layer >= 0 && layer < 32 ? _layerAreas[size_t(layer)] : 0;
}

void NavMeshBuilder::SetLayerArea(int layer, int area) {
    if (layer < 0 || layer >= 32 || area < 0 || area >= NavMesh::MaxAreas)
        throw InvalidArgumentError("Layer or navigation area out of range");
    _layerAreas[size_t(layer)] = static_cast<uint8_t>(area);
}

NavMeshSources NavMeshBuilder::CollectSources() const {
    NavMeshSources sources;
    std::vector<MeshFilter*> filters;
    std::vector<BoxCollider*> boxes;
    std::vector<NavMeshAreaVolume*> volumes;
    // The scene comes first, then the children, then every loaded scene; an owner without a scene
    // falls through to the later choices even with _collectScene set.
    if (Scene* scene = _collectScene ? Owner().GetScene() : nullptr) {
        for (SceneObject* root : scene->RootObjects()) {
            auto rootFilters = root->GetComponentsInChildren<MeshFilter>();
            auto rootBoxes = root->GetComponentsInChildren<BoxCollider>();
            auto rootVolumes = root->GetComponentsInChildren<NavMeshAreaVolume>();
            filters.insert(filters.end(), rootFilters.begin(), rootFilters.end());
            boxes.insert(boxes.end(), rootBoxes.begin(), rootBoxes.end());
            volumes.insert(volumes.end(), rootVolumes.begin(), rootVolumes.end());
        }
    } else if (_collectChildren) {
        filters = Owner().GetComponentsInChildren<MeshFilter>();
        boxes = Owner().GetComponentsInChildren<BoxCollider>();
        volumes = Owner().GetComponentsInChildren<NavMeshAreaVolume>();
    } else {
        filters = SceneManager::FindComponents<MeshFilter>();
        boxes = SceneManager::FindComponents<BoxCollider>();
        volumes = SceneManager::FindComponents<NavMeshAreaVolume>();
    }
    for (MeshFilter* filter : filters) {
        SceneObject& object = filter->Owner();
        // Layer 3 is tested with the mask value 8. An object with both a mesh and a box collider
        // can pass both loops and then adds both sets of triangles.
        if (!(_layerMask & (1u << object.Layer())) || !filter->SharedMesh())
            continue;
        AddMesh(sources, *filter->SharedMesh(), object.GetTransform().LocalToWorldMatrix(),
                LayerArea(object.Layer()));
    }
    for (BoxCollider* box : boxes) {
        SceneObject& object = box->Owner();
        if (!box->Enabled() || box->IsTrigger() || !(_layerMask & (1u << object.Layer())))
            continue;
        AddBox(sources, *box, LayerArea(object.Layer()));
    }
    for (NavMeshAreaVolume* volume : volumes)
        if (volume->Enabled())
            sources.Volumes.push_back(volume->ToVolume());
    return sources;
}

void NavMeshBuilder::BuildNavMesh() {
    // The offset is added in world space, unturned and unscaled: an object at (5, 0, 5) with a
    // size of 10 each way and no offset bakes from (0, -5, 0) to (10, 5, 10). If the bake throws,
    // SetData is not reached and the earlier mesh stays in use.
    glm::vec3 centre = GetTransform().Position() + _center;
    SetData(NavMeshData::Build(CollectSources(), centre - _size * 0.5f, centre + _size * 0.5f, _settings));
}

void NavMeshBuilder::SetData(Ref<NavMeshData> data) {
    // The old mesh is taken out of NavWorld before _data is overwritten, as the assignment may
    // drop the last reference to it. An inactive builder only stores the new data, and OnEnable
    // adds it later.
    if (_inUse && _data)
        NavWorld::Get().RemoveMesh(*_data);
    _inUse = false;
    _data = std::move(data);
    if (IsActiveAndEnabled() && _data) {
        NavWorld::Get().AddMesh(*_data);
        _inUse = true;
    }
}

void NavMeshBuilder::OnEnable() {
    if (_data && !_inUse) {
        NavWorld::Get().AddMesh(*_data);
        _inUse = true;
    }
}

void NavMeshBuilder::OnDisable() {
    if (_data && _inUse)
        NavWorld::Get().RemoveMesh(*_data);
    _inUse = false;
}

void NavMeshBuilder::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    if (json.contains("center"))
        _center = Vec3(json["center"]);
    if (json.contains("size"))
        _size = Vec3(json["size"]);
    if (json.contains("layerMask"))
        _layerMask = json["layerMask"].get<uint32_t>();
    if (json.contains("collectChildren"))
        _collectChildren = json["collectChildren"].get<bool>();
    if (json.contains("collectScene"))
        _collectScene = json["collectScene"].get<bool>();
    if (json.contains("data")) {
        // The builder keeps the mesh itself; the store's count is given back at once.
        std::string address = json["data"].get<std::string>();
        _data = AssetStore::Load<NavMeshData>(address);
        AssetStore::Release(address);
    }
    // Keys are layer numbers as text: {"8": 2} gives layer 8 the area 2. A layer or area out of
    // range throws from SetLayerArea.
    if (json.contains("layerAreas"))
        for (auto& [layer, area] : json["layerAreas"].items())
            SetLayerArea(std::stoi(layer), area.get<int>());
}

} // namespace Engine
