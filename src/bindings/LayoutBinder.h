#pragma once

#include "engine/core/Ref.h"

#include <string_view>

namespace Engine {
class Object;
class Scene;
class SceneObject;
} // namespace Engine

namespace Client::Layouts {

/// Binds the members of one layout below one object: each path is resolved once, with the
/// engine's child-path search, and each component is found by the name its kind is registered
/// under, so that a layout needs only a declaration of the classes it names.
class LayoutBinder {
public:
    /// `layout` names the layout class in error messages; it must outlive the binder.
    LayoutBinder(Engine::SceneObject& root, std::string_view layout) : _root(root), _layout(layout) {}

    /// The object at `path` below the root (empty: the root itself). A path that names no child
    /// throws NullReferenceError, naming the layout, the member and the first missing name.
    Engine::Weak<Engine::SceneObject> Object(std::string_view path, std::string_view member) const;

    /// The first component of kind `kind` on the object at `path` itself; empty when the object
    /// has none, or when no component of that kind is registered. A missing path throws as above.
    template <class T>
    Engine::Weak<T> Component(std::string_view path, std::string_view kind, std::string_view member) const {
        return Engine::Weak<T>::FromKnownKind(Find(At(path, member), kind));
    }

    /// The first component of the named kind on `object` (the transform counts as one), or null.
    static const Engine::Object* Find(const Engine::SceneObject& object, std::string_view kind);

private:
    Engine::SceneObject& At(std::string_view path, std::string_view member) const;

    Engine::SceneObject& _root;
    std::string_view _layout;
};

/// The named roots of a scene, for a scene layout.
class SceneRoots {
public:
    SceneRoots(Engine::Scene& scene, std::string_view layout) : _scene(scene), _layout(layout) {}

    /// The first root of the scene whose name is exactly `name`; throws InvalidOperationError
    /// when there is none, as a search for the first match would.
    Engine::SceneObject& Find(std::string_view name) const;

private:
    Engine::Scene& _scene;
    std::string_view _layout;
};

} // namespace Client::Layouts
