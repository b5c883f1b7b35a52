#include "engine/render/ModelInstance.h"

#include "engine/assets/AssetState.h"
#include "engine/render/JsonFields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Engine {

ModelInstance::HeldCounts::~HeldCounts() {
    if (AssetState::TheStore().Generation == Generation)
        for (const auto& address : Addresses)
            AssetStore::Release(address);
}

void ModelInstance::SetSlotColor(std::string slot, const Color& color) {
    for (auto& [name, c] : _slotColors)
        if (name == slot) {
            c = color;
            return;
        }
    _slotColors.emplace_back(std::move(slot), color);
}

void ModelInstance::Awake() {
    if (_address.empty() || _built)
        return;
    Ref<Model> model;
    {
        // Held by this component, also while a template or scene is being built around it.
        AssetState::Collecting collecting(_held.Addresses);
        _held.Generation = AssetState::TheStore().Generation;
        model = Model::Load(_address);
    }
    Ref<SceneObject> built = model->Instantiate(&Owner());
    // The model's own nodes go directly under the object, where templates name them
    // ("bulldog_anim_default/RIG_GROUP/..."), after the object's own children.
    std::vector<Ref<SceneObject>> nodes(built->Children().begin(), built->Children().end());
    for (auto& node : nodes)
        node->SetParent(&Owner(), false);
    SceneObject::DestroyImmediate(*built);
    _built = Weak<SceneObject>(&Owner());
    BoundingBox box;
    bool first = true;
    std::vector<Renderer*> renderers;
    for (auto& node : nodes) {
        node->SetLayer(Owner().Layer());
        for (auto* r : node->GetComponentsInChildren<MeshRenderer>(true)) {
            // The whole model shares one place in the lightmap: its second uv set is laid out
            // over all its meshes together.
            r->SetLightmapIndex(_lightmapIndex);
            r->SetLightmapScaleOffset(_lightmapScaleOffset);
            renderers.push_back(r);
        }
        for (auto* r : node->GetComponentsInChildren<SkinnedMeshRenderer>(true))
            renderers.push_back(r);
    }
    for (Renderer* r : renderers) {
        r->Owner().SetLayer(Owner().Layer());
        auto materials = r->SharedMaterials();
        for (auto& m : materials) {
            if (_material)
                m = _material;
            for (const auto& [slot, color] : _slotColors)
                if (m && m->Name() == slot) {
                    m = Clone(*m); // the model's own materials stay as loaded
                    m->SetMainColor(color);
                }
        }
        r->SetSharedMaterials(std::move(materials));
        BoundingBox b = r->Bounds();
        if (first)
            box = b, first = false;
        else
            box.Encapsulate(b);
    }
    if (_shadow && !first) {
        auto& shadow = Owner().AddComponent<BlobShadow>();
        // A little wider than the footprint, on the ground under the object.
        shadow.SetRadius(std::max(box.extents.x, box.extents.z) * 1.15f);
        shadow.SetGroundHeight(Owner().GetTransform().Position().y);
    }
}

void ModelInstance::Read(TemplateReader& reader) {
    using namespace JsonFields;
    _address = String(reader, "model", _address);
    _shadow = Bool(reader, "shadow", _shadow);
    _lightmapIndex = Int(reader, "lightmapIndex", _lightmapIndex);
    _lightmapScaleOffset = Vec4(reader, "lightmapScaleOffset", _lightmapScaleOffset);
    const auto& json = reader.Json();
    try {
        if (auto it = json.find("material"); it != json.end())
            _material = RenderAssets::ReadMaterial(*it, reader.Address());
        if (auto it = json.find("colours"); it != json.end()) {
            if (!it->is_object())
                throw std::invalid_argument("\"colours\" maps colour slots to colours");
            for (const auto& [slot, value] : it->items())
                SetSlotColor(slot, ParseColor(value));
        }
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
}

} // namespace Engine
