#pragma once

#include "world/timeline/ImprovedPlayable.h"

#include <boost/describe/enum.hpp>

namespace Client::Timeline {

enum class SkipLocation : int32_t { Start = 0, End = 1 };
BOOST_DESCRIBE_ENUM(SkipLocation, Start, End)

/// Jumps the timeline to the start or the end of its clip when the clip starts, ends or is
/// processed. Its `Skip` is the one way every track of the game jumps.
class TimelineSkipBehaviour : public ImprovedTimelineBehaviour {
public:
    /// Raised with the target time before the jump.
    static Engine::Event<double>& PreScrub();
    /// Raised with the target time after the jump; cutscene sounds follow it.
    static Engine::Event<double>& PostScrub();
    static void Skip(SkipLocation location, Engine::PlayableDirector& director,
                     const Engine::TimelineClip& clip);

    bool SkipFromAnyFrame = false;
    /// 0 is no limit; counted per run.
    int32_t MaxTriggerCount = 0;
    SkipLocation SkipTo = SkipLocation::End;
    SkipLocation SkipFrom = SkipLocation::Start;

    /// Reads "SkipFromAnyFrame", "MaxTriggerCount", "SkipTo" and "SkipFrom" of the clip.
    static Engine::Ref<TimelineSkipBehaviour> Read(const Engine::TimelineClip& clip);

    void OnGraphStart(Engine::ClipPlayable& playable) override;
    void OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
    void ProcessFrame(Engine::ClipPlayable& playable, const Engine::FrameData& frame,
                      Engine::Object* binding) override;
    void OnBehaviourEnd(Engine::PlayableDirector& director, const Engine::FrameData& frame) override;

private:
    void JumpTo(Engine::PlayableDirector& director, SkipLocation location);
    int32_t _triggerCount = 0;
};

/// A skip clip: its settings on a template of its behaviour, copied for every run.
class TimelineSkipPlayable : public ImprovedPlayable {
public:
    Engine::Ref<TimelineSkipBehaviour> Template = Engine::New<TimelineSkipBehaviour>();

    static Engine::Ref<TimelineSkipPlayable> FromSettings(const Engine::TimelineClip& clip);
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset&) override {
        return CreateBehaviour(Template.Get());
    }
};

/// The skip track kind; it mixes nothing of its own.
class TimelineSkipTrack {
public:
    static constexpr const char* Kind = "skip";
    static void Register() { ImprovedTimelineTrack::Register<TimelineSkipPlayable>(Kind); }
};

} // namespace Client::Timeline
