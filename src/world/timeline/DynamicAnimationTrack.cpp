/*
 * Plays animations chosen by tag on a track's animator, in step with a song, and hands the body
 * back to the parent's animator in between. `ProcessFrame` finds both animators, stores the
 * frame's delta and, once, builds a player for each clip; `UpdateMixer` is a separate call that
 * must follow it and moves the players on. A player keeps its own clock, which the deltas advance
 * and the shared `OnNewTimeSet` event corrects. The song's time, pause state and tag lookup come
 * from the installed `SongClock`, whose hooks may be empty.
 */
#include "world/timeline/DynamicAnimationTrack.h"

#include "world/timeline/ImprovedPlayable.h"

#include "framework/general/Assert.h"
#include "framework/general/Log.h"

#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Client::Timeline {

namespace {
SongClock& Installed() {
    static SongClock clock;
    return clock;
}

void SongLog(const std::string& message) { Tech::General::Log::Info("#Songs# " + message); }

/// The clip asset: the tag of the verse item's animation to play.
class DynamicAnimationClip : public ImprovedPlayable {
public:
    Engine::Ref<DynamicAnimationData> Template = Engine::New<DynamicAnimationData>();

    static Engine::Ref<DynamicAnimationClip> FromSettings(const Engine::TimelineClip& clip) {
        auto asset = Engine::New<DynamicAnimationClip>();
        auto found = clip.settings.find("Tag");
        // A clip without a "Tag" setting gets an empty tag rather than an error.
        asset->Template->Tag = found != clip.settings.end() ? found->second : std::string();
        return asset;
    }
    /// Not registered with the run's behaviours: only its mixer reads it.
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset&) override {
        return Engine::New<DynamicAnimationData>(*Template);
    }
};
} // namespace

void SongClock::Install(SongClock clock) {
    Engine::StaticReset::Register("SongClock", [] {
        // A reset drops the hooks and the listeners alike, as both are static and would otherwise
        // outlast the song.
        Installed() = {};
        OnNewTimeSet().Clear();
    });
    Installed() = std::move(clock);
}

const SongClock& SongClock::Current() { return Installed(); }

Engine::Event<double>& SongClock::OnNewTimeSet() {
    static Engine::Event<double> event;
    return event;
}

// With no clock installed the song stands at 0 and, by the next method, is not paused.
double SongClock::Time() { return Installed().CurrentSongTime ? Installed().CurrentSongTime() : 0.0; }
bool SongClock::Paused() { return Installed().IsPaused && Installed().IsPaused(); }

DynamicAnimationClipData::DynamicAnimationClipData(Engine::Ref<DynamicAnimationData> data,
                                                   const Engine::TimelineClip& clip,
                                                   Engine::Animator* animator)
    : Data(std::move(data)), StartTime(clip.start), EndTime(clip.End()), Animator(animator) {
    // The listener captures `this`, so the destructor must remove it; otherwise the next jump of
    // the song would call into a destroyed player.
    _timeSet = SongClock::OnNewTimeSet().Add(this, [this](double time) { OnNewTimeSet(time); });
}

DynamicAnimationClipData::~DynamicAnimationClipData() {
    SongClock::OnNewTimeSet().Remove(_timeSet);
    DestroyGraph();
}

void DynamicAnimationClipData::Update(float delta) {
    if (SongClock::Paused())
        return;
    // The clock moves before the state is checked, so a clip starts or ends on the frame that
    // crosses its edge. On a starting frame `CreateGraph` has put the graph at 0, and the delta is
    // added to that.
    _clock += delta;
    UpdatePlayState();
    if (IsPlaying && HasGraph())
        Evaluate(_graph->GetInput(0).time + delta);
}

void DynamicAnimationClipData::UpdatePlayState() {
    // The end is exclusive: a clip from 10 to 12 plays at 10.0 but not at 12.0, so a neighbour
    // starting at 12 takes over without both playing.
    bool playing = StartTime <= _clock && _clock < EndTime;
    if (playing == IsPlaying)
        return;
    IsPlaying = playing;
    if (playing) {
        CreateGraph();
        return;
    }
    if (HasGraph()) {
        SongLog("Dynamic Clip => Evaluate Graph At Time: " + Engine::ToText(_clock));
        // Sets the time the graph already has once more, which must happen before `DestroyGraph`
        // drops it.
        Evaluate(_graph->GetInput(0).time);
    }
    DestroyGraph();
}

// Looks the tag up anew at every start, so the same clip can play a different animation after the
// song's lookup changes. Without an animator there is no graph, yet `CurrentlyPlayingClip` is
// still set and can be reported by the mixer.
void DynamicAnimationClipData::CreateGraph() {
    DestroyGraph();
    auto* animator = Animator.Get();
    const auto& get = SongClock::Current().GetAnimationClipForTag;
    CurrentlyPlayingClip = get && Data ? get(Data->Tag) : nullptr;
    if (!animator)
        return;
    _graph = Engine::AnimationMixer::Create(*animator, 1);
    _graph->SetManual(true);
    if (CurrentlyPlayingClip)
        _graph->SetInput(0, CurrentlyPlayingClip, 0);
    // A tag with no animation still gets a graph, but at weight 0, and the player counts as
    // playing for its whole span.
    _graph->SetInputWeight(0, CurrentlyPlayingClip ? 1.0f : 0.0f);
    Evaluate(0);
}

// Can be called repeatedly: it skips a missing or already invalid graph and leaves both members
// null.
void DynamicAnimationClipData::DestroyGraph() {
    if (_graph && _graph->IsValid())
        _graph->Destroy();
    _graph = nullptr;
    CurrentlyPlayingClip = nullptr;
}

void DynamicAnimationClipData::Evaluate(double seconds) {
    if (HasGraph())
        _graph->SetInputTime(0, seconds);
}

void DynamicAnimationClipData::OnNewTimeSet(double time) {
    _clock = time;
    UpdatePlayState();
    if (IsPlaying)
        Evaluate(_clock - StartTime);
}

void DynamicAnimationMixer::Initialise(std::vector<Engine::TimelineClip> clips) {
    SongLog("Mixer Initialise");
    _timelineClips = std::move(clips);
}

void DynamicAnimationMixer::ProcessFrame(Engine::PlayableDirector&, const Engine::FrameData& frame,
                                         Engine::Object* binding,
                                         std::span<const Engine::MixerInput> inputs) {
    _lastFrameDeltaTime = SongClock::Paused() ? 0.0f : frame.deltaTime;
    if (!_animator.Get()) {
        auto* animator = dynamic_cast<Engine::Animator*>(binding);
        if (!animator)
            if (auto* object = dynamic_cast<Engine::SceneObject*>(binding))
                animator = object->GetComponent<Engine::Animator>();
        _animator = Engine::Weak<Engine::Animator>(animator);
    }
    auto* animator = _animator.Get();
    if (!animator)
        return;
    // The parent is looked up on every frame, and without an animator on it `UpdateMixer` does
    // nothing.
    Engine::SceneObject* parent = animator->Owner().Parent();
    auto* associated = parent ? parent->GetComponent<Engine::Animator>() : nullptr;
    _associatedAnimator = Engine::Weak<Engine::Animator>(associated);
    if (!associated)
        Tech::General::Log::Error(
            "#Songs# Dynamic Track does not have a parent animator! Dynamic Animator = " +
            animator->Owner().Name() + ", Parent = " + (parent ? parent->Name() : "null"));
    if (_hasInitialised)
        return;
    _hasInitialised = true;
    SongLog("Playables Count = " + std::to_string(inputs.size()));
    SongLog("Timeline Clip Count = " + std::to_string(_timelineClips.size()));
    Tech::General::Assert::True(inputs.size() == _timelineClips.size(),
                                "Timeline Clip Count does not match Playable Clip Count");
    // Clips and inputs are matched by position, so both lists must be in the same order. The
    // double bound keeps the loop inside the shorter list if the counts differ.
    for (size_t i = 0; i < inputs.size() && i < _timelineClips.size(); ++i) {
        // An input of another type gives null data, which `CreateGraph` accepts by playing no
        // clip.
        Engine::Ref<DynamicAnimationData> data(dynamic_cast<DynamicAnimationData*>(inputs[i].behaviour));
        _dynamicData.push_back(Engine::New<DynamicAnimationClipData>(data, _timelineClips[i], animator));
    }
}

void DynamicAnimationMixer::UpdateMixer() {
    auto* animator = _animator.Get();
    auto* associated = _associatedAnimator.Get();
    if (!animator || !associated)
        return;
    bool anyPlaying = false;
    for (const auto& player : _dynamicData) {
        // `Update` is called on its own line, not inside the condition, so that every player moves
        // on even after one is found playing.
        player->Update(_lastFrameDeltaTime);
        anyPlaying = anyPlaying || player->IsPlaying;
    }
    // Exactly one of the two animators is enabled, so they do not both pose the child.
    animator->SetEnabled(anyPlaying);
    associated->SetEnabled(!anyPlaying);
}

std::pair<Engine::Ref<Engine::AnimationClip>, float>
DynamicAnimationMixer::GetCurrentlyPlayingAnimationClip() const {
    const DynamicAnimationClipData* latest = nullptr;
    // When clips overlap, the one that started last wins, and on equal starts the first in the
    // list. With starts at 10 and 14 and the song at 15, the second is returned with time 1. The
    // time comes from the song, not from the player's own clock.
    for (const auto& player : _dynamicData)
        if (player->CurrentlyPlayingClip && (!latest || player->StartTime > latest->StartTime))
            latest = player.Get();
    if (!latest)
        return {nullptr, 0.0f};
    return {latest->CurrentlyPlayingClip, float(SongClock::Time() - latest->StartTime)};
}

void DynamicAnimationTrack::Register() {
    ImprovedTimelineTrack::Register<DynamicAnimationClip>(Kind, [](const Engine::TrackAsset& track) {
        auto mixer = Engine::New<DynamicAnimationMixer>();
        // The mixer gets its own copy of the clips here, before its first frame, because
        // `ProcessFrame` pairs them with the inputs.
        mixer->Initialise(track.clips);
        return Engine::Ref<Engine::TrackMixer>(mixer);
    });
}

std::vector<DynamicAnimationMixer*>
DynamicAnimationTrack::MixersOf(const Engine::PlayableDirector& director) {
    std::vector<DynamicAnimationMixer*> mixers;
    // A director without a timeline gives an empty list, and so does one with no mixers of this
    // kind. The pointers returned do not own the mixers.
    if (!director.Asset())
        return mixers;
    for (const auto& track : director.Asset()->Tracks())
        if (track.type == Kind)
            if (auto* mixer = dynamic_cast<DynamicAnimationMixer*>(director.MixerOf(track.name)))
                mixers.push_back(mixer);
    return mixers;
}

} // namespace Client::Timeline
