/*
 * Finds the active scope an object belongs to by climbing its parents, and falls back on a table
 * of scenes that scopes have claimed through AddScene. The table holds scopes weakly and Of prunes
 * it, so no call is needed when a scope goes.
 */
#include "framework/scene/ScopeOwnership.h"

#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/core/StaticReset.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <map>

namespace Tech::Vexel {

namespace {

std::map<const Engine::Scene*, Engine::Weak<Scope>>& Scenes() {
    static std::map<const Engine::Scene*, Engine::Weak<Scope>> scenes;
    static bool registered = [] {
        Engine::StaticReset::Register("Tech.Vexel.ScopeOwnership", [] { Scenes().clear(); });
        return true;
    }();
    (void)registered;
    return scenes;
}

bool Active(const Scope* scope) {
    const auto& active = Scope::ActiveScopes();
    return scope && !scope->IsDeleted() && std::find(active.begin(), active.end(), scope) != active.end();
}

} // namespace

Scope* ScopeOwnership::Of(const Engine::SceneObject& sceneNode) {
    const auto& active = Scope::ActiveScopes();
    // All scopes are tried at one level before the climb goes on, so the nearest owner wins: an
    // object under a wrapper of scope B, itself placed beneath scope A's parent object, gives B.
    for (const Engine::SceneObject* at = &sceneNode; at; at = at->Parent())
        for (Scope* scope : active) {
            if (scope->IsDeleted())
                continue;
            // A scope whose object went with its scene (a 2D game being taken down) owns only
            // its wrappers' objects.
            if (scope->FindParentSceneNode() == at)
                return scope;
            for (const auto& physical : scope->Physicals())
                if (physical->MatchesSceneNode(*at))
                    return scope;
        }
    auto& scenes = Scenes();
    // Keys are bare scene addresses, which a later scene could reuse, so entries of gone scopes
    // are dropped before the look-up.
    std::erase_if(scenes, [](const auto& entry) { return !entry.second.Get() || entry.second->IsDeleted(); });
    if (auto* scene = sceneNode.GetScene())
        if (auto found = scenes.find(scene); found != scenes.end() && Active(found->second.Get()))
            return found->second.Get();
    return nullptr;
}

void ScopeOwnership::AddScene(Scope& scope, const Engine::Scene& scene) {
    Scenes()[&scene] = Engine::Weak<Scope>(&scope);
}

} // namespace Tech::Vexel
