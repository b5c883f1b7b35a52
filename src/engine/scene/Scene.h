#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

/// One scene of the running world: an ordered list of root objects.
///
/// A scene that is still being built by an asynchronous load is not loaded: its objects do
/// not wake, update or turn up in searches until the load activates it. Unloading destroys
/// its objects; the Scene object stays readable and answers IsLoaded() false.
class Scene : public Object {
public:
    const std::string& Name() const noexcept { return _name; }
    /// The address the scene was loaded from, or empty for a scene made in code.
    const std::string& Path() const noexcept { return _path; }
    bool IsLoaded() const noexcept { return _loaded; }
    /// Roots in order; destroyed objects are left out.
    std::vector<SceneObject*> RootObjects() const;
    size_t RootCount() const noexcept { return _roots.size(); }
    /// The first root of exactly that name, or null.
    SceneObject* FindRoot(std::string_view name) const;
    /// The first object, at any depth, whose persistent identifier is `id`.
    SceneObject* FindByPersistentId(std::string_view id) const;

    std::string ToString() const override { return _name; }

    /// Keeps `object` for as long as the scene lives: what loading it took hold of.
    void Keep(Ref<Object> object) { _kept.push_back(std::move(object)); }

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class TemplateReader;
    friend class TemplateCopier;
    template <class T, class... A>
    friend Ref<T> New(A&&...);
    Scene(std::string name, std::string path) : _name(std::move(name)), _path(std::move(path)) {}

    void AddRoot(Ref<SceneObject> object, int index = -1);
    Ref<SceneObject> TakeRoot(SceneObject& object);
    int RootIndex(const SceneObject& object) const;

    std::string _name;
    std::string _path;
    bool _loaded = false;
    bool _unloading = false;
    std::vector<Ref<SceneObject>> _roots;
    std::vector<Ref<Object>> _kept;
};

} // namespace Engine
