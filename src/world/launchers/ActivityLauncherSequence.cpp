/*
 * Runs one launcher's offer as a coroutine: preload the timeline's sounds, play it, ask, stop it,
 * then call one of the two actions. Create registers the sequence in a shared slot, which the
 * launcher reads through Current to refuse a second offer. A yes also leaves the player's
 * placement in a static value for the launcher to pick up when it starts the activity.
 */
#include "world/launchers/ActivityLauncherSequence.h"

#include "world/launchers/ActivityLauncherPhysical.h"
#include "world/player/Player.h"
#include "world/timeline/TimelineExtensions.h"

#include "screens/common/YesNoPrompt.h"

#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Client::Physicals {

using Screens::Common::YesNoPrompt;

namespace {

// Weak, so the slot never keeps a finished sequence alive.
Engine::Weak<ActivityLauncherSequence>& CurrentSlot() {
    static Engine::Weak<ActivityLauncherSequence> current;
    return current;
}

} // namespace

ActivityLauncherSequence::ActivityLauncherSequence(ActivityLauncherPhysical& launcher,
                                                   Engine::SceneObject* timelineObject, Action onConfirm,
                                                   Action onCancel)
    : Transient("ActivityLauncherSequence"), _launcher(&launcher), _timelineObject(timelineObject),
      _onConfirm(std::move(onConfirm)), _onCancel(std::move(onCancel)) {}

ActivityLauncherSequence* ActivityLauncherSequence::Current() {
    auto* current = CurrentSlot().Get();
    // A sequence can be deleted while something still references it, so the deleted state is
    // tested as well as null.
    return current && !current->IsDeleted() ? current : nullptr;
}

std::optional<Tech::Vexel::GeTransform>& ActivityLauncherSequence::LastConfirmedPlayerTransform() {
    static std::optional<Tech::Vexel::GeTransform> placement;
    return placement;
}

Engine::Ref<ActivityLauncherSequence> ActivityLauncherSequence::Create(ActivityLauncherPhysical& launcher,
                                                                       Engine::SceneObject* timelineObject,
                                                                       Action onConfirm, Action onCancel) {
    auto sequence = Engine::New<ActivityLauncherSequence>(launcher, timelineObject, std::move(onConfirm),
                                                          std::move(onCancel));
    // It ends with its launcher's area at the latest.
    sequence->DependsOn(&launcher);
    CurrentSlot() = Engine::Weak<ActivityLauncherSequence>(sequence.Get());
    // Recorded before Run is started, so it is the placement at the tap and not at the answer.
    if (auto* player = Player::Current(); player && player->HasSceneNode())
        sequence->OriginalPlayerTransform = Tech::Vexel::GeTransform(player->Position(), player->Rotation());
    sequence->NewCoroutine(&ActivityLauncherSequence::Run, sequence.Get());
    return sequence;
}

Tech::Flow::Routine ActivityLauncherSequence::Run() {
    if (auto object = _timelineObject.Lock())
        if (auto* director = object->GetComponent<Engine::PlayableDirector>()) {
            // Its sounds are loaded first, so that they start on time.
            co_yield Client::Timeline::TimelineExtensions::PreLoadFmodEvents(
                Engine::Weak<Engine::PlayableDirector>(director), Engine::Weak<Tech::Flow::Transient>(this));
            // Looked up again because the component may have gone while the coroutine waited for
            // the sounds.
            if (auto* still = object->GetComponent<Engine::PlayableDirector>())
                still->Play();
        }
    auto prompt = YesNoPrompt::Create(std::nullopt, true);
    prompt->SnapButtonGroupToTheBottom();
    prompt->DependsOn(this);
    // Only a confirmation sets the flag. A prompt that ends in another way, such as the launcher
    // deleting it when the area is left, counts as a no.
    prompt->Confirmed.Add(this, [this] { _confirmed = true; });
    co_yield Engine::Ref<Tech::Flow::Transient>(prompt);
    if (auto object = _timelineObject.Lock())
        if (auto* director = object->GetComponent<Engine::PlayableDirector>())
            director->Stop();
    // Freed before the actions run, since this sequence is not deleted until after them and
    // Current would still return it. The comparison spares a newer sequence that has taken the
    // slot.
    if (CurrentSlot().Get() == this)
        CurrentSlot().Reset();
    // The actions may start an activity or give the world back; this sequence is over either way.
    if (_confirmed) {
        // Must be stored before the confirm action, because the launcher's StartActivity takes the
        // value out during that call.
        LastConfirmedPlayerTransform() = OriginalPlayerTransform;
        if (_onConfirm)
            _onConfirm();
    } else if (_onCancel) {
        _onCancel();
    }
    Delete();
}

} // namespace Client::Physicals
