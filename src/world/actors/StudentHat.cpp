/*
 * Loads a hat's model and an outline material, puts the model under the hat's node and can build a
 * second, outlined copy of its mesh. Loading fills the two assets, PostInstantiate uses the model,
 * and InitialiseHighlight needs both the placed model and the material. If either asset is
 * missing, the steps that depend on it do nothing.
 */
#include "world/actors/StudentHat.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"

#include "engine/core/Diagnostics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Physicals {

namespace {
constexpr const char* OutlineMat = "Assets/InternalAssets/Common/Materials/Outline.mat";
}

StudentHat::StudentHat(Tech::Vexel::Scope& scope, Engine::EnumKey key)
    : CloneableWrapper(scope), CustomMouldKey(std::move(key)) {}

Tech::Flow::Routine StudentHat::LoadInternal() {
    auto outline = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Material>(
        Tech::Vexel::Assets::AssetKey(OutlineMat), &GetScope());
    // Waits for the material. If it is unavailable, the hat still loads, but no highlight can be
    // made later.
    co_yield outline;
    if (outline->Available())
        _material = outline->Value();
    try {
        // The hat's scope holds the model's count and gives it back when it goes.
        _model = Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::Model>(
            Tech::Vexel::Assets::AssetKey(
                Tech::Vexel::Assets::Asset::GetMapping<Engine::Object>(CustomMouldKey, true)),
            &GetScope());
    } catch (const std::exception& e) {
        // A hat that cannot be found is not worn; the child still plays.
        Engine::Diagnostics::Report(Engine::Severity::Warning, "Outfits",
                                    "Cannot load the hat " + CustomMouldKey.ToString() + ": " + e.what());
    }
}

void StudentHat::PostInstantiate() {
    Physical::PostInstantiate();
    SceneNode().SetName(CustomMouldKey.Empty() ? std::string("Hat") : CustomMouldKey.ToString());
    // After a failed load the hat is just an empty, named node.
    if (_model)
        _model->Instantiate(&SceneNode());
}

// Can be called again: the previous highlight is destroyed first, so at most one is tracked.
void StudentHat::InitialiseHighlight() {
    if (auto* old = _outlineObject.Get(); old && !old->IsDestroyed())
        Engine::SceneObject::Destroy(*old);
    _outlineObject.Reset();
    if (!HasSceneNode() || !_material)
        return;
    Engine::SkinnedMeshRenderer* source = nullptr;
    // Passing true includes inactive renderers, so a hidden hat still provides its mesh; the first
    // renderer with a mesh is used.
    for (auto* renderer : SceneNode().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
        if (renderer->SharedMesh()) {
            source = renderer;
            break;
        }
    if (!source)
        return;
    auto highlight = Engine::SceneObject::Create("Hat_Highlight");
    highlight->SetParent(&SceneNode(), false);
    highlight->GetTransform().SetLocalPosition({0, 0, 0});
    highlight->GetTransform().SetLocalRotation({1, 0, 0, 0});
    highlight->GetTransform().SetLocalScale({1, 1, 1});
    highlight->SetLayer(SceneNode().Layer());
    // Sharing the mesh, bones and root bone makes the highlight follow the hat's deformation. It
    // carries the hat's own material first and the outline second.
    auto& copy = highlight->AddComponent<Engine::SkinnedMeshRenderer>();
    copy.SetSharedMesh(source->SharedMesh());
    copy.SetBones(source->Bones());
    copy.SetRootBone(source->RootBone());
    copy.SetSharedMaterials({source->SharedMaterial(), _material});
    _outlineObject = Engine::Weak<Engine::SceneObject>(highlight.Get());
}

void StudentHat::SetOutlineActive(bool active) {
    // Without a highlight, or once it has been destroyed, the call has no effect.
    if (auto* outline = _outlineObject.Get())
        outline->SetActive(active);
}

} // namespace Client::Physicals
