/*
 * Lets a clip hold the timeline for a tap on a prompt button: it can replay the clip, pause the
 * director or simply wait while the prompt is up. Prompt opens it from the clip's start, from any
 * processed frame or from its end, depending on Location. It closes through OnPromptComplete when
 * the button is clicked, or through CancelPrompt when time runs out or the timeline is scrubbed
 * out of the clip. Counters for loops and prompts start again with each run, and the end notice of
 * the base class drives the replays.
 */
#include "world/timeline/TimelineControlBehaviour.h"

#include "world/timeline/TimelineSettings.h"

#include <algorithm>

#include "framework/flow/Coroutine.h"
#include "framework/scene/GameCanvas.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Timeline {

Engine::Ref<TimelineControlClip> TimelineControlClip::FromSettings(const Engine::TimelineClip& clip) {
    auto asset = Engine::New<TimelineControlClip>();
    asset->Template = TimelineControlBehaviour::Read(clip);
    return asset;
}

// With the defaults, zero means no limit of prompts, no loops before the first prompt and no idle
// timeout. The clip is kept by pointer, so it has to outlive the behaviour; the prompt's name is
// resolved later, when a director is at hand.
Engine::Ref<TimelineControlBehaviour> TimelineControlBehaviour::Read(const Engine::TimelineClip& clip) {
    auto behaviour = Engine::New<TimelineControlBehaviour>();
    TimelineSettings settings(clip);
    behaviour->ActionAfterPrompt = settings.Enum("ActionAfterPrompt", PromptAction::Nothing);
    behaviour->IdleDuringPrompt = settings.Enum("IdleDuringPrompt", PromptIdle::Loop);
    behaviour->Location = settings.Enum("PromptLocation", PromptLocation::Start);
    behaviour->MaxTriggerCount = settings.Int("MaxTriggerCount", 0);
    behaviour->TriggerPromptAfterLoopCount = settings.Int("TriggerPromptAfterLoopCount", 0);
    behaviour->IdleDuration = settings.Float("DurationToDisplayPromptWhenSetToNoIdle", 0);
    behaviour->ShouldShowFadeDuringSkip = settings.Bool("ShouldShowFadeDuringSkip", false);
    behaviour->TotalFadeDuration = settings.Float("TotalFadeDuration", 0.4f);
    behaviour->FadeColour = settings.Colour("FadeColour", Engine::Color(1, 1, 1, 1));
    behaviour->_promptName = settings.Text("Prompt");
    behaviour->Clip = &clip;
    return behaviour;
}

void TimelineControlBehaviour::ShowButton(bool shown) {
    if (auto* button = PromptButton.Get())
        button->SetActive(shown);
}

// Clears both handles, so calling it again does nothing. If the button is already gone, its click
// handle is simply dropped.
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
    // The button stays hidden until Prompt shows it, and handlers left from a previous run are
    // removed before the counters restart.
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
    // The timeout applies to PromptIdle::None alone. With IdleDuration 3, the prompt closes in the
    // frame in which the summed time reaches 3 seconds.
    if (_prompting && IdleDuration > 0 && IdleDuringPrompt == PromptIdle::None) {
        _idleSeconds += Tech::Flow::Transient::DeltaTimeSeconds();
        if (IdleDuration <= _idleSeconds)
            CancelPrompt();
    }
    // Asks again every frame; Prompt turns the call away while one is open or loops are still due.
    if (Location == PromptLocation::Any && playable.director)
        Prompt(*playable.director);
}

// The order of the cases matters. Loops due before the prompt come first: with
// TriggerPromptAfterLoopCount 2, the first two ends replay the clip and raise _loopsDone to 1 and
// 2, and only then can a prompt open. After that an open prompt either replays the clip or closes,
// and a prompt at the end is considered last.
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
        // Reached, for example, when an End prompt with Loop was answered during its replay: the
        // flag stops that pass from prompting again, and clearing it lets a later end do so.
        _promptedThisPass = false;
    }
}

// Opens a prompt unless one is open, loops are due or the limit is reached. A refused call changes
// nothing, and a prompt without a button still counts and still pauses or loops.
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
    // At the clip's end the playhead is already past the clip, so it is moved back at once;
    // prompts opened inside the clip wait for OnBehaviourEnd to replay it.
    if (IdleDuringPrompt == PromptIdle::Loop && Location == PromptLocation::End)
        TimelineSkipBehaviour::Skip(SkipLocation::Start, director, *Clip);
    _idleSeconds = 0;
    if (auto* object = PromptButton.Get()) {
        ShowButton(true);
        // Old handlers go first, so that one tap is not handled twice.
        Unsubscribe();
        const double start = Clip->start, end = Clip->End();
        // Both bounds belong to the clip: for 10 to 14 s, a scrub to 14 keeps the prompt and one
        // to 14.5 cancels it.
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

// Closes the prompt without running ActionAfterPrompt; the count of prompts shown is kept, so a
// cancelled one still uses up part of MaxTriggerCount.
void TimelineControlBehaviour::CancelPrompt() {
    _prompting = false;
    Unsubscribe();
    ShowButton(false);
    _idleSeconds = 0;
}

void TimelineControlBehaviour::OnPromptComplete(Engine::PlayableDirector& director) {
    // The scrub handler is removed before the action below moves the timeline, so that move is not
    // taken for the user leaving the clip.
    Unsubscribe();
    // A paused director is resumed before the action, and so also when the action is Nothing.
    if (IdleDuringPrompt == PromptIdle::Pause)
        director.Resume();
    switch (ActionAfterPrompt) {
    case PromptAction::EndTimeline: director.MarkDone(); break;
    case PromptAction::ScrubToEnd: SkipTo(SkipLocation::End, director); break;
    case PromptAction::ScrubToStart: SkipTo(SkipLocation::Start, director); break;
    case PromptAction::Nothing: break;
    }
    ShowButton(false);
    _prompting = false;
}

// Without the fade the move happens before this returns; with it, the move comes later, at the
// fade's midpoint, after OnPromptComplete has already closed the prompt.
void TimelineControlBehaviour::SkipTo(SkipLocation location, Engine::PlayableDirector& director) {
    if (!ShouldShowFadeDuringSkip) {
        TimelineSkipBehaviour::Skip(location, director, *Clip);
        return;
    }
    // The owning reference keeps the behaviour alive for the routine, which reads FadeColour and
    // TotalFadeDuration from it; the director may go, and the move is then left out.
    Engine::Ref<TimelineControlBehaviour> self(this);
    Engine::Weak<Engine::PlayableDirector> weak(&director);
    const Engine::TimelineClip* clip = Clip;
    auto action = [weak, location, clip] {
        if (auto* live = weak.Get())
            TimelineSkipBehaviour::Skip(location, *live, *clip);
    };
    Engine::New<Tech::Flow::Coroutine>(
        [self, weak, action] { return self->InternalWhiteFadeRoutine(weak, action); }, "", true);
}

// Covers the screen in the first half of TotalFadeDuration, runs the action while fully covered,
// then uncovers it in the second half. With 0.4 s, each half takes 0.2 s; with 0 both loops are
// skipped and the action runs at once.
Tech::Flow::Routine
TimelineControlBehaviour::InternalWhiteFadeRoutine(Engine::Weak<Engine::PlayableDirector> director,
                                                   std::function<void()> action) {
    auto fade = Engine::SceneObject::Create("WhiteFade");
    auto& rect = fade->AddComponent<Engine::UI::RectTransform>();
    // Under the director's own canvas when its scene has one, else over everything.
    Engine::SceneObject* canvas = nullptr;
    if (auto* live = director.Get(); live && live->Owner().GetScene())
        for (auto* root : live->Owner().GetScene()->RootObjects())
            if (root->GetComponent<Engine::UI::Canvas>()) {
                canvas = root;
                break;
            }
    if (canvas) {
        rect.SetParent(&canvas->GetTransform(), false);
        fade->SetLayer(canvas->Layer());
    } else {
        Tech::Vexel::GameCanvas::ParentToCanvas(rect, false, false);
        fade->SetLayer(Tech::Vexel::GameCanvas::CanvasRectTransform().Owner().Layer());
    }
    // Anchors at opposite corners with no extra size stretch the picture over its whole parent.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    auto& image = fade->AddComponent<Engine::UI::Image>();
    // The overlay must not catch taps meant for the interface beneath it.
    image.SetRaycastTarget(false);
    image.SetColor(FadeColour.WithAlpha(0));
    Engine::Weak<Engine::UI::Image> picture(&image);
    const float half = TotalFadeDuration * 0.5f;
    // The share scales the colour's own alpha: 0.8 at share 0.5 gives 0.4. Clamping absorbs the
    // last step's overshoot, where 0.21 s of 0.2 would give 1.05. The weak reference covers the
    // picture being destroyed between frames.
    auto alpha = [&picture, this](float share) {
        if (auto* live = picture.Get())
            live->SetColor(FadeColour.WithAlpha(FadeColour.a * std::clamp(share, 0.0f, 1.0f)));
    };
    for (float time = 0; time < half;) {
        co_yield nullptr;
        time += Engine::Time::DeltaTime();
        alpha(half > 0 ? time / half : 1);
    }
    // Sets full cover even when the loop above did not run.
    alpha(1);
    if (action)
        action();
    for (float time = 0; time < half;) {
        co_yield nullptr;
        time += Engine::Time::DeltaTime();
        alpha(half > 0 ? 1 - time / half : 0);
    }
    // The picture may already have gone with its parent during the waits.
    if (!fade->IsDestroyed())
        Engine::SceneObject::Destroy(*fade);
}

} // namespace Client::Timeline
