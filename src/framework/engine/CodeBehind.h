#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace Tech::Vexel::UICodeBehind {

class CodeBehind;

/// Finds the interface tree that a code-behind drives: a scene-object template.
class ICodeBehindLoader {
public:
    virtual ~ICodeBehindLoader() = default;
    virtual Engine::Ref<Engine::SceneObject> LoadAsset(CodeBehind& codeBehind) = 0;
};

/// The code of one interface tree: it places a copy of its tree, restores its preferences and
/// then sets the tree up. Subclasses say what the tree is and how its preferences are kept.
class CodeBehind : public Engine::Object {
public:
    /// The placed tree; none before it is placed.
    Engine::SceneObject* Root() const { return _root.Get(); }

    virtual std::string Title() const = 0;
    virtual std::string EditorAssetPath() const = 0;
    virtual std::string RuntimeAssetKey() const = 0;
    virtual void SavePreferences() = 0;
    virtual void Update() = 0;

    /// Places a copy of the loader's tree under `parent`, then restores and sets up.
    /// A loader without a tree for this code-behind is an error and places nothing.
    void Instantiate(Engine::SceneObject& parent, ICodeBehindLoader& loader);

protected:
    virtual void RestorePreferences() = 0;
    virtual void InitializeUI() = 0;

private:
    void PostInstantiate();

    Engine::Ref<Engine::SceneObject> _root;
};

} // namespace Tech::Vexel::UICodeBehind
