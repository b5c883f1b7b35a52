#pragma once

#include "world/actors/Actor.h"
#include "world/data/ActorNames.h"

#include "avatar/StudentCustomizer.h"
#include "avatar/StudentData.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {
class SkinnedMeshRenderer;
}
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

class StudentMouth;

/// A child figure built on the one kid model: the avatar, a classmate, a crowd student or a
/// figure of an activity. It wears a look (`Data`), which its customiser shows on the model.
class Student : public Tech::Vexel::CloneableWrapper<Student, Actor> {
public:
    using KidLayout = Layouts::World::Physicals::Actors::Kid::KidLayout;

    Student(Tech::Vexel::Scope& scope, Stories::ActorNames actorName);
    Student(const Student& other);
    ~Student() override;

    /// Null until instantiated.
    KidLayout* Layout() const { return _layout.get(); }
    Character::StudentCustomizer* Customizer() const { return _customizer.get(); }
    /// The look; clones share their master's until someone gives them another.
    std::shared_ptr<StudentData> Data;
    Stories::ActorNames StudentName;

    /// Shows every part of the look on the model; a figure drawn as one combined mesh takes the
    /// combination apart for the change and merges again after it.
    void ApplyOutfits();
    /// Null unless the figure is drawn as one combined mesh.
    Batching::SkinnedMeshCombiner* MeshCombiner() const { return _meshCombiner.get(); }
    Engine::Transform& PropBone() const override;
    Engine::Transform& PropBone2() const override;
    const Animation* GetDialogueTalkAnimation() const override;

    /// Turns about the vertical axis to face the point.
    void LookAt(glm::vec3 point, bool tweened);
    /// Turns on the spot to the rotation's yaw: at once when not tweened or within 5 degrees,
    /// else with the turning animation over TurnDuration. Ends when the turn does.
    Engine::Ref<Tech::Flow::Transient> LookAt(glm::quat rotation, bool tweened,
                                              std::function<void()> completion);
    /// The signed yaw difference a − b in (−180, 180].
    static float YawDifference(float a, float b);

    /// Binds skinned meshes brought in from another model (a garment of a shop, say) to this
    /// figure's skeleton, bone by bone name (of two namesakes the later in hierarchy order; a
    /// bone without one stays empty), and destroys the other model's bones under `oldBonesParent`.
    void RemapBonesOntoStudent(const std::vector<Engine::SkinnedMeshRenderer*>& meshes,
                               Engine::SceneObject& oldBonesParent);

    /// The mouth that follows the talking clips, once the model stands.
    StudentMouth* Mouth() const { return _mouth.get(); }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;
    void OnConstructed() override;

private:
    void Unbind();

    std::unique_ptr<KidLayout> _layout;
    std::unique_ptr<Character::StudentCustomizer> _customizer;
    std::shared_ptr<StudentMouth> _mouth;
    Engine::Ref<Tech::Flow::Transient> _turn;

protected:
    /// Each figure builds its own when it is instantiated; copies start without one.
    std::shared_ptr<Batching::SkinnedMeshCombiner> _meshCombiner;
};

/// A crowd student: dressed from the outfit catalogue, never answers taps, can be hidden
/// while an activity runs.
class StudentBot : public Tech::Vexel::CloneableWrapper<StudentBot, Student> {
public:
    explicit StudentBot(Tech::Vexel::Scope& scope,
                        std::optional<Stories::ActorNames> actorName = std::nullopt,
                        std::optional<Orvane::Wrenfold::Shared::Gender> gender = std::nullopt);

    bool HideOnActivityStart = true;

    bool CanInteract() const override { return false; }
    void Present(bool present);

protected:
    /// Builds the combination of its body and garments, the mouth kept apart so it can talk.
    void PostInstantiate() override;
};

/// A bot that stands for a named character or a classmate; re-skinned to another before it
/// is cloned.
class StudentNamed : public Tech::Vexel::CloneableWrapper<StudentNamed, StudentBot> {
public:
    StudentNamed(Tech::Vexel::Scope& scope, Stories::ActorNames actorName);

    float InteractRange() const override { return 1.0f; }
    Areas::AreaNames Area() const { return Data ? Data->Area : Areas::AreaNames::Undefined; }

    /// Becomes that character, wearing the look object itself (the catalogue's when none) and
    /// showing the portrait given (a sprite) in dialogues.
    void ChangeTo(Stories::ActorNames actorName, Engine::Ref<Engine::Object> icon,
                  std::shared_ptr<StudentData> look);
    void ChangeTo(Stories::ActorNames actorName, std::shared_ptr<StudentData> look);
    void SetCustomDialogueAnimations(const Animation* talk, const Animation* end);
    const Animation* GetDialogueTalkAnimation() const override;
    const Animation* GetDialogueEndAnimation() const override;

protected:
    void PostInstantiate() override;

private:
    const Animation* _customDialogueAnimation = nullptr;
    const Animation* _customEndDialogueAnimation = nullptr;
};

} // namespace Client::Physicals
