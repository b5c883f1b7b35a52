/*
 * Runs the store's fixed shell: it finds the scene pieces through a layout, works the automatic
 * door and plays the staged timelines. `PostInstantiate` builds the layout and connects timeline
 * signals, door trigger and door sounds; until then the accessors return null and the play methods
 * give a coroutine that ends at once. Timeline signals are passed on as the shell's own events,
 * while the door follows its trigger through an animator flag and a delayed close. Sounds are
 * prepared by `PreLoadTimelines`, which also releases each timeline afterwards, so call it before
 * playing, not during.
 */
#include "activities/shop/OrvaneMartEssentials.h"

#include "AnimationTables.h"
#include "assets/Activities.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "app/services/Layers.h"
#include "app/widgets/EventRelays.h"
#include "world/animation/AnimationFMODEventTrigger.h"
#include "world/timeline/TimelineExtensions.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"

namespace Client::Activities::OrvaneMart {

using Tech::Vexel::Assets::AssetKey;
using Timeline::TimelineExtensions;

namespace {

// The animator's bool parameter, written by `SetDoorOpen` and read back by `DoorOpen`; it has to
// match the name in the door's animator.
constexpr const char* DoorParameter = "Open";

template <class T>
T* Live(const Engine::Weak<T>& weak) {
    // Gives null once the object is gone, so each use has to test the pointer.
    return weak.Get();
}

} // namespace

OrvaneMartEssentials::OrvaneMartEssentials(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

OrvaneMartEssentials::~OrvaneMartEssentials() = default;

std::optional<AssetKey> OrvaneMartEssentials::MouldKey() const {
    return AssetKey(Client::Assets::Activities::OrvaneMart_::Physicals::OrvaneMartEssentials);
}

void OrvaneMartEssentials::PostInstantiate() {
    Physical::PostInstantiate();
    // Everything below reads the layout, and the accessors take its absence to mean that the shell
    // is not ready, so it is made before any callback is connected.
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* receiver = Live(_layout->TimelinesSignalReceiver)) {
        // The callbacks are kept by scene objects, not by the shell, so they hold it weakly and
        // look it up again on each call.
        Engine::Weak<OrvaneMartEssentials> self(this);
        // Builds one handler per signal from a pointer to the event member, so the three
        // registrations share the same check that the shell still lives.
        auto raise = [self](Engine::Event<> OrvaneMartEssentials::* event) {
            return [self, event] {
                if (auto* shell = self.Get(); shell && !shell->IsDeleted())
                    (shell->*event).Raise();
            };
        };
        TimelineExtensions::AddEventToSignal(*receiver, CustomerEntranceSignal,
                                             raise(&OrvaneMartEssentials::onCustomerEntranceTriggered));
        TimelineExtensions::AddEventToSignal(*receiver, TutorialPromptSignal,
                                             raise(&OrvaneMartEssentials::onTutorialPromptTriggered));
        TimelineExtensions::AddEventToSignal(*receiver, OutfitChangeSignal,
                                             raise(&OrvaneMartEssentials::onOutfitChangeTriggered));
    }
    // The trigger's node is put on the zone layer in code, whatever layer its prefab carries.
    if (auto* trigger = Live(_layout->AutomaticDoorTriggerSceneNode))
        trigger->SetLayer(static_cast<int>(Client::Layers::Zone));
    // The door opens as anyone comes near and closes a moment after the last one has gone; a
    // newcomer does not call off a close already on its way.
    if (auto* listener = Live(_layout->AutomaticDoorTrigger)) {
        Engine::Weak<OrvaneMartEssentials> self(this);
        // The collider is ignored: whatever sets off the trigger opens the door, and nobody is
        // counted.
        listener->OnTriggerEnters.push_back([self](Engine::Collider&) {
            if (auto* shell = self.Get(); shell && !shell->IsDeleted())
                shell->SetDoorOpen(true);
        });
        // Each exit starts the delay afresh, so it is the latest one that decides when the door
        // closes.
        listener->OnTriggerExits.push_back([self](Engine::Collider&) {
            if (auto* shell = self.Get(); shell && !shell->IsDeleted())
                shell->ScheduleDoorClose();
        });
    }
    // The sound player needs both the entryway it is attached to and the event dictionary; with
    // either missing the door works silently.
    if (auto* entryway = Live(_layout->Entryway); entryway && Live(_layout->DoorFMODEventDict))
        _doorSounds = Engine::New<Physicals::AnimationFMODEventTrigger>(GetScope(), entryway->Owner(),
                                                                        *_layout->DoorFMODEventDict.Get());
}

void OrvaneMartEssentials::SetDoorOpen(bool open) {
    // Does nothing without a layout or a living animator, so a late timer or trigger call has no
    // effect then.
    if (auto* animator = _layout ? Live(_layout->EntrywayAnimator) : nullptr)
        animator->SetBool(DoorParameter, open);
}

bool OrvaneMartEssentials::DoorOpen() const {
    auto* animator = _layout ? Live(_layout->EntrywayAnimator) : nullptr;
    // Reports the animator's flag, not the pose: it is already true while the opening clip is
    // still playing, and false when there is no animator.
    return animator && animator->GetBool(DoorParameter);
}

void OrvaneMartEssentials::ScheduleDoorClose() {
    // Replaces a pending close instead of adding a second one. With exits at 0 and 300
    // milliseconds, the first timer is deleted and the door closes at 800, not at 500.
    if (_doorCloseTimer && !_doorCloseTimer->IsDeleted())
        _doorCloseTimer->Delete();
    auto timer = NewTimer(DoorCloseDelayMilliseconds);
    Engine::Weak<OrvaneMartEssentials> self(this);
    timer->Elapsed.Add(this, [self] {
        if (auto* shell = self.Get(); shell && !shell->IsDeleted())
            shell->SetDoorOpen(false);
    });
    // Kept so that the next exit can find this timer and cancel it.
    _doorCloseTimer = timer;
}

Engine::Transform* OrvaneMartEssentials::RegisterCounter() const {
    return _layout ? Live(_layout->RegisterCounter) : nullptr;
}
Engine::Transform* OrvaneMartEssentials::Entryway() const {
    return _layout ? Live(_layout->Entryway) : nullptr;
}
Engine::Transform* OrvaneMartEssentials::Exit() const { return _layout ? Live(_layout->Exit) : nullptr; }
Engine::Transform* OrvaneMartEssentials::BasketLocation() const {
    return _layout ? Live(_layout->BasketLocation) : nullptr;
}
Engine::Transform* OrvaneMartEssentials::BasketSpawn() const {
    return _layout ? Live(_layout->BasketSpawn) : nullptr;
}

Engine::Transform* OrvaneMartEssentials::GetEssentialPiece(EssentialPiece piece) const {
    switch (piece) {
    case EssentialPiece::RegisterCounter: return RegisterCounter();
    case EssentialPiece::Entryway: return Entryway();
    case EssentialPiece::Exit: return Exit();
    }
    // Reached by a value outside the three cases, such as one cast from a number.
    return nullptr;
}

// An entry is null when its piece is missing, so the list has three places either way and callers
// must test each one.
std::vector<Engine::Transform*> OrvaneMartEssentials::AllEssentialPieces() const {
    return {RegisterCounter(), Entryway(), Exit()};
}

// Looks a director up by the name of its layout field. The play methods pass these names as plain
// strings, so a misspelt one fails no build: it gives null, and `Play` then finishes at once
// without showing anything.
Engine::PlayableDirector* OrvaneMartEssentials::Director(std::string_view name) const {
    if (!_layout)
        return nullptr;
    // The table points at the layout's weak references instead of copying them; it is used up
    // within this call, while the layout holds them.
    const std::pair<std::string_view, const Engine::Weak<Engine::PlayableDirector>*> directors[] = {
        {"IntroTimeline", &_layout->IntroTimeline},
        {"CustomerEntranceTimeline", &_layout->CustomerEntranceTimeline},
        {"OutfitSwapTutorialTimeline", &_layout->OutfitSwapTutorialTimeline},
        {"QuickSwapOutfitTimeline", &_layout->QuickSwapOutfitTimeline},
        {"MainCameraToShopkeeperTimeline", &_layout->MainCameraToShopkeeperTimeline},
        {"ShopkeeperToMainCameraTimeline", &_layout->ShopkeeperToMainCameraTimeline},
    };
    for (const auto& [directorName, director] : directors)
        if (directorName == name)
            return director->Get();
    return nullptr;
}

Engine::Ref<Tech::Flow::Barrier> OrvaneMartEssentials::PreLoadTimelines() {
    // With no layout the barrier is returned empty, so that there is nothing in it to wait for.
    auto barrier = Engine::New<Tech::Flow::Barrier>();
    if (!_layout)
        return barrier;
    // Adds one coroutine for each director that exists, so the preparations do not queue behind
    // one another. A new timeline has to be entered both here and in the table of `Director`.
    for (auto* director :
         {_layout->IntroTimeline.Get(), _layout->CustomerEntranceTimeline.Get(),
          _layout->OutfitSwapTutorialTimeline.Get(), _layout->QuickSwapOutfitTimeline.Get(),
          _layout->MainCameraToShopkeeperTimeline.Get(), _layout->ShopkeeperToMainCameraTimeline.Get()})
        if (director)
            barrier->Add(NewCoroutine(&OrvaneMartEssentials::PreLoadTimeline, this,
                                      Engine::Weak<Engine::PlayableDirector>(director)));
    return barrier;
}

// Takes the director weakly because the wait below may outlast it, and so looks it up again
// afterwards.
Tech::Flow::Routine OrvaneMartEssentials::PreLoadTimeline(Engine::Weak<Engine::PlayableDirector> director) {
    co_yield TimelineExtensions::PreLoadFmodEvents(director, Engine::Weak<Tech::Flow::Transient>(this));
    // The preparation leaves the timeline paused at its start, holding what its first frame
    // took, the camera included; it is let go until the timeline really plays.
    if (auto* paused = director.Get(); paused && !paused->IsDestroyed())
        paused->Stop();
}

Engine::Ref<Tech::Flow::Coroutine> OrvaneMartEssentials::Play(Engine::PlayableDirector* director) {
    // A missing timeline still yields a coroutine, one that ends at once, so callers can wait on
    // the result without a null test.
    if (!director || IsDeleted())
        return NewCoroutine([]() -> Tech::Flow::Routine { co_return; });
    return TimelineExtensions::PlayAndWaitUntilFinished(*director, *this);
}

Engine::Ref<Tech::Flow::Coroutine> OrvaneMartEssentials::PlayIntroTimeline() {
    return Play(Director("IntroTimeline"));
}
Engine::Ref<Tech::Flow::Coroutine> OrvaneMartEssentials::TransitionToMainCamera() {
    return Play(Director("ShopkeeperToMainCameraTimeline"));
}
Engine::Ref<Tech::Flow::Coroutine> OrvaneMartEssentials::PlayCustomerEntranceTimeline() {
    return Play(Director("CustomerEntranceTimeline"));
}
Engine::Ref<Tech::Flow::Coroutine> OrvaneMartEssentials::TransitionToShopkeeper() {
    return Play(Director("MainCameraToShopkeeperTimeline"));
}
Engine::Ref<Tech::Flow::Coroutine> OrvaneMartEssentials::PlayQuickSwapOutfitTimeline() {
    return Play(Director("QuickSwapOutfitTimeline"));
}
Engine::Ref<Tech::Flow::Coroutine> OrvaneMartEssentials::PlaySwapOutfitTutorialTimeline() {
    return Play(Director("OutfitSwapTutorialTimeline"));
}

void OrvaneMartEssentials::CancelIntroTimeline() {
    // Goes to the director itself, since the coroutine handed out by `PlayIntroTimeline` is not
    // kept here.
    if (auto* director = Director("IntroTimeline"))
        director->Stop();
}

} // namespace Client::Activities::OrvaneMart
