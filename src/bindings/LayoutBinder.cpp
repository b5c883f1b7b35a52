/*
 * Resolves the paths, component kinds and root names that a layout declares into live objects, and
 * turns a failed object or root lookup into an exception that says what was missing.
 * `LayoutBinder` sends its path lookups through `At`, so objects and components fail in the same
 * way.
 */
#include "bindings/LayoutBinder.h"

#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <string>

namespace Client::Layouts {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

} // namespace

Engine::SceneObject& LayoutBinder::At(std::string_view path, std::string_view member) const {
    if (Engine::SceneObject* found = _root.Find(path))
        return *found;
    // Walk the path again to name the first link that is missing.
    Engine::SceneObject* at = &_root;
    // For "A/B/C" with B missing, the first round steps to A and the second throws that A has no
    // child B. Each round drops one name and the last one always throws, so the loop ends.
    std::string_view rest = path;
    while (true) {
        size_t slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        Engine::SceneObject* next = at->Find(name);
        if (!next || slash == std::string_view::npos) {
            throw Engine::NullReferenceError(
                std::string(_layout) + "." + std::string(member) + ": no object " + Quoted(path) + " below " +
                Quoted(_root.Name()) + " (" + Quoted(at->Name()) + " has no child " + Quoted(name) + ")");
        }
        at = next;
        rest = rest.substr(slash + 1);
    }
}

Engine::Weak<Engine::SceneObject> LayoutBinder::Object(std::string_view path, std::string_view member) const {
    return Engine::Weak<Engine::SceneObject>(&At(path, member));
}

const Engine::Object* LayoutBinder::Find(const Engine::SceneObject& object, std::string_view kind) {
    if (Engine::ComponentTypes::Matches(kind, object.GetTransform()))
        return &object.GetTransform();
    // Components already destroyed but still listed are passed over, so a layout does not bind to
    // one.
    for (const auto& component : object.Components())
        if (!component->IsDestroyed() && Engine::ComponentTypes::Matches(kind, *component))
            return component.Get();
    return nullptr;
}

Engine::SceneObject& SceneRoots::Find(std::string_view name) const {
    if (Engine::SceneObject* root = _scene.FindRoot(name))
        return *root;
    throw Engine::InvalidOperationError(std::string(_layout) + ": the scene " + Quoted(_scene.Name()) +
                                        " has no root named " + Quoted(name));
}

} // namespace Client::Layouts
