/*
 * Gives authoring tools one lazily made scope and, on its parent object, a component that keeps
 * each renderer's private material. GetMaterial goes through Behaviour to Instance, which makes
 * the scope and its keeper together, and then to GetMaterialSafe. Both live in function statics
 * that a registered reset empties, after which the next request starts afresh. RuntimeScope::Get
 * falls back to the same scope outside play mode.
 */
#include "framework/scene/EditorScope.h"

#include "framework/general/Log.h"
#include "framework/scene/Physical.h"
#include "framework/scene/RuntimeScope.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/PlayMode.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Tech::Vexel {

namespace {
struct EditorStatics {
    Engine::Ref<EditorScope> Instance;
    Engine::Weak<EditorScopeBehaviour> Behaviour;
};
EditorStatics& Statics() {
    static EditorStatics statics;
    static const bool registered =
        (Engine::StaticReset::Register("EditorScope",
                                       [] {
                                           // The scope is deleted while the static still refers to
                                           // it; dropping the reference first would leave nothing
                                           // to call Delete on.
                                           auto& s = Statics();
                                           if (s.Instance && !s.Instance->IsDeleted())
                                               s.Instance->Delete();
                                           s.Instance = nullptr;
                                           s.Behaviour = {};
                                       }),
         true);
    (void)registered;
    return statics;
}
} // namespace

Engine::Ref<Engine::Material> EditorScopeBehaviour::GetMaterialSafe(Engine::Renderer& renderer) {
    auto found =
        std::ranges::find_if(Materials, [&](const Entry& e) { return e.Renderer.Get() == &renderer; });
    // An entry whose material is empty falls through and is filled again below, so a renderer
    // never gets two entries.
    if (found != Materials.end() && found->Material)
        return found->Material;
    auto shared = renderer.SharedMaterial();
    if (!shared)
        return nullptr;
    auto copy = Engine::Clone(*shared);
    copy->SetName(shared->Name() + " (Instance)");
    auto materials = renderer.SharedMaterials();
    // Only the first slot gets the copy; the other slots go back as they were, still shared.
    materials[0] = copy;
    renderer.SetSharedMaterials(std::move(materials));
    if (found != Materials.end())
        found->Material = copy;
    else
        Materials.push_back({Engine::Weak<Engine::Renderer>(&renderer), copy});
    return copy;
}

void EditorScopeBehaviour::ForgetGoneRenderers() {
    // The order of the tests matters: the renderer must exist before it is asked anything, and
    // OwnerOrNull is tried before Owner is used. Erasing the entry drops the keeper's reference to
    // the copy.
    std::erase_if(Materials, [](const Entry& e) {
        auto* renderer = e.Renderer.Get();
        return !renderer || renderer->IsDestroyed() || !renderer->OwnerOrNull() ||
               renderer->Owner().IsDestroyed();
    });
}

void EditorScopeBehaviour::Update() { ForgetGoneRenderers(); }

void EditorScopeBehaviour::OnDestroy() { Materials.clear(); }

EditorScope::EditorScope() : Scope(false) {}
EditorScope::~EditorScope() = default;

EditorScope& EditorScope::Instance() {
    auto& statics = Statics();
    // A deleted scope can still be held by the static, so the reference alone does not show that
    // it is usable.
    if (!statics.Instance || statics.Instance->IsDeleted()) {
        statics.Instance = Engine::New<EditorScope>();
        // The editor scope's loading ends before it would make anything, so its keeper is made
        // here, once, for whoever asks for a material.
        statics.Instance->CreatePhysicals();
    }
    return *statics.Instance;
}

EditorScopeBehaviour* EditorScope::Behaviour() {
    // Called for its effect: it makes the keeper along with a new scope. If the keeper alone has
    // gone, none is made again and the result is null, which GetMaterial passes on.
    Instance();
    return Statics().Behaviour.Get();
}

Engine::Ref<Engine::Material> EditorScope::GetMaterial(Engine::Renderer& renderer) {
    auto* behaviour = Behaviour();
    return behaviour ? behaviour->GetMaterialSafe(renderer) : nullptr;
}

void EditorScope::CreatePhysicals() {
    auto& statics = Statics();
    if (statics.Behaviour.Get())
        General::Log::Error("Multiple EditorScopeBehaviours");
    auto& behaviour = GetParentSceneNode().AddComponent<EditorScopeBehaviour>();
    statics.Behaviour = Engine::Weak<EditorScopeBehaviour>(&behaviour);
}

// The co_return makes this a coroutine, one that finishes without waiting for anything.
Flow::Routine EditorScope::LoadAllContent() { co_return; }

Scope* RuntimeScope::Get() {
    // Asking outside play mode creates the editor scope if there is none yet, so that branch never
    // gives null.
    if (!Engine::PlayMode::IsPlaying())
        return &EditorScope::Instance();
    return Tech::General::Seam<RuntimeScope>::Get().Current();
}

} // namespace Tech::Vexel
