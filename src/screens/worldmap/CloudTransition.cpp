/*
 * Drives a cloud wipe by playing one of two animator clips and turns the text keys fired by those
 * clips into typed events. PostInstantiate builds the layout and then calls Listen, where each
 * kind subscribes to its own keys. From then on Enter and Exit start a clip, and the relay's
 * callbacks raise the events as the clip reaches them.
 */
#include "screens/worldmap/CloudTransition.h"

#include "animations/Screens/Common/Internals/Animations/CloudTransition.h"
#include "assets/Screens.h"
#include "layouts/CommonScreens.h"

#include "app/animation/AnimationUtility.h"
#include "app/widgets/EventRelays.h"

#include "engine/animation/Animator.h"

namespace Client::Screens::WorldMap {

using CloudStates =
    Client::Animations::Screens::Common::Internals::Animations::CloudTransition::CloudTransitionAnimations;

CloudWipe::CloudWipe(Tech::Vexel::Scope& scope) : Physical(scope) {}
// Defined here because the header only forward-declares the layout, and unique_ptr needs the
// complete type to delete it.
CloudWipe::~CloudWipe() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CloudWipe::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Common::CloudTransition);
}

void CloudWipe::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Client::Layouts::Screens::Common::CloudTransition::CloudTransitionLayout>(
        SceneNode());
    // Comes after the layout is made, since both Listen overrides dereference _layout without
    // testing it.
    Listen();
}

void CloudWipe::Enter() {
    // Before PostInstantiate there is no layout yet, and the call does nothing.
    if (auto* animator = _layout ? _layout->Animator.Get() : nullptr)
        Client::AnimationUtility::Play(*animator, CloudStates::CloudTransitionEnter, 0);
}

void CloudWipe::Exit() {
    if (auto* animator = _layout ? _layout->Animator.Get() : nullptr)
        Client::AnimationUtility::Play(*animator, CloudStates::CloudTransitionExit, 0);
}

void CloudWipe::Pause(bool pause) {
    if (auto* animator = _layout ? _layout->Animator.Get() : nullptr)
        animator->SetEnabled(!pause);
}

// Reads the animator's own enabled flag; without a layout or an animator the wipe counts as not
// paused.
bool CloudWipe::IsPaused() const {
    auto* animator = _layout ? _layout->Animator.Get() : nullptr;
    return animator && !animator->Enabled();
}

void CloudTransition::Listen() {
    auto* relay = _layout->AnimationEventTrigger.Get();
    if (!relay)
        return;
    relay->AddEventTriggerListener("Entered", [this](const std::string&) { OnEntered.Raise(); });
    relay->AddEventTriggerListener("Exited", [this](const std::string&) { OnExited.Raise(); });
}

void VarnyCloudTransition::Listen() {
    auto* relay = _layout->AnimationEventTrigger.Get();
    if (!relay)
        return;
    // Keys are matched by text, so a clip event spelled differently raises nothing here.
    relay->AddEventTriggerListener("InstantiateMap",
                                   [this](const std::string&) { OnInstantiateMap.Raise(); });
    relay->AddEventTriggerListener("DisableClouds", [this](const std::string&) { OnDisableClouds.Raise(); });
    relay->AddEventTriggerListener("LoadDestScene", [this](const std::string&) { OnLoadDestScene.Raise(); });
    relay->AddEventTriggerListener("End", [this](const std::string&) { OnEnd.Raise(); });
}

} // namespace Client::Screens::WorldMap
