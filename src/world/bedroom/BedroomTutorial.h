#pragma once

#include "activities/UITutorialSpots.h"
#include "activities/tutorial/TutorialPhysicalMonkeySequence.h"

#include <functional>

namespace Client::Areas {
class Bedroom;
}

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Areas::Tutorials {

/// The bedroom's first steps for a new child: the monkey comes in by the door and welcomes the
/// child, then the hand shows the wardrobe until the child opens it and the door until the
/// child goes out; later, with coins enough for something new, the hand shows the wardrobe again.
class BedroomTutorial : public Activities::UITutorialSpots {
public:
    explicit BedroomTutorial(Bedroom& bedroom);

    /// Makes the bedroom's tutorial, queues what this child has still to see and starts it once
    /// it has loaded; none in the classroom edition.
    static Engine::Ref<BedroomTutorial> StartIn(Bedroom& bedroom);
    /// The tutorial of the bedroom now entered, while it stands.
    static BedroomTutorial* Current();
    /// The wardrobe's buying lesson, when the child left the wardrobe before buying.
    void AddOpeningWardrobeToBuy();
};

/// The welcome: the monkey walks in, says its lines and walks out; the child stands still
/// meanwhile, and the room unlocks when it ends.
class MonkeyInstructions : public Activities::Tutorial::TutorialPhysicalMonkeySequence {
public:
    static constexpr const char* MonkeyDidWelcome = "MonkeyInstructions_MonkeyDidWelcome";
    static inline bool HasBeenAdded = false;
    /// Whether the film that opens the world is the current screen: the welcome waits for it
    /// to end. Installed by the screens.
    static inline std::function<bool()> IntroIsCurrent;

    /// The view handed over by the film that opens the world, held until the welcome's own
    /// camera takes over and given up when the welcome ends.
    Engine::Ref<Cinecameras::Cinecamera> CornerViewCamera;

    MonkeyInstructions(Activities::UITutorial& tutorial, Bedroom& bedroom);

    /// Queues the welcome at most once a run of the application.
    static bool TryAdd(Activities::UITutorial& tutorial, Bedroom& bedroom);
    static void Reset() { _isFirstTime = true; }

    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    void Cleanup() override;
    const Engine::Transform& MonkeyInitialPosition() const override;
    Tech::Flow::Routine MonkeyEnters() override;
    Tech::Flow::Routine MonkeyExits() override;
    /// Lets the child walk again.
    void ReleasePlayer();

private:
    Tech::Flow::Routine WalkMonkey(glm::vec3 from, glm::vec3 to);

    Engine::Weak<Bedroom> _bedroom;
    Engine::Weak<Engine::SceneObject> _start;
    Engine::Ref<Cinecameras::Cinecamera> _camera;
    bool _didWelcome = false;
    bool _lockedPlayer = false;
    static inline bool _isFirstTime = true;
};

/// The hand taps on a thing of the room until the child uses it: the wardrobe, the door out, or
/// the wardrobe again to buy. Each is seen once, as its flag records.
class TappingSequence : public Activities::TutorialSequence {
public:
    enum class Target { Wardrobe, Door, WardrobeToBuy };

    TappingSequence(Activities::UITutorial& tutorial, Bedroom& bedroom, Target target);

    /// Queues the sequence unless its flag is set or one is queued already.
    static bool Add(Activities::UITutorial& tutorial, Bedroom& bedroom, Target target);
    Target Which() const noexcept { return _target; }
    bool InvolvingAdaptiveLearning() const override { return false; }
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    /// The child used the target: the flag is written at once.
    void MarkDone();

private:
    Engine::SceneObject* TargetObject() const;
    bool Done() const;

    Engine::Weak<Bedroom> _bedroom;
    Target _target;
    Engine::Ref<Tech::Flow::Timer> _tapping;
    bool _used = false;
};

} // namespace Client::Areas::Tutorials
