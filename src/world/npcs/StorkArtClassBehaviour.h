#pragma once

#include "framework/scene/Scope.h"

namespace Engine {
class SceneObject;
}
namespace Client::Physicals {
class Stork;
}

namespace Client::Activities::Drawing {

/// Holds the stork in its art teacher's role for one art class: while it lasts the stork cannot
/// be bumped into or tapped, and it remembers at which easel the stork last arrived.
class StorkArtClassBehaviour : public Tech::Vexel::Scope {
public:
    /// Made a dependant of the activity, so that the class ending ends it.
    StorkArtClassBehaviour(Physicals::Stork& stork, Tech::Vexel::Scope& activity);

    /// The easel whose teacher's place the stork last reached; none before the first.
    Engine::SceneObject* Easel() const { return _easel.Get(); }
    void SetEasel(Engine::SceneObject* easel) { _easel = Engine::Weak<Engine::SceneObject>(easel); }
    /// Walks the stork to the easel's teacher's place (its "TeacherSpot", or the easel itself),
    /// turns it the way the place faces and plants it there.
    Tech::Flow::Routine WalkToPainting(Engine::Weak<Engine::SceneObject> easel);

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override {}
    void OnConstructed() override;

private:
    Engine::Weak<Physicals::Stork> _stork;
    Engine::Weak<Tech::Vexel::Scope> _activity;
    Engine::Weak<Engine::SceneObject> _easel;
};

} // namespace Client::Activities::Drawing
