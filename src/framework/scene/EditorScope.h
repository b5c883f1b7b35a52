#pragma once

#include "framework/scene/Scope.h"

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Renderer;
} // namespace Engine

namespace Tech::Vexel {

/// Renderers' own copies of their materials, made for authoring tools so that a tool's tint
/// touches no shared material. A copy goes once its renderer does, and all go with the component.
class EditorScopeBehaviour : public Engine::Cloneable<EditorScopeBehaviour, Engine::Component> {
public:
    EditorScopeBehaviour() = default;
    /// A copy of the component holds no copies of materials: they belong to the first.
    EditorScopeBehaviour(const EditorScopeBehaviour&) : Cloneable() {}

    /// The renderer's own material: a copy of its shared material, made on first use and set on
    /// the renderer. Null when the renderer has no material.
    Engine::Ref<Engine::Material> GetMaterialSafe(Engine::Renderer& renderer);
    size_t MaterialCount() const noexcept { return Materials.size(); }

    struct Entry {
        Engine::Weak<Engine::Renderer> Renderer;
        Engine::Ref<Engine::Material> Material;
    };
    /// The copies by renderer, in the order they were made.
    std::vector<Entry> Materials;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ForgetGoneRenderers();
};

/// The scope that authoring tools load into and own things by while the game is not playing.
/// There is one; it is never active, and shows no loading icon.
class EditorScope : public Scope {
public:
    /// The one editor scope, made on first use with its material keeper.
    static EditorScope& Instance();
    /// The renderer's own material, kept by the editor scope.
    static Engine::Ref<Engine::Material> GetMaterial(Engine::Renderer& renderer);
    static EditorScopeBehaviour* Behaviour();
    ~EditorScope() override;

protected:
    EditorScope();
    bool ShouldShowLoadingIcon() const override { return false; }
    /// Puts the material keeper on the parent object; a second keeper is an error.
    void CreatePhysicals() override;
    /// Ends at once: the editor scope has nothing to load.
    Flow::Routine LoadAllContent() override;

    template <class T, class... A>
    friend Engine::Ref<T> Engine::New(A&&...);
};

} // namespace Tech::Vexel
