#pragma once

#include "audio/components/SoundComponents.h"

#include "framework/general/Seam.h"

namespace Client::FMOD {

/// The part of a timeline's playable that a sound clip reads.
class ITimelinePlayable : public Engine::Object {
public:
    virtual bool IsValid() const = 0;
    /// Seconds inside the clip.
    virtual double LocalTime() const = 0;
};

/// Raised with the timeline's time in seconds after a skip has moved it.
class TimelineScrub {
public:
    static Engine::Event<double>& PostScrub();
};

/// What a cutscene's sounds take from the world, which the world's track kinds install. The null
/// form feeds no run-time value and places the sounds nowhere in particular.
class CutsceneSounds : public Tech::General::Seam<CutsceneSounds> {
public:
    /// Feeds a run-time value into a parameter.
    virtual void SetRuntimeValue(FMODEvent& event, const FMODEventDict::Parameter& parameter) {}
    /// Where cutscene sounds are placed: the player's avatar when there is one.
    virtual Ref<Tech::FMOD::ISoundTransform> PlayerTransform() { return nullptr; }
};

/// A sound clip on a cutscene's timeline: plays its event in step with the timeline, pauses
/// and resumes with it, follows its jumps and deletes the event with the clip's playable.
class FMODTimelineBehaviour : public Engine::Object {
public:
    std::string EnumPath;
    std::vector<std::string> Parameters;
    /// The clip's place on the timeline, in seconds.
    double ClipStart = 0, ClipEnd = 0;
    bool PlayMode = true;

    ~FMODTimelineBehaviour() override;

    /// The scope whose timeline this is: its sounds are made in it and go with it, and give its
    /// banks back when it goes. With none set they belong to the running application's scope.
    void SetOwner(Scope* scope);
    bool HasOwner() const { return _hasOwner; }

    void OnBehaviourPlay(Ref<ITimelinePlayable> playable);
    void OnBehaviourPause();
    void OnBehaviourEnd();
    void OnPlayableDestroy();
    void PostScrub(double t);
    /// None once the scope it was set to play for has gone.
    Ref<FMODEvent> CreateFmodEvent(const Engine::EnumKey& key);
    void SetFMODParameters(FMODEvent& fmodEvent);
    static int ToMilliseconds(double t) { return int(t * 1000); }
    static double ToSeconds(int t) { return t / 1000.0; }

    const Ref<FMODEvent>& CurrentEvent() const { return _currentEvent; }
    bool EventIsValid() const { return _currentEvent && !_currentEvent->IsDeleted(); }

private:
    Tech::Flow::Routine InternalPlayEvent(Engine::EnumKey key, Ref<ITimelinePlayable> playable);
    void Unsubscribe();

    /// The scope the sounds are made in, when one was set; null while none was.
    Scope* SoundScope() const;

    Ref<FMODEvent> _currentEvent;
    Engine::Subscription _scrub;
    Engine::Weak<Scope> _owner;
    bool _hasOwner = false;
};

} // namespace Client::FMOD
