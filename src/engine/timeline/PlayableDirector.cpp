/*
 * Runs a timeline asset against scene objects. Build turns the tracks into runs of mixers, clip
 * playables and behaviours, Advance moves the playhead and applies the wrap mode, EvaluateAt
 * brings the runs to a given time, and Teardown ends them. _running tells whether the runs exist
 * and _state whether they advance, so a paused director keeps its runs and a stopped one has none.
 * _time is the playhead, while _evaluated marks where the next stretch of signals begins. Hooks
 * and events can call back into the director, which is why _running is tested again after them.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"
#include "engine/timeline/SignalReceiver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Bounds the passes one Advance replays, so a very short timeline and a long step cannot hold up
// the frame.
constexpr int MaxLoopsInOneFrame = 1000;
}

std::string PlayableDirector::ToString() const {
    return Format("PlayableDirector of \"{0}\" ({1})", OwnerOrNull() ? Name() : std::string("?"),
                  _asset ? _asset->Name() : std::string("no timeline"));
}

// Copies the settings but not the run: the copy has no runs of its own and stands at the initial
// time even if the other is playing.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Cloneable(other), _asset(other._asset), _wrap(other._wrap), _updateMode(other._updateMode),
      _playOnAwake(other._playOnAwake), _initialTime(other._initialTime), _bindings(other._bindings),
      _references(other._references) {
    _time = _initialTime;
}

void PlayableDirector::SetAsset(Ref<TimelineAsset> asset) {
    if (_asset == asset)
        return;
    // The runs point at tracks and clips inside the old asset, so they must end before it is let
    // go.
    if (_running)
        Stop();
    _asset = std::move(asset);
}

// ---- bindings -----------------------------------------------------------------------------

void PlayableDirector::SetGenericBinding(std::string_view key, Object* binding) {
    _bindings[std::string(key)] = Weak<Object>(binding);
}

// Afterwards the key is looked up by name again.
void PlayableDirector::ClearGenericBinding(std::string_view key) {
    if (auto it = _bindings.find(key); it != _bindings.end())
        _bindings.erase(it);
}

Object* PlayableDirector::Find(std::string_view key) const {
    if (key.empty() || !OwnerOrNull())
        return nullptr;
    // The director's own hierarchy first, then the loaded scenes.
    std::vector<SceneObject*> open{&const_cast<SceneObject&>(Owner()).Root()};
    // Visits the hierarchy depth first from its root, not from the director's own object. Children
    // are pushed last to first so that the first child is visited first. A destroyed object is not
    // returned, but its children are still searched.
    while (!open.empty()) {
        SceneObject* at = open.back();
        open.pop_back();
        if (at->Name() == key && !at->IsDestroyed())
            return at;
        for (size_t i = at->ChildCount(); i-- > 0;)
            open.push_back(&at->Child(i));
    }
    return SceneManager::FindObject(key);
}

Object* PlayableDirector::GetGenericBinding(std::string_view key) const {
    // An entry settles the matter even when its object is gone; only a key without an entry is
    // searched by name.
    if (auto it = _bindings.find(key); it != _bindings.end())
        return it->second.Get();
    return Find(key);
}

void PlayableDirector::SetReferenceValue(std::string_view name, Object* value) {
    _references[std::string(name)] = Weak<Object>(value);
}

void PlayableDirector::ClearReferenceValue(std::string_view name) {
    if (auto it = _references.find(name); it != _references.end())
        _references.erase(it);
}

Object* PlayableDirector::GetReferenceValue(std::string_view name) const {
    if (auto it = _references.find(name); it != _references.end())
        return it->second.Get();
    return Find(name);
}

// ---- the run ------------------------------------------------------------------------------

void PlayableDirector::Build() {
    _runs.clear();
    _running = true;
    // Every build starts over at the initial time, also when RebuildGraph makes it in the middle
    // of a run.
    _time = _initialTime;
    _evaluated = _time;
    for (auto& track : _asset->Tracks()) {
        const TrackKinds::Kind* kind = TrackKinds::Find(track.type);
        if (!kind) {
            Diagnostics::Report(Severity::Info, "timeline",
                                Format("{0}: no track kind \"{1}\" is known; the track \"{2}\" is left out",
                                       ToString(), track.type, track.name));
            continue;
        }
        TrackRun run;
        // The run and its playables hold plain pointers into the asset, so its track and clip
        // lists must stay in place while the run exists.
        run.track = &track;
        run.mixer = kind->mixer ? kind->mixer(track) : New<TrackMixer>();
        size_t n = track.clips.size();
        run.playables.resize(n);
        run.behaviours.resize(n);
        run.easeIn.assign(n, 0);
        run.easeOut.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            const TimelineClip& clip = track.clips[i];
            // Playables start inactive, so the first evaluation inside a clip counts as entering
            // it.
            run.playables[i] = {this, &track, &clip, clip.clipIn, 0, false};
            if (kind->behaviour)
                run.behaviours[i] = kind->behaviour(track, clip);
            // Clips that overlap fade across the overlap: the later in, the earlier out.
            for (size_t j = 0; j < n; ++j) {
                const TimelineClip& other = track.clips[j];
                if (j == i)
                    continue;
                // With clips at 0 to 5 and 4 to 8, the second gets an ease-in of 5 - 4 = 1 and the
                // first an ease-out of 1. A clip lying wholly inside another gets no fade from it,
                // nor does the outer one.
                if (other.start < clip.start && other.End() > clip.start && other.End() < clip.End())
                    run.easeIn[i] = std::max(run.easeIn[i], other.End() - clip.start);
                if (other.start > clip.start && other.start < clip.End() && other.End() > clip.End())
                    run.easeOut[i] = std::max(run.easeOut[i], clip.End() - other.start);
            }
        }
        _runs.push_back(std::move(run));
    }
    // A separate pass, so that the hooks run when all tracks are built.
    for (auto& run : _runs) {
        run.mixer->OnGraphStart(*this, *run.track);
        for (size_t i = 0; i < run.behaviours.size(); ++i)
            if (run.behaviours[i])
                run.behaviours[i]->OnGraphStart(run.playables[i]);
    }
}

void PlayableDirector::Teardown() {
    FrameData frame{_time, 0, false};
    // The runs are moved out and _running cleared before any hook is called, so a hook that calls
    // Stop returns at once.
    auto runs = std::move(_runs);
    _runs.clear();
    _running = false;
    // Behaviours of a paused director had their pause hook in Pause and are not told twice.
    for (auto& run : runs)
        for (size_t i = 0; i < run.behaviours.size(); ++i)
            if (run.behaviours[i] && run.playables[i].active && _state == PlayState::Playing)
                run.behaviours[i]->OnBehaviourPause(run.playables[i], frame);
    for (auto& run : runs)
        for (size_t i = 0; i < run.behaviours.size(); ++i)
            if (run.behaviours[i])
                run.behaviours[i]->OnPlayableDestroy(run.playables[i]);
    for (auto& run : runs)
        run.mixer->OnPlayableDestroy(*this);
}

// _state is left alone: a director that was playing goes on playing, and its next evaluation
// enters the clips anew.
void PlayableDirector::RebuildGraph() {
    if (!_asset)
        return;
    if (_running)
        Teardown();
    Build();
}

void PlayableDirector::Play(Ref<TimelineAsset> asset) {
    SetAsset(std::move(asset));
    Play();
}

void PlayableDirector::Play() {
    if (!_asset) {
        Diagnostics::Report(Severity::Warning, "timeline", ToString() + ": Play without a timeline");
        return;
    }
    // Existing runs are kept, which is what makes Play after Pause a resume at the same time.
    if (!_running)
        Build();
    if (_state == PlayState::Playing)
        return;
    _state = PlayState::Playing;
    FrameData frame{_time, 0, false};
    for (auto& run : _runs) {
        // This reaches clips that were already active, as after a pause. In a fresh run none is
        // active yet, and the evaluation below enters them.
        for (size_t i = 0; i < run.behaviours.size(); ++i)
            if (run.behaviours[i] && run.playables[i].active)
                run.behaviours[i]->OnBehaviourPlay(run.playables[i], frame);
        run.mixer->OnPlayed(*this);
    }
    Played.Raise(*this);
    // A handler of Played may have stopped or paused the director. The evaluation sends no
    // signals; one that lies exactly at the start time goes out with the first Advance.
    if (_running && _state == PlayState::Playing)
        EvaluateAt(_time, 0, false, _time);
}

void PlayableDirector::Pause() {
    if (!_running || _state == PlayState::Paused)
        return;
    // Set before the hooks, because the audio behaviour reads the state to tell a pause from
    // leaving the clip.
    _state = PlayState::Paused;
    FrameData frame{_time, 0, false};
    for (auto& run : _runs) {
        for (size_t i = 0; i < run.behaviours.size(); ++i)
            if (run.behaviours[i] && run.playables[i].active)
                run.behaviours[i]->OnBehaviourPause(run.playables[i], frame);
        run.mixer->OnPaused(*this);
    }
    Paused.Raise(*this);
}

void PlayableDirector::Resume() { Play(); }

void PlayableDirector::Stop() {
    if (!_running)
        return;
    // Teardown must come before the state changes: it sends the pause hooks only while the state
    // is still Playing, and a sound is then ended rather than held.
    Teardown();
    _state = PlayState::Paused;
    _time = _initialTime;
    _evaluated = _time;
    // Raised last, when the director is fully reset, so a handler can start it again.
    Stopped.Raise(*this);
}

void PlayableDirector::MarkDone() { Stop(); }

void PlayableDirector::SetTime(double seconds) {
    _time = std::max(0.0, seconds);
    _evaluated = _time; // a seek passes over signals without sending them
}

// Works while paused as well: clips are posed and their active flags updated, but no play or pause
// hooks and no signals are sent. A later Play then starts the behaviours of the active clips.
void PlayableDirector::Evaluate() {
    if (!_asset)
        return;
    if (!_running)
        Build();
    EvaluateAt(_time, 0, false, _time);
}

void PlayableDirector::Update() {
    if (!_running || _state != PlayState::Playing || _updateMode == DirectorUpdateMode::Manual)
        return;
    Advance(_updateMode == DirectorUpdateMode::UnscaledGameTime ? Time::UnscaledDeltaTime()
                                                                : Time::DeltaTime());
}

void PlayableDirector::Advance(double seconds) {
    if (!_running || _state != PlayState::Playing)
        return;
    double duration = Duration();
    // Usually equal to _time, but past the end of the timeline once Hold has sent the last
    // signals.
    double from = _evaluated;
    double to = _time + seconds;
    if (to < duration || (to == from && to < duration)) {
        EvaluateAt(to, float(seconds), true, from);
        return;
    }
    switch (_wrap) {
    case DirectorWrapMode::Loop: {
        // Without a length the loop below would not get anywhere and fmod would give NaN.
        if (duration <= 0) {
            EvaluateAt(0, float(seconds), true, 0);
            return;
        }
        // Each pass over the end sends the signals up to the end, then starts again at 0.
        int loops = 0;
        // With a duration of 2, a playhead at 1.5 and a step of 3, the target is 4.5. The first
        // pass sends the signals from 1.5 to 2, the second those from 0 to 2, and the remaining
        // 0.5 is evaluated from 0.
        while (to >= duration && loops++ < MaxLoopsInOneFrame) {
            for (const auto& run : _runs)
                EmitSignals(run, from, duration + 1e-9);
            from = 0;
            to -= duration;
        }
        // Matters when the pass limit was reached: the passes left over are dropped without their
        // signals.
        to = std::fmod(std::max(0.0, to), duration);
        EvaluateAt(to, float(seconds), true, 0);
        return;
    }
    case DirectorWrapMode::Hold:
        EvaluateAt(duration, float(seconds), true, from, duration + 1e-9);
        // The next Advance then asks for an empty range. The state stays Playing, so the last
        // frame is evaluated again on each update.
        _evaluated = duration + 1e-9; // the end's signals are sent once
        return;
    case DirectorWrapMode::None:
        // The end is evaluated before stopping, so the last frame and its signals are not lost.
        EvaluateAt(duration, float(seconds), true, from, duration + 1e-9);
        if (_running)
            Stop();
        return;
    }
}

void PlayableDirector::EmitSignals(const TrackRun& run, double from, double to) {
    if (run.track->type != "signal" || to <= from)
        return;
    for (const auto& clip : run.track->clips) {
        // The range includes from and excludes to. A signal at 1.0 is passed over by the step from
        // 0.9 to 1.0 and sent by the step from 1.0 to 1.1, so it goes out once.
        if (clip.start < from || clip.start >= to)
            continue;
        Signal signal{clip.signal.empty() ? clip.displayName : clip.signal, clip.start, this};
        std::string key = run.track->binding.empty() ? run.track->name : run.track->binding;
        Object* bound = GetGenericBinding(key);
        auto* object = dynamic_cast<SceneObject*>(bound);
        if (!object)
            if (auto* component = dynamic_cast<Component*>(bound))
                object = component->OwnerOrNull();
        if (!object)
            object = OwnerOrNull(); // an unbound signal track speaks to the director's own object
        bool heard = false;
        if (object)
            for (auto* receiver : object->GetComponents<SignalReceiver>()) {
                receiver->OnNotify(signal);
                heard = true;
            }
        if (!heard)
            Diagnostics::Report(
                Severity::Warning, "timeline",
                Format("{0}: the signal \"{1}\" reached no signal receiver", ToString(), signal.name));
    }
}

void PlayableDirector::EvaluateAt(double time, float delta, bool playback, double signalsFrom,
                                  double signalsTo) {
    // Stored before any hook runs, so a seek made by a hook is kept for the next Advance, while
    // this pass goes on with its own time.
    _time = time;
    _evaluated = time;
    double duration = Duration();
    FrameData frame{time, delta, playback};
    std::vector<MixerInput> inputs;
    // Hooks may stop the run or seek; work over what the run was when the evaluation began.
    auto runs = _runs.size();
    for (size_t r = 0; r < runs && _running && r < _runs.size(); ++r) {
        TrackRun& run = _runs[r];
        // A reference of its own keeps the mixer alive if its ProcessFrame stops the run.
        Ref<TrackMixer> mixer = run.mixer;
        const TrackAsset& track = *run.track;
        Object* binding = GetGenericBinding(track.binding.empty() ? track.name : track.binding);
        inputs.clear();
        for (size_t i = 0; i < run.playables.size(); ++i) {
            ClipPlayable& p = run.playables[i];
            const TimelineClip& clip = *p.clip;
            // A clip ends just before its End, so of two adjoining clips only the later is active
            // at the seam. At the end of the timeline a clip that reaches it stays active: with a
            // duration of 10, a clip from 6 to 10 still shows at 10.
            bool active = (time >= clip.start && time < clip.End()) ||
                          (time >= duration && clip.End() >= duration && time >= clip.start);
            // After its end a clip with an extrapolation plays on until the track's next clip.
            bool extrapolating = false;
            if (!active && clip.postExtrapolation != ClipExtrapolation::None && time >= clip.End()) {
                extrapolating = true;
                // With a clip ending at 3 and the next starting at 5, the first plays on at 4 and
                // gives way at 5.
                for (const TimelineClip& other : track.clips)
                    if (&other != &clip && other.start >= clip.End() && time >= other.start)
                        extrapolating = false;
                active = extrapolating;
            }
            float weight = 0;
            if (active) {
                weight = 1;
                // The clip's own ease and the one from an overlap do not add up; the longer
                // counts.
                double in = std::max(clip.easeIn, run.easeIn[i]),
                       out = std::max(clip.easeOut, run.easeOut[i]);
                // For clips at 0 to 5 and 4 to 8 without longer eases of their own, time 4.25
                // gives the later 0.25 / 1 = 0.25 and the earlier 0.75 / 1 = 0.75.
                if (in > 0 && time - clip.start < in)
                    weight = float((time - clip.start) / in);
                // While extrapolating, the time left is negative and would pull the weight to 0,
                // so the ease-out is skipped. Where both fades apply, the lower weight counts.
                if (out > 0 && !extrapolating && clip.End() - time < out)
                    weight = std::min(weight, float((clip.End() - time) / out));
                weight = std::clamp(weight, 0.0f, 1.0f);
            }
            // Without extrapolation the time is held at the clip's end, so a clip that was left
            // keeps its last local time.
            p.localTime = clip.LocalTime(
                clip.postExtrapolation == ClipExtrapolation::None ? std::min(time, clip.End()) : time);
            p.weight = weight;
            ClipBehaviour* behaviour = run.behaviours[i].Get();
            // Local time, weight and flag are already up to date when the hooks run. While paused
            // only the flag changes.
            if (active != p.active) {
                p.active = active;
                if (behaviour && _state == PlayState::Playing) {
                    if (active)
                        behaviour->OnBehaviourPlay(p, frame);
                    else
                        behaviour->OnBehaviourPause(p, frame);
                }
            }
            if (active && behaviour) {
                behaviour->PrepareFrame(p, frame);
                behaviour->ProcessFrame(p, frame, binding);
            }
            // Inactive clips are passed too, with weight 0, so an input's index is always its
            // clip's index in the track.
            inputs.push_back({&p, behaviour, weight});
        }
        // The inputs point at playables that went with the run, so they must not reach the mixer.
        if (!_running)
            break;
        mixer->ProcessFrame(*this, frame, binding, inputs);
        // A negative signalsTo stands for the evaluated time. Signals go out after the track's
        // mixer has run, and only in playback.
        if (playback && _running && r < _runs.size())
            EmitSignals(_runs[r], signalsFrom, signalsTo < 0 ? time : signalsTo);
    }
}

// Empty when no run exists. The pointers are not owning and are good only while the run lasts.
std::vector<ClipBehaviour*> PlayableDirector::Behaviours() const {
    std::vector<ClipBehaviour*> out;
    for (const auto& run : _runs)
        for (const auto& b : run.behaviours)
            if (b)
                out.push_back(b.Get());
    return out;
}

// Gives the first track of that name, or null when there is no run or the track's kind was
// unknown.
TrackMixer* PlayableDirector::MixerOf(std::string_view track) const {
    for (const auto& run : _runs)
        if (run.track->name == track)
            return run.mixer.Get();
    return nullptr;
}

void PlayableDirector::Awake() {
    if (_playOnAwake && _asset)
        Play();
}

// Ending the run here lets behaviours and mixers release what they hold, such as a playing sound.
void PlayableDirector::OnDestroy() {
    if (_running)
        Stop();
}

void PlayableDirector::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    // The first spelling wins when both are present. A missing field gives null and leaves the
    // setting as it was.
    auto field = [&](const char* upper, const char* lower) -> const nlohmann::json* {
        if (auto it = json.find(upper); it != json.end())
            return &*it;
        if (auto it = json.find(lower); it != json.end())
            return &*it;
        return nullptr;
    };
    if (const auto* timeline = field("Timeline", "timeline"); timeline && !timeline->is_null()) {
        if (!timeline->is_string())
            reader.Fail("\"timeline\" is the address of a timeline");
        try {
            // Whatever the loading throws is passed on as a failure of the reader.
            SetAsset(TimelineAsset::Load(timeline->get<std::string>()));
        } catch (const std::exception& e) {
            reader.Fail(e.what());
        }
    }
    if (const auto* play = field("PlayOnStart", "play-on-start")) {
        if (!play->is_boolean())
            reader.Fail("\"play-on-start\" is true or false");
        _playOnAwake = play->get<bool>();
    }
    if (const auto* loop = field("Loop", "loop")) {
        if (!loop->is_boolean())
            reader.Fail("\"loop\" is true or false");
        // An explicit false chooses None, so it also replaces a Hold set before.
        _wrap = loop->get<bool>() ? DirectorWrapMode::Loop : DirectorWrapMode::None;
    }
}

} // namespace Engine
