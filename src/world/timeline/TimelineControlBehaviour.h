#pragma once

#include "world/timeline/TimelineSkipBehaviour.h"

#include "framework/flow/Routine.h"

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"

#include <functional>

namespace Client::Timeline {

enum class PromptLocation : int32_t { Start = 0, End = 1, Any = 2 };
BOOST_DESCRIBE_ENUM(PromptLocation, Start, End, Any)
enum class PromptIdle : int32_t { Loop = 0, Pause = 1, None = 2 };
BOOST_DESCRIBE_ENUM(PromptIdle, Loop, Pause, None)
enum class PromptAction : int32_t { Nothing = 0, ScrubToEnd = 1, ScrubToStart = 2, EndTimeline = 3 };
BOOST_DESCRIBE_ENUM(PromptAction, Nothing, ScrubToEnd, ScrubToStart, EndTimeline)

/// Waits for the child inside a cutscene: at a chosen moment of its clip it shows a button of
/// the scene, keeps the scene alive meanwhile (replaying the clip, pausing, or carrying on for
/// a while) and on the tap resumes, jumps to the clip's start or end, or ends the timeline.
class TimelineControlBehaviour : public ImprovedTimelineBehaviour {
public:
    Engine::Weak<Engine::SceneObject> PromptButton;
    PromptAction ActionAfterPrompt = PromptAction::Nothing;
    PromptIdle IdleDuringPrompt = PromptIdle::Loop;
    PromptLocation Location = PromptLocation::Start;
    /// Prompts a run may show; 0 is no limit.
    int32_t MaxTriggerCount = 0;
    /// Times the clip replays before a prompt is allowed.
    int32_t TriggerPromptAfterLoopCount = 0;
    /// Under `None`, seconds the button stays before it is withdrawn; 0 keeps it.
    float IdleDuration = 0;
    /// A jump after the tap happens behind a full-screen colour: half the time to cover the
    /// picture, the jump, half the time to uncover it.
    bool ShouldShowFadeDuringSkip = false;
    float TotalFadeDuration = 0.4f;
    Engine::Color FadeColour{1, 1, 1, 1};

    /// Reads the clip's settings; "Prompt" names the button among the director's references.
    static Engine::Ref<TimelineControlBehaviour> Read(const Engine::TimelineClip& clip);

    void OnGraphStart(Engine::ClipPlayable& playable) override;
    void OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
    void ProcessFrame(Engine::ClipPlayable& playable, const Engine::FrameData& frame,
                      Engine::Object* binding) override;
    void OnBehaviourEnd(Engine::PlayableDirector& director, const Engine::FrameData& frame) override;
    void OnPlayableDestroy(Engine::ClipPlayable& playable) override { CancelPrompt(); }

    bool IsPrompting() const noexcept { return _prompting; }
    void Prompt(Engine::PlayableDirector& director);
    void CancelPrompt();
    /// The tap.
    void OnPromptComplete(Engine::PlayableDirector& director);

    /// Covers the screen in `FadeColour`, runs `action` once covered, and uncovers it.
    Tech::Flow::Routine InternalWhiteFadeRoutine(Engine::Weak<Engine::PlayableDirector> director,
                                                 std::function<void()> action);

private:
    void ShowButton(bool shown);
    void SkipTo(SkipLocation location, Engine::PlayableDirector& director);
    void Unsubscribe();

    std::string _promptName;
    int32_t _promptsShown = 0;
    int32_t _loopsDone = 0;
    bool _prompting = false;
    bool _promptedThisPass = false;
    float _idleSeconds = 0;
    Engine::Subscription _scrub;
    Engine::Subscription _click;
};

/// A prompt clip: its settings on a template of its behaviour, copied for every run.
class TimelineControlClip : public ImprovedPlayable {
public:
    Engine::Ref<TimelineControlBehaviour> Template = Engine::New<TimelineControlBehaviour>();

    static Engine::Ref<TimelineControlClip> FromSettings(const Engine::TimelineClip& clip);
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset&) override {
        return CreateBehaviour(Template.Get());
    }
};

/// The prompt track kind; it mixes nothing of its own.
class TimelineControlTrack {
public:
    static constexpr const char* Kind = "prompt";
    static void Register() { ImprovedTimelineTrack::Register<TimelineControlClip>(Kind); }
};

} // namespace Client::Timeline
