#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/Guid.h"
#include "engine/timeline/PlayableDirector.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Client::Timeline {

/// A clip behaviour that knows its clip and hears once when the timeline has run past the
/// clip's end; the engine itself only says that a clip stopped being active.
class ImprovedTimelineBehaviour : public Engine::ClipBehaviour {
public:
    ImprovedTimelineBehaviour() : _guid(Engine::Guid::New()) {}
    /// A copy of a template: its settings, with an identifier and an end check of its own.
    ImprovedTimelineBehaviour(const ImprovedTimelineBehaviour& other)
        : Engine::ClipBehaviour(other), Clip(other.Clip), _guid(Engine::Guid::New()) {}

    const Engine::TimelineClip* Clip = nullptr;

    /// Registers the behaviour with its run; subclasses call it first.
    void OnGraphStart(Engine::ClipPlayable& playable) override;
    /// Runs the end check; subclasses call it first.
    void ProcessFrame(Engine::ClipPlayable& playable, const Engine::FrameData& frame,
                      Engine::Object* binding) override;
    /// The timeline has run past the end of the clip: raised at the end of the first frame in
    /// which the clip was not processed, when the time then lies at or beyond the clip's end.
    virtual void OnBehaviourEnd(Engine::PlayableDirector& director, const Engine::FrameData& frame) {}

    bool IsWithinPlayBounds(const Engine::PlayableDirector& director) const;
    double GetCurrentRunTime(const Engine::PlayableDirector& director) const;
    bool EndedThisFrame() const noexcept { return _endedThisFrame; }
    const Engine::Guid& Guid() const noexcept { return _guid; }

private:
    Tech::Flow::Routine CheckNextFrame(Engine::Weak<Engine::PlayableDirector> director,
                                       Engine::FrameData frame, uint64_t check);

    /// The end check under way: the number of the last one started.
    uint64_t _endCheck = 0;
    bool _endedThisFrame = false;
    Engine::Guid _guid;
};

/// The clip behaviours each running director made, for walking a run's clips (the sound
/// preloading does). An entry goes once its run has ended.
class TimelineEventListener {
public:
    /// Registering for a director whose run is over is an error.
    static void Add(Engine::PlayableDirector& director, ImprovedTimelineBehaviour& behaviour);
    static bool HasBehaviourMap(const Engine::PlayableDirector& director);
    static std::vector<ImprovedTimelineBehaviour*> GetBehaviours(const Engine::PlayableDirector& director);
    /// Every running director with its registered behaviours that still live, in registration
    /// order: a copy, so changing it changes nothing.
    static std::map<const Engine::PlayableDirector*, std::vector<ImprovedTimelineBehaviour*>>
    GraphBehaviourMap();
};

} // namespace Client::Timeline
