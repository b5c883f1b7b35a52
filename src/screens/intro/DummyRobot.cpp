/*
 * Builds a standing robot character whose face screen is a separate world canvas hung on its head
 * bone. The work is split in two: the load routine creates and loads the canvas after the base
 * character, and the step after instantiation, which needs that load finished, attaches it and
 * writes its prompt.
 */
#include "screens/intro/DummyRobot.h"

#include "world/npcs/RobotWorldCanvas.h"

#include "assets/World.h"
#include "layouts/WorldPhysicals.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIText.h"

namespace Client::Intro {

using Tech::Vexel::Assets::AssetKey;

DummyRobot::DummyRobot(Tech::Vexel::Scope& scope, bool disableNavMesh)
    : CloneableWrapper(AssetKey(Client::Assets::World::Physicals::Actors::Robot), scope, disableNavMesh) {}
DummyRobot::DummyRobot(const DummyRobot& other) = default;
DummyRobot::~DummyRobot() = default;

Tech::Flow::Routine DummyRobot::LoadInternal() {
    co_yield Physicals::DummyNPC::LoadInternal();
    // The screen is loaded in the robot's own scope, so it goes with it.
    _robotWorldCanvas = Engine::New<Physicals::RobotWorldCanvas>(GetScope());
    co_yield _robotWorldCanvas->Load();
}

void DummyRobot::PostInstantiate() {
    Physicals::DummyNPC::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    auto* head = _layout->HeadBoneTransform.Get();
    if (!head)
        throw Engine::InvalidOperationError(ToString() + " has no head to carry its screen");
    // LoadInternal must have run to its end before this point; a robot without a loaded screen is
    // refused with an error, not shown blank.
    if (!_robotWorldCanvas || !_robotWorldCanvas->IsLoaded())
        throw Engine::InvalidOperationError(ToString() + " stands without its screen loaded");
    _robotWorldCanvas->Instantiate();
    _robotWorldCanvas->SetParent(head->Owner(), false);
    if (auto* canvas = _robotWorldCanvas->GetLayout(); canvas && canvas->PromptText)
        canvas->PromptText->SetText(PromptText);
}

} // namespace Client::Intro
