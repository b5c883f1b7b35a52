#include "world/launchers/ActivityLauncherPhysical.h"

#include "world/launchers/ActivityLauncherSequence.h"

#include "world/areas/AreaManager.h"

#include "screens/common/YesNoPrompt.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"

#include "app/config/PlatformConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/services/Overlay.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Flow.h"

#include "engine/scene/SceneObject.h"

#include <map>
#include <utility>

namespace Client::Physicals {

using Screens::Common::YesNoPrompt;

namespace {

/// An offer that ends with its launcher gone (its area was left while it asked) gives the world
/// back the overlay it hid, unless a game has the screen by then: that game's end gives it back.
void GiveBackOverlay(std::optional<OverlayMode> before) {
    if (!before || Overlay::Get().Mode() != OverlayMode::Hidden)
        return;
    if (Activities::ActivityManager::IsInitialised() && Activities::ActivityManager::Instance().Current)
        return;
    Overlay::Get().SetMode(*before, {.Force = true, .KeepGameButtons = false});
}

} // namespace

ActivityLauncherPhysical::ActivityLauncherPhysical(Tech::Vexel::Scope& scope, Engine::Ref<LauncherData> data)
    : CloneableWrapper(scope), ActivityLauncherRuntimeObject(std::move(data)) {}

ActivityLauncherPhysical::ActivityLauncherPhysical(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope,
                                                   Engine::Ref<LauncherData> data)
    : CloneableWrapper(sceneNode, scope, true), ActivityLauncherRuntimeObject(std::move(data)) {}

Engine::Ref<ActivityLauncherPhysical> ActivityLauncherPhysical::Create(
    Tech::Vexel::Scope& scope, Engine::Ref<LauncherData> data, Engine::Ref<Configuration> configuration,
    Engine::Ref<Activities::ActivityData> activityData,
    Engine::Ref<Activities::ActivityVariationExecutor> executor, Engine::Ref<Registrar> registrar) {
    Engine::Ref<ActivityLauncherPhysical> launcher;
    if (auto* bound = data->PlayableDirectorReference.Resolve())
        launcher = Engine::New<ActivityLauncherPhysical>(*bound, scope, data);
    else
        launcher = Engine::New<ActivityLauncherPhysical>(scope, data);
    launcher->ActivityConfig = std::move(configuration);
    launcher->_activityData = std::move(activityData);
    launcher->ActivityVariationExecutor = std::move(executor);
    launcher->_learningElementTracker = std::move(registrar);
    return launcher;
}

Engine::Event<Activities::ActivitySequence&>& ActivityLauncherPhysical::ActivityLaunched() {
    static Engine::Event<Activities::ActivitySequence&> event;
    return event;
}

std::optional<Tech::Vexel::Assets::AssetKey> ActivityLauncherPhysical::MouldKey() const {
    if (!ActivityLauncherRuntimeObject || ActivityLauncherRuntimeObject->RepresentativeObjectAssetKey.empty())
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(ActivityLauncherRuntimeObject->RepresentativeObjectAssetKey);
}

void ActivityLauncherPhysical::PostInstantiate() {
    Interactable::PostInstantiate();
    SetPosition(ActivityLauncherRuntimeObject->Position());
    SetRotation(ActivityLauncherRuntimeObject->Rotation());
    SetLocalScale(ActivityLauncherRuntimeObject->LocalScale());
    if (auto* areas = Areas::AreaManager::Instance())
        areas->AreaExited.Add(this, &ActivityLauncherPhysical::OnAreaExited);
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (auto* areas = Areas::AreaManager::Instance())
            areas->AreaExited.RemoveAll(this);
    });
}

void ActivityLauncherPhysical::OnAreaExited(Areas::Area&) {
    // An offer does not outlive the area it was made in: leaving answers it no and gives the
    // world its overlay back. Left open, it would wait unseen behind the next area, with the
    // overlay and its map hidden and every other launcher refused.
    auto* prompt = YesNoPrompt::Current();
    if (!prompt)
        return;
    const bool ours =
        _offer.Get() == prompt || (Sequence && ActivityLauncherSequence::Current() == Sequence.Get());
    if (ours)
        prompt->Delete();
}

glm::vec3 ActivityLauncherPhysical::InteractionPoint() const {
    return ActivityLauncherRuntimeObject->UseInteractionPoint
               ? ActivityLauncherRuntimeObject->InteractionPoint
               : Position();
}

float ActivityLauncherPhysical::InteractRange() const {
    return ActivityLauncherRuntimeObject->UseInteractionPoint ? 0.0f : Interactable::InteractRange();
}

void ActivityLauncherPhysical::RestoreCommonUI() const {
    if (_displayModeBeforeOffer)
        Overlay::Get().SetMode(*_displayModeBeforeOffer, {.Force = true, .KeepGameButtons = false});
}

void ActivityLauncherPhysical::Interact(Actor& actor) {
    Interactable::Interact(actor);
    // One offer at a time across the world.
    if (YesNoPrompt::IsOpen() || ActivityLauncherSequence::Current())
        return;
    // An activity that listens needs the microphone: where the platform asks for it and it is
    // not granted, the platform is asked (and the need explained) instead, and the child taps the
    // launcher again once it is granted. A platform that does not ask has no permission to
    // wait for: without a microphone the game itself goes on without one.
    const auto& platform = Config::WrenfoldApp::Platform;
    if (ActivityConfig->RequiresMicrophone() && platform &&
        platform->Factory().GetDevicePermissions()->PlatformRequiresMicrophonePermission() &&
        !platform->Factory().GetDevicePermissions()->HasMicrophonePermission()) {
        auto request = Engine::New<Tech::Flow::Coroutine>(
            [] { return Config::MicrophonePermissions::RequestPermission(false, true); }, std::string(),
            true);
        // The child is free again once the request and its explanation are over, to tap again.
        if (request->IsDeleted())
            EndInteraction();
        else
            request->Deleted.Add(
                [self = Engine::Weak<ActivityLauncherPhysical>(this)](Tech::Flow::Transient&) {
                    if (auto* launcher = self.Get(); launcher && !launcher->IsDeleted())
                        launcher->EndInteraction();
                });
        return;
    }
    _displayModeBeforeOffer = Overlay::Get().Mode();
    Overlay::Get().SetMode(OverlayMode::Hidden, {.Force = true, .KeepGameButtons = false});
    const std::optional<OverlayMode> before = _displayModeBeforeOffer;
    Engine::Weak<ActivityLauncherPhysical> self(this);
    const auto& director = ActivityLauncherRuntimeObject->PlayableDirectorReference;
    if (director.IsSet()) {
        auto* timeline = director.Resolve();
        Sequence = ActivityLauncherSequence::Create(
            *this, timeline,
            [self] {
                if (auto launcher = self.Lock(); launcher && !launcher->IsDeleted())
                    launcher->StartActivity();
            },
            [self] {
                if (auto launcher = self.Lock())
                    launcher->RestoreCommonUI();
            });
        Sequence->Deleted.Add(this, [self, before](Tech::Flow::Transient&) {
            if (auto launcher = self.Lock()) {
                launcher->Sequence = nullptr;
                launcher->EndInteraction();
                if (!launcher->IsDeleted())
                    return;
            }
            GiveBackOverlay(before);
        });
        return;
    }
    if (!ActivityLauncherRuntimeObject->UseYesNoPrompt) {
        StartActivity();
        return;
    }
    auto [prompt, future] = YesNoPrompt::CreateFuture(GetScope(), std::nullopt, true);
    prompt->SnapButtonGroupToTheBottom();
    _offer = Engine::Weak<YesNoPrompt>(prompt.Get());
    Engine::Weak<Tech::Flow::Future<bool>> answer(future.Get());
    future->Deleted.Add(this, [self, answer, before](Tech::Flow::Transient&) {
        auto launcher = self.Lock();
        if (!launcher) {
            GiveBackOverlay(before);
            return;
        }
        launcher->EndInteraction();
        auto f = answer.Lock();
        if (f && f->Available() && f->Value() && !launcher->IsDeleted())
            launcher->StartActivity();
        else
            launcher->RestoreCommonUI();
    });
}

namespace {
struct Launching {
    /// The object of the run being made: a run makes its game while it is constructed.
    Engine::Weak<Engine::SceneObject> Pending;
    std::map<const Activities::ActivitySequence*, Engine::Weak<Engine::SceneObject>> Runs;
};
Launching& TheLaunching() {
    static Launching launching;
    return launching;
}
} // namespace

Engine::SceneObject*
ActivityLauncherPhysical::LaunchingSceneNode(const Activities::ActivitySequence& sequence) {
    auto& launching = TheLaunching();
    auto found = launching.Runs.find(&sequence);
    return found != launching.Runs.end() ? found->second.Get() : launching.Pending.Get();
}

Engine::Ref<Activities::ActivitySequence>
ActivityLauncherPhysical::LaunchFrom(Engine::SceneObject& sceneNode,
                                     const std::function<Engine::Ref<Activities::ActivitySequence>()>& make) {
    auto& launching = TheLaunching();
    launching.Pending = Engine::Weak<Engine::SceneObject>(&sceneNode);
    Engine::Ref<Activities::ActivitySequence> sequence;
    try {
        sequence = make();
    } catch (...) {
        launching.Pending = {};
        throw;
    }
    launching.Pending = {};
    if (sequence && !sequence->IsDeleted()) {
        // A restart makes the game again: the object stays the run's until the run is over.
        launching.Runs[sequence.Get()] = Engine::Weak<Engine::SceneObject>(&sceneNode);
        const Activities::ActivitySequence* key = sequence.Get();
        sequence->Deleted.Add([key](Tech::Flow::Transient&) { TheLaunching().Runs.erase(key); });
    }
    return sequence;
}

void ActivityLauncherPhysical::StartActivity() {
    // A yes to an offer that stayed open while another run began starts nothing: two runs would
    // share the screen stack, and the first would never be taken down. The running game keeps
    // the overlay as it has it.
    if (Activities::ActivityManager::IsInitialised() && Activities::ActivityManager::Instance().Current)
        return;
    auto make = [this] {
        return Engine::New<Activities::ActivitySequence>(ActivityConfig, _activityData,
                                                         ActivityVariationExecutor, _learningElementTracker);
    };
    auto sequence = HasSceneNode() ? LaunchFrom(SceneNode(), make) : make();
    // The child comes back from the activity's own place to where they stood when they said yes.
    sequence->LauncherPlayerTransform =
        std::exchange(ActivityLauncherSequence::LastConfirmedPlayerTransform(), {});
    ActivityLaunched().Raise(*sequence);
    sequence->StartWhenReady();
}

} // namespace Client::Physicals
