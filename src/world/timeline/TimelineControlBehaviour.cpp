#include "world/timeline/TimelineControlBehaviour.h"

#include "world/timeline/TimelineSettings.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Client::Timeline {

Engine::Ref<Engine::ClipBehaviour> TimelineControlBehaviour::Create(const Engine::TrackAsset&,
                                                                    const Engine::TimelineClip& clip) {
    auto behaviour = Engine::New<TimelineControlBehaviour>();
    TimelineSettings settings(clip);
    behaviour->ActionAfterPrompt = settings.Enum("ActionAfterPrompt", PromptAction::Nothing);
    behaviour->IdleDuringPrompt = settings.Enum("IdleDuringPrompt", PromptIdle::Loop);
    behaviour->Location = settings.Enum("PromptLocation", PromptLocation::Start);
    behaviour->MaxTriggerCount = settings.Int("MaxTriggerCount", 0);
    behaviour->TriggerPromptAfterLoopCount = settings.Int("TriggerPromptAfterLoopCount", 0);
    behaviour->IdleDuration = settings.Float("DurationToDisplayPromptWhenSetToNoIdle", 0);
    behaviour->_promptName = settings.Text("Prompt");
    behaviour->Clip = &clip;
    return behaviour;
}

void TimelineControlBehaviour::ShowButton(bool shown) {
    if (auto* button = PromptButton.Get())
        button->SetActive(shown);
}

void TimelineControlBehaviour::Unsubscribe() {
    if (_scrub)
        TimelineSkipBehaviour::PostScrub().Remove(_scrub);
    _scrub = {};
    if (auto* object = PromptButton.Get(); object && _click)
        if (auto* button = object->GetComponent<Engine::UI::Button>())
            button->OnClick.Remove(_click);
    _click = {};
}

void TimelineControlBehaviour::OnGraphStart(Engine::ClipPlayable& playable) {
    ImprovedTimelineBehaviour::OnGraphStart(playable);
    if (playable.director && !_promptName.empty())
        PromptButton = Engine::Weak<Engine::SceneObject>(
            dynamic_cast<Engine::SceneObject*>(playable.director->GetReferenceValue(_promptName)));
    ShowButton(false);
    Unsubscribe();
    _prompting = false;
    _promptsShown = 0;
    _loopsDone = 0;
}

void TimelineControlBehaviour::OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData&) {
    if (Location == PromptLocation::Start && playable.director)
        Prompt(*playable.director);
}

void TimelineControlBehaviour::ProcessFrame(Engine::ClipPlayable& playable, const Engine::FrameData& frame,
                                            Engine::Object* binding) {
    ImprovedTimelineBehaviour::ProcessFrame(playable, frame, binding);
    if (_prompting && IdleDuration > 0 && IdleDuringPrompt == PromptIdle::None) {
        _idleSeconds += Tech::Flow::Transient::DeltaTimeSeconds();
        if (IdleDuration <= _idleSeconds)
            CancelPrompt();
    }
    if (Location == PromptLocation::Any && playable.director)
        Prompt(*playable.director);
}

void TimelineControlBehaviour::OnBehaviourEnd(Engine::PlayableDirector& director, const Engine::FrameData&) {
    if (_loopsDone < TriggerPromptAfterLoopCount) {
        _loopsDone++;
        TimelineSkipBehaviour::Skip(SkipLocation::Start, director, *Clip);
    } else if (_prompting && IdleDuringPrompt == PromptIdle::Loop) {
        TimelineSkipBehaviour::Skip(SkipLocation::Start, director, *Clip);
    } else if (_prompting && IdleDuringPrompt == PromptIdle::None) {
        CancelPrompt();
    } else if (Location == PromptLocation::End && !_promptedThisPass) {
        Prompt(director);
    } else {
        _promptedThisPass = false;
    }
}

void TimelineControlBehaviour::Prompt(Engine::PlayableDirector& director) {
    if (_prompting || _loopsDone < TriggerPromptAfterLoopCount)
        return;
    // A prompt past the limit is not shown and does not count as prompting, so no clip is
    // left replaying with no button to tap.
    if (MaxTriggerCount > 0 && _promptsShown >= MaxTriggerCount)
        return;
    _prompting = true;
    _promptsShown++;
    if (IdleDuringPrompt == PromptIdle::Pause)
        director.Pause();
    if (IdleDuringPrompt == PromptIdle::Loop && Location == PromptLocation::End)
        TimelineSkipBehaviour::Skip(SkipLocation::Start, director, *Clip);
    _idleSeconds = 0;
    if (auto* object = PromptButton.Get()) {
        ShowButton(true);
        Unsubscribe();
        const double start = Clip->start, end = Clip->End();
        _scrub = TimelineSkipBehaviour::PostScrub().Add(this, [this, start, end](double target) {
            if (target < start || target > end)
                CancelPrompt();
        });
        if (auto* button = object->GetComponent<Engine::UI::Button>()) {
            Engine::Weak<Engine::PlayableDirector> weak(&director);
            _click = button->OnClick.Add(this, [this, weak] {
                if (auto* live = weak.Get())
                    OnPromptComplete(*live);
                ShowButton(false);
            });
        }
    }
    _promptedThisPass = true;
}

void TimelineControlBehaviour::CancelPrompt() {
    _prompting = false;
    Unsubscribe();
    ShowButton(false);
    _idleSeconds = 0;
}

void TimelineControlBehaviour::OnPromptComplete(Engine::PlayableDirector& director) {
    Unsubscribe();
    if (IdleDuringPrompt == PromptIdle::Pause)
        director.Resume();
    switch (ActionAfterPrompt) {
    case PromptAction::EndTimeline: director.MarkDone(); break;
    case PromptAction::ScrubToEnd: TimelineSkipBehaviour::Skip(SkipLocation::End, director, *Clip); break;
    case PromptAction::ScrubToStart: TimelineSkipBehaviour::Skip(SkipLocation::Start, director, *Clip); break;
    case PromptAction::Nothing: break;
    }
    ShowButton(false);
    _prompting = false;
}

} // namespace Client::Timeline
