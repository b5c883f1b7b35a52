#include "world/actors/KidCustomizer.h"

#include "framework/assets/Asset.h"

#include "engine/core/Diagnostics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/SceneObject.h"

namespace Client::Character {

namespace {
void SetLayerBelow(Engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children())
        SetLayerBelow(*child, layer);
}
} // namespace

StudentCustomizer::StudentCustomizer(Engine::SceneObject& model) : _model(&model) {}

StudentCustomizer::~StudentCustomizer() {
    for (auto& worn : _worn)
        if (auto* garment = worn.Get())
            Engine::SceneObject::Destroy(*garment);
}

void StudentCustomizer::SetHat(const Engine::EnumKey& hat, std::function<void()> worn) {
    Wear(1, hat);
    if (worn && Worn(1))
        worn();
}

void StudentCustomizer::Wear(int slot, const Engine::EnumKey& key) {
    if (auto* old = _worn[size_t(slot)].Get())
        Engine::SceneObject::Destroy(*old);
    _worn[size_t(slot)] = {};
    Engine::SceneObject* model = _model.Get();
    if (model == nullptr || key.Empty())
        return;
    try {
        std::string address = Tech::Vexel::Assets::Asset::GetMapping<Engine::Object>(key, true);
        // Bound before it is hung on the child, so each bone finds the child's joint and not the
        // garment's own copy of the rig.
        auto garment = Engine::Model::Load(address)->Instantiate(nullptr);
        for (auto* renderer : garment->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
            renderer->BindToSkeleton(model->GetTransform());
        garment->SetParent(model, false);
        SetLayerBelow(*garment, model->Layer());
        _worn[size_t(slot)] = Engine::Weak<Engine::SceneObject>(garment.Get());
    } catch (const std::exception& e) {
        // A garment that cannot be worn leaves its slot bare; the child still plays.
        Engine::Diagnostics::Report(Engine::Severity::Warning, "Outfits",
                                    "Cannot put on " + key.ToString() + ": " + e.what());
    }
}

} // namespace Client::Character
