#pragma once

#include "activities/UITutorialSpots.h"
#include "activities/tutorial/TutorialPhysicalMonkeySequence.h"

#include "framework/general/Seam.h"

#include <functional>

namespace Client::Areas {
class Bedroom;
}

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Physicals {
class Actor;
class Interactable;
} // namespace Client::Physicals

namespace Client::Areas::Tutorials {

/// What the bedroom's tutorial waits on among the screens, which the screens install. The null
/// form, with no screens, never waits.
class BedroomScreens : public Tech::General::Seam<BedroomScreens> {
public:
    /// Whether the film that opens the world is the current screen: the welcome waits for it to
    /// end.
    virtual bool IntroIsCurrent() { return false; }
    /// Whether the world's confirmation popup is the current screen.
    virtual bool ConfirmationPopupIsCurrent() { return false; }
};

/// The bedroom's first steps for a new child: the monkey comes in by the door and welcomes the
/// child, then the hand shows the wardrobe until the child opens it and the door until the
/// child goes out; later, with coins enough for something new, the hand shows the wardrobe again.
class BedroomTutorial : public Activities::UITutorialSpots {
public:
    /// Queues, in this order, what this child has still to see: the welcome, the wardrobe, the
    /// door and the wardrobe to buy.
    explicit BedroomTutorial(Bedroom& bedroom);

    /// Has every new bedroom of the home edition make its tutorial with its objects.
    static void Install();
    /// The tutorial of the bedroom that stands now, while it stands.
    static BedroomTutorial* Current();
    /// The wardrobe's buying lesson, when the child left the wardrobe before buying; starts at
    /// once when nothing runs.
    void AddOpeningWardrobeToBuy();

protected:
    void PostInstantiate() override;
};

/// The welcome: the monkey comes in by the door, says its line and goes out; the child stands
/// still meanwhile, and the room unlocks when it ends.
class MonkeyInstructions : public Activities::Tutorial::TutorialPhysicalMonkeySequence {
public:
    static constexpr const char* MonkeyDidWelcome = "MonkeyInstructions_MonkeyDidWelcome";
    /// Whether the last `TryAdd` queued the welcome; the film that opens the world reads it.
    static inline bool HasBeenAdded = false;
    /// The view handed over by the film that opens the world, held until the welcome's own
    /// camera takes over and given up when the welcome ends.
    Engine::Ref<Cinecameras::Cinecamera> CornerViewCamera;

    MonkeyInstructions(Activities::UITutorial& tutorial, Bedroom& bedroom);

    /// Queues the welcome at most once a run of the application.
    static bool TryAdd(Activities::UITutorial& tutorial, Bedroom& bedroom);
    /// Lets the next `TryAdd` queue the welcome again.
    static void Reset() { _isFirstTime = true; }
    /// The monkey's line: the welcome for a child it has not met, the greeting for one it has.
    std::vector<int32_t> GetScriptIdsRegardCurrentStageQuest() const;

    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    void Cleanup() override;
    const Engine::Transform& MonkeyInitialPosition() const override;
    Tech::Flow::Routine MonkeyEnters() override;
    Tech::Flow::Routine MonkeyExits() override;

    static constexpr int WelcomeLine = 4;
    static constexpr int GreetingLine = 5;
    static constexpr float DoorAngle = -90.0f;

private:
    /// Through the door to the world with the animation, the door opening and closing around it.
    Tech::Flow::Routine ThroughTheDoor(std::string_view animation, bool comingIn);
    Tech::Flow::Routine WalkMonkey(glm::vec3 from, glm::vec3 to);
    void ReleasePlayer();

    Engine::Weak<Bedroom> _bedroom;
    Engine::Weak<Engine::SceneObject> _start;
    Engine::Ref<Cinecameras::Cinecamera> _camera;
    bool _lockedPlayer = false;
    static inline bool _isFirstTime = true;
    static inline bool _didWelcome = false;
};

/// The marker over the wardrobe that tells the child the coins can buy something new.
class Sales : public Tech::Vexel::CloneableWrapper<Sales, Tech::Vexel::Physical> {
public:
    explicit Sales(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
};

/// The shape of the bedroom's tapping lessons: the hand taps on a thing of the room until the
/// child uses it, goes while another screen covers the world and comes back when it closes, and
/// shows again a while after the child tapped elsewhere.
class TappingSequence : public Activities::TutorialSequence {
public:
    TappingSequence(Activities::UITutorial& tutorial, Bedroom& bedroom);

    bool InvolvingAdaptiveLearning() const override { return false; }
    Tech::Flow::Routine Begin() override;
    /// Whether the child used the target during the run.
    bool Used() const noexcept { return _used; }

protected:
    /// What the hand taps on and whose use ends the lesson; null while it does not stand.
    virtual Physicals::Interactable* Target() const = 0;
    /// How long the hand stays away after a dismissal.
    virtual int WaitMs() const = 0;
    /// Whether the hand that comes back after a covering screen follows its target.
    virtual bool FollowOnResume() const { return false; }
    /// The sale marker's turn, before each gesture; nothing for most lessons.
    virtual void ShowMarker() {}
    virtual void HideMarker() {}

    Engine::Weak<Bedroom> _bedroom;

private:
    void ShowGesture(bool follow);

    Engine::Ref<Tech::Flow::Timer> _tapping;
    Engine::Ref<Tech::Flow::Timer> _waiting;
    Engine::Ref<Tech::Flow::Transient> _interruption;
    bool _used = false;
};

/// The hand shows the wardrobe until the child opens it.
class OpeningWardrobe : public TappingSequence {
public:
    static constexpr const char* Key = "BedroomTutorial_DidOpenWardrobe";
    using TappingSequence::TappingSequence;
    static bool Add(Activities::UITutorial& tutorial, Bedroom& bedroom);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine End() override;

protected:
    Physicals::Interactable* Target() const override;
    int WaitMs() const override { return 5000; }
};

/// The hand shows the door to the world until the child goes out. Tied to the door from the
/// moment it is queued: going out marks it done at once, running or not.
class ExitingBedroom : public TappingSequence {
public:
    static constexpr const char* Key = "BedroomTutorial_DidExitBedroom";
    using TappingSequence::TappingSequence;
    static bool Add(Activities::UITutorial& tutorial, Bedroom& bedroom);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine End() override;

    /// Ties `CancelAndMarkDone` to the doorway to the world, once.
    void BindEventsToCancel();
    void UnbindEventsToCancel();
    /// Takes the lesson out of the queue and marks it interrupted.
    void Cancel();
    /// The child went out: cancelled, and its flag written in the same frame.
    void CancelAndMarkDone(Physicals::Actor& actor);

protected:
    Physicals::Interactable* Target() const override;
    int WaitMs() const override { return 2000; }
    bool FollowOnResume() const override { return true; }

private:
    Engine::Weak<Physicals::Interactable> _boundDoor;
    Engine::Subscription _doorUsed;
};

/// With coins enough for something new, a sale marker and the hand show the wardrobe again.
class OpeningWardrobeToBuy : public TappingSequence {
public:
    OpeningWardrobeToBuy(Activities::UITutorial& tutorial, Bedroom& bedroom);
    static bool Add(Activities::UITutorial& tutorial, Bedroom& bedroom);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine End() override { co_return; }
    /// The marker over the wardrobe now, or null.
    Tech::Vexel::Physical* Marker() const { return _sales.Get(); }
    /// The marker stands on the wardrobe's doors, clear of the overlay's top bar.
    static constexpr float WardrobeHeight = 1.2f;

protected:
    Physicals::Interactable* Target() const override;
    int WaitMs() const override { return 5000; }
    void ShowMarker() override;
    void HideMarker() override;

private:
    Engine::Ref<Sales> _master;
    Engine::Ref<Sales> _sales;
};

} // namespace Client::Areas::Tutorials
