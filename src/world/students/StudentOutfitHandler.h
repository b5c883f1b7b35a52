#pragma once

#include "avatar/StudentData.h"

#include "framework/flow/Flow.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>

namespace Engine {
class SceneObject;
}
namespace Tech::Vexel {
class PhysicalGeneric;
class Scope;
} // namespace Tech::Vexel
namespace Client::Layouts::World::Physicals::Actors::Kid {
class KidLayout;
}
namespace Client::Character {
class StudentCustomizer;
}
namespace Client::Batching {
class SkinnedMeshCombiner;
}

namespace Client::Physicals {

class StudentHat;
class StudentOutfitSpecifier;

/// Dresses a kid model that already stands in a loaded scene (the children of a song, say): a
/// look from the model's outfit files, or a random one, put on with the body drawn as one mesh.
class StudentOutfitHandler : public Engine::Object {
public:
    using KidLayout = Layouts::World::Physicals::Actors::Kid::KidLayout;

    /// A look drawn from one of the specifier's files.
    static Engine::Ref<StudentOutfitHandler> Create(Tech::Vexel::Scope& scope,
                                                    StudentOutfitSpecifier& specifier, int layer);
    /// The specifier's look when the object has one, else a random child, hat or not.
    static Engine::Ref<StudentOutfitHandler> Create(Tech::Vexel::Scope& scope,
                                                    Engine::SceneObject& sceneObject, int layer);

    StudentOutfitHandler(Tech::Vexel::Scope& scope, Engine::SceneObject& sceneObject, StudentData look,
                         int layer);
    ~StudentOutfitHandler() override;

    /// Null until dressed.
    KidLayout* StudentLayout() const { return _layout.get(); }
    Tech::Vexel::PhysicalGeneric* StudentPhysical() const { return _physical.Get(); }
    /// Ends once the model wears its look; wait on it before showing the model.
    const Engine::Ref<Tech::Flow::Coroutine>& Loading() const { return _loading; }
    const StudentData& Look() const { return *_look; }
    /// Puts on the parts of `costume` that `parts` names, over the look worn; nothing before
    /// the model is dressed.
    void Wear(const StudentData& costume, StudentData::KidOutfitData parts);
    Batching::SkinnedMeshCombiner* MeshCombiner() const { return _combiner.get(); }

private:
    Tech::Flow::Routine LoadInternal(Engine::Ref<Tech::Vexel::Scope> scope,
                                     Engine::Weak<Engine::SceneObject> object, int layer);

    std::shared_ptr<StudentData> _look;
    std::unique_ptr<KidLayout> _layout;
    std::unique_ptr<Character::StudentCustomizer> _customizer;
    std::unique_ptr<Batching::SkinnedMeshCombiner> _combiner;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _physical;
    Engine::Ref<StudentHat> _hat;
    Engine::Ref<Tech::Flow::Coroutine> _loading;
    int _layer = 0;
};

} // namespace Client::Physicals
