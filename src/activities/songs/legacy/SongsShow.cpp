/*
 * Carries a scripted song show from setup to teardown, with derived shows supplying the asset keys
 * and overriding the steps they need. OnConstructed creates the stage objects that LoadContent,
 * Instantiate and Run then use without creating them, so it has to come first. Run strings the
 * virtual steps together, and the steps can pause on a marker of the music or on an animation
 * event. Both kinds of pause work alike: the routine yields a transient, and an event handler
 * deletes that transient to let the routine go on.
 */
#include "activities/songs/legacy/SongsShow.h"

#include "activities/songs/legacy/Band.h"
#include "activities/songs/legacy/Curtains.h"
#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/legacy/SongsDocument.h"

#include "activities/ActivityMainLoop.h"
#include "app/widgets/EventRelays.h"
#include "audio/FMODEvent.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Future.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Client::Activities::Songs::Legacy {

SongsShow::SongsShow(ActivityMainLoop& activity, LegacySongSerializableChunk chunk)
    : ActivityBeat(activity), Chunk(std::move(chunk)) {}

SongsShow::~SongsShow() = default;

void SongsShow::OnConstructed() {
    ActivityBeat::OnConstructed();
    auto* activity = Activity.Get();
    if (!activity)
        throw Engine::InvalidOperationError("A song show is made for a running activity");
    // The document is looked up before the asset hooks below are called, so an override can
    // already read it.
    Document = SongsDocuments::GetByName(Chunk.Song);
    RoundCount = 0;
    // The hooks are virtual and are called here because a call from the base constructor would not
    // reach a derived override.
    auto music = MusicAsset();
    if (!music)
        throw Engine::InvalidOperationError("The show of " + Chunk.Song + " names no music");
    Music = Engine::New<Tech::FMOD::FMODEvent>(*music, activity, false, false, true);
    Music->OnNewTimelineMarker.Add(this, [this](const std::string& marker) { _lastMarker = marker; });
    if (auto controller = CameraController())
        Camera = Engine::New<SongsCamera>(*activity, *controller);
    // Without an event controller both weak handles stay empty, and WaitForAnimationEventKey
    // throws if it is called.
    if (EventController()) {
        // The show's own object carries the animator whose events pace it, and goes with the run.
        auto& node = activity->NewSceneNode("Song show events");
        Animator = Engine::Weak<Engine::Animator>(&node.AddComponent<Engine::Animator>());
        AnimationEvent = Engine::Weak<UiExtensions::AnimationEventTrigger>(
            &node.AddComponent<UiExtensions::AnimationEventTrigger>());
    }
    Curtains = Engine::New<Legacy::Curtains>(*activity);
    Band = Engine::New<Legacy::Band>(*activity);
    ChosenIndexList.clear();
}

Tech::FMOD::FMODEvent* SongsShow::MusicEvent() const {
    return Music && !Music->IsDeleted() ? Music.Get() : nullptr;
}

Tech::Flow::Routine SongsShow::LoadContent() {
    if (Camera)
        co_yield Camera->Load();
    // The music is looked up again on each pass, so music deleted during the wait ends the loop,
    // as silent music does.
    while (MusicEvent() && !Music->IsLoaded && !Music->IsSilent())
        co_yield nullptr;
    auto controller = EventController();
    auto* activity = Activity.Get();
    if (controller && activity) {
        auto load = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
            Tech::Vexel::Assets::AssetKey(*controller), activity);
        co_yield load;
        if (!load->Available())
            throw Engine::InvalidOperationError("The show's event animator " + controller->ToString() +
                                                " could not be loaded");
        // The animator is held weakly and may have gone during the load, in which case the
        // controller is dropped.
        if (auto animator = Animator.Lock())
            animator->SetController(load->Value());
    }
}

void SongsShow::Instantiate() {
    Curtains->Instantiate();
    Band->Instantiate();
}

Tech::Flow::Routine SongsShow::Run() {
    co_yield RunIntro();
    co_yield WaitForChoosing();
    // NextRound is asked before each verse, so a show that first answers false goes from the
    // choice straight to its ending.
    while (NextRound()) {
        co_yield RunVerse();
        co_yield RunBreak();
    }
    co_yield RunEnding();
}

Tech::Flow::Routine SongsShow::RunIntro() {
    Curtains->Open();
    co_return;
}

Tech::Flow::Routine SongsShow::RunEnding() {
    Band->Ends();
    co_yield Curtains->YieldClose();
}

// The list must not be empty. With {4, 7} and RoundCount 0, the first call makes 4 current and the
// count 1; the second makes 7 current, and IsLastRound is then true while 7 is being sung.
void SongsShow::GotoNextRound() {
    CurrentChosenIndex = ChosenIndexList.front();
    ChosenIndexList.pop_front();
    ++RoundCount;
}

Tech::Flow::Routine SongsShow::WaitForFMODEventKey(std::string key) {
    co_yield WaitForFMODEventAnyKeys({std::move(key)});
}

Tech::Flow::Routine SongsShow::WaitForFMODEventAnyKeys(std::vector<std::string> keys) {
    auto* music = MusicEvent();
    if (!music)
        throw Engine::InvalidOperationError(
            "FMODEvent hasn't been initiated, you'd better next expect its event!");
    auto blocking = NewTransient("Wait for a marker");
    // The handler holds the transient weakly, so a marker that arrives after the wait has gone
    // finds nothing to delete.
    Engine::Weak<Tech::Flow::Transient> weak(blocking.Get());
    auto subscription = music->OnNewTimelineMarker.Add([weak, keys](const std::string& marker) {
        auto* wait = weak.Get();
        if (!wait || wait->IsDeleted())
            return;
        // Keys are compared with the converted name, so they must be given in safe form;
        // LastMarker, by contrast, keeps the raw one.
        const auto safe = Tech::FMOD::FMODEvent::RawMarkerNameToSafe(marker);
        if (std::any_of(keys.begin(), keys.end(),
                        [&](const std::string& key) { return key == FMODEventKeyAny || key == safe; }))
            wait->Delete();
    });
    co_yield blocking;
    // The music may have been deleted while the routine was paused, so it is fetched afresh before
    // the handler is removed.
    if (auto* still = MusicEvent())
        still->OnNewTimelineMarker.Remove(subscription);
}

Tech::Flow::Routine SongsShow::WaitForAnimationEventKey(std::string key) {
    auto trigger = AnimationEvent.Lock();
    if (!trigger)
        throw Engine::InvalidOperationError(
            "AnimationEvent hasn't been initiated, you'd better next expect its event!");
    auto blocking = NewTransient("Wait for an animation event");
    Engine::Weak<Tech::Flow::Transient> weak(blocking.Get());
    const int listener = trigger->AddEventTriggerListener(key, [weak](const std::string&) {
        if (auto* wait = weak.Get(); wait && !wait->IsDeleted())
            wait->Delete();
    });
    co_yield blocking;
    // The listener is removed under the same key and number it was added with, provided the
    // trigger outlived the wait.
    if (auto still = AnimationEvent.Lock())
        still->RemoveEventTriggerListener(key, listener);
}

Tech::Flow::Routine SongsShow::CleanupShow() {
    if (SelectionUI && !SelectionUI->IsDeleted())
        SelectionUI->Delete();
    // The camera is handed back before the base class cleans up.
    if (Camera)
        Camera->BackToArea();
    ActivityBeat::Cleanup();
    co_return;
}

} // namespace Client::Activities::Songs::Legacy
