#pragma once

#include "world/npcs/AnimalActor.h"

#include <functional>
#include <memory>

namespace Client::Layouts::World::Physicals::Actors {
namespace Bat {
class BatLayout;
}
namespace Bulldog {
class BulldogLayout;
}
namespace Mole {
class MoleLayout;
}
namespace Monkey {
class MonkeyLayout;
}
namespace Otter {
class OtterLayout;
}
namespace Robot {
class RobotLayout;
}
namespace Squirrel {
class SquirrelLayout;
}
namespace Stork {
class StorkLayout;
}
} // namespace Client::Layouts::World::Physicals::Actors

namespace Client::Activities::RobotTalk {
class RobotBody;
class RobotDisplay;
} // namespace Client::Activities::RobotTalk
namespace Client::Activities::Drawing {
class StorkArtClassBehaviour;
}

namespace Client::Physicals {

class RobotWorldCanvas;

/// Bart the bat, who flies by the observatory.
class Bat : public Tech::Vexel::CloneableWrapper<Bat, AnimalActor> {
public:
    explicit Bat(Tech::Vexel::Scope& scope);
    Bat(const Bat& other);
    ~Bat() override;
    std::string RealName() const override { return "Bart"; }
    bool CanInteract() const override { return true; }
    const Animation* GetDialogueAcceptAnimation() const override;
    Engine::Transform& PropBone() const override;
    Engine::Transform& PropBone2() const override;

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Actors::Bat::BatLayout> _layout;
};

/// Bud the bulldog, the chef of the kitchen.
class Bulldog : public Tech::Vexel::CloneableWrapper<Bulldog, AnimalActor> {
public:
    explicit Bulldog(Tech::Vexel::Scope& scope);
    Bulldog(const Bulldog& other);
    ~Bulldog() override;
    std::string RealName() const override { return "Bud"; }
    bool CanInteract() const override { return true; }
    Engine::Transform& PropBone() const override;
    /// Its hands, for the props of its cooking.
    Layouts::World::Physicals::Actors::Bulldog::BulldogLayout* Layout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Actors::Bulldog::BulldogLayout> _layout;
};

/// Milton the mole, the gardener, who pops out of the ground when the child comes near.
class Mole : public Tech::Vexel::CloneableWrapper<Mole, AnimalActor> {
public:
    explicit Mole(Tech::Vexel::Scope& scope);
    Mole(const Mole& other);
    ~Mole() override;
    std::string RealName() const override { return "Milton"; }
    bool CanInteract() const override { return true; }
    float SoundRange() const override { return 8.0f; }
    /// One of its two ways of talking, drawn anew on every call.
    const Animation* GetDialogueTalkAnimation() const override;
    const Animation* GetDialogueEndAnimation() const override;
    Engine::Transform& PropBone() const override;

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Actors::Mole::MoleLayout> _layout;
};

/// The monkey presenter; no name tag, and a boy's or girl's body to match the child.
class Monkey : public Tech::Vexel::CloneableWrapper<Monkey, AnimalActor> {
public:
    explicit Monkey(Tech::Vexel::Scope& scope);
    Monkey(const Monkey& other);
    ~Monkey() override;
    std::string RealName() const override { return "Empire"; }
    bool UseNameTag() const override { return false; }
    Engine::Transform& PropBone() const override;
    /// Whether the child's avatar is a boy; supplied by the avatar's owner.
    static std::function<bool()>& PlayerIsBoy();
    static bool IsBoy();
    void SetGender(bool boy);
    void SetLightProbesInfluence(bool on);
    void SetLightProbesInfluence(float value);

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Actors::Monkey::MonkeyLayout> _layout;
};

/// Olly the otter, the teacher of the fishing hole.
class Otter : public Tech::Vexel::CloneableWrapper<Otter, AnimalActor> {
public:
    explicit Otter(Tech::Vexel::Scope& scope);
    Otter(const Otter& other);
    ~Otter() override;
    std::string RealName() const override { return "Olly"; }
    bool CanInteract() const override { return true; }
    bool ForceUseDynamicCamera() const override { return true; }
    const Animation* GetDialogueTalkAnimation() const override;
    Engine::Transform& PropBone() const override;
    Engine::Transform& PropBone2() const override;
    /// Where special fish are sent: its head.
    glm::vec3 MouthPosition() const;

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Actors::Otter::OtterLayout> _layout;
};

/// Rusty the robot of the robot station.
class Robot : public Tech::Vexel::CloneableWrapper<Robot, AnimalActor> {
public:
    explicit Robot(Tech::Vexel::Scope& scope);
    Robot(const Robot& other);
    ~Robot() override;
    std::string RealName() const override { return "Rusty"; }
    bool CanInteract() const override { return true; }
    float SoundRange() const override { return 6.0f; }
    bool ForceUseDynamicCamera() const override { return true; }
    Engine::Transform& PropBone() const override;
    Engine::Transform& PropBone2() const override;
    Layouts::World::Physicals::Actors::Robot::RobotLayout* RobotLayout() const { return _layout.get(); }

    /// The face state, the body state and the screen; clones share their master's.
    std::shared_ptr<Activities::RobotTalk::RobotDisplay> Display;
    std::shared_ptr<Activities::RobotTalk::RobotBody> Body;
    Engine::Ref<RobotWorldCanvas> WorldCanvas;

    /// Shows or hides the speaking game's display on the screen.
    void SetActivityDisplayEnabled(bool enable);

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Actors::Robot::RobotLayout> _layout;
};

/// Sally the squirrel, who offers the games of the hub.
class Squirrel : public Tech::Vexel::CloneableWrapper<Squirrel, AnimalActor> {
public:
    explicit Squirrel(Tech::Vexel::Scope& scope);
    Squirrel(const Squirrel& other);
    ~Squirrel() override;
    std::string RealName() const override { return "Sally"; }
    /// A tap counts only while no more than one screen is up.
    void Interact(Actor& actor) override;
    void SetTexture(const Engine::Ref<Engine::Texture>& texture) override;
    const Animation* GetDialogueTalkAnimation() const override;
    Engine::Transform& PropBone() const override;

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Actors::Squirrel::SquirrelLayout> _layout;
};

/// Stella the stork, the art teacher of the formal garden; she sits while she waits.
class Stork : public Tech::Vexel::CloneableWrapper<Stork, AnimalActor> {
public:
    explicit Stork(Tech::Vexel::Scope& scope);
    Stork(const Stork& other);
    ~Stork() override;
    std::string RealName() const override { return "Stella"; }
    bool CanInteract() const override { return _canInteract; }
    const Animation* GetDialogueTalkAnimation() const override;
    /// Sits down, then rests.
    const Animation* GetDialogueEndAnimation() const override;
    Engine::Transform& PropBone() const override;
    Engine::Transform& PropBone2() const override;

    bool IsSuspended = false;

    void SetActive(bool active) override;
    void SetSitting(bool isSitting);
    void Suspend() override;
    void Resume() override;
    using AnimalActor::Suspend;
    /// Back on her garden spot, seated, at rest.
    void MoveToDefaultLocation();
    /// The art class's hold on the stork, from its start to its end; none outside it.
    Engine::Ref<Activities::Drawing::StorkArtClassBehaviour> ArtClassBehaviour;
    void StartArtClassActivity(Tech::Vexel::Scope& activity);
    void EndArtClassActivity();
    /// Stands up, jumps off her box and walks out of the scene while the art chest opens.
    Tech::Flow::Routine JumpOffBox(Engine::Ref<Tech::Vexel::Scope> scope);
    Tech::Flow::Routine MoveStorkForwards(Engine::Ref<Tech::Vexel::Scope> scope);
    /// Opens the art chest of the class in the activity's scope; none until the art class
    /// registers one, and then the jump waits for nothing.
    static std::function<Engine::Ref<Tech::Flow::Transient>(Tech::Vexel::Scope&)>& ArtChestOpener();
    void StopViewingPaintings();
    void DisableCollision();
    void EnableCollision();

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layouts::World::Physicals::Actors::Stork::StorkLayout> _layout;
    bool _canInteract = true;
};

} // namespace Client::Physicals
