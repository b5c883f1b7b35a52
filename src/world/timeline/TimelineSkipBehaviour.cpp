#include "world/timeline/TimelineSkipBehaviour.h"

#include "world/timeline/TimelineSettings.h"

#include "audio/components/FMODTimelineBehaviour.h"

namespace Client::Timeline {

Engine::Event<double>& TimelineSkipBehaviour::PreScrub() {
    static Engine::Event<double> event;
    return event;
}

Engine::Event<double>& TimelineSkipBehaviour::PostScrub() { return FMOD::TimelineScrub::PostScrub(); }

void TimelineSkipBehaviour::Skip(SkipLocation location, Engine::PlayableDirector& director,
                                 const Engine::TimelineClip& clip) {
    double target = location == SkipLocation::End ? clip.End() : clip.start;
    PreScrub().Raise(target);
    director.SetTime(target);
    PostScrub().Raise(target);
}

Engine::Ref<TimelineSkipPlayable> TimelineSkipPlayable::FromSettings(const Engine::TimelineClip& clip) {
    auto asset = Engine::New<TimelineSkipPlayable>();
    asset->Template = TimelineSkipBehaviour::Read(clip);
    return asset;
}

Engine::Ref<TimelineSkipBehaviour> TimelineSkipBehaviour::Read(const Engine::TimelineClip& clip) {
    auto behaviour = Engine::New<TimelineSkipBehaviour>();
    TimelineSettings settings(clip);
    behaviour->SkipFromAnyFrame = settings.Bool("SkipFromAnyFrame", false);
    behaviour->MaxTriggerCount = settings.Int("MaxTriggerCount", 0);
    behaviour->SkipTo = settings.Enum("SkipTo", SkipLocation::End);
    behaviour->SkipFrom = settings.Enum("SkipFrom", SkipLocation::Start);
    behaviour->Clip = &clip;
    return behaviour;
}

void TimelineSkipBehaviour::OnGraphStart(Engine::ClipPlayable& playable) {
    ImprovedTimelineBehaviour::OnGraphStart(playable);
    _triggerCount = 0;
}

void TimelineSkipBehaviour::JumpTo(Engine::PlayableDirector& director, SkipLocation location) {
    if (MaxTriggerCount != 0 && _triggerCount >= MaxTriggerCount)
        return;
    _triggerCount++;
    Skip(location, director, *Clip);
}

void TimelineSkipBehaviour::OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData&) {
    if (!SkipFromAnyFrame && SkipFrom == SkipLocation::Start && playable.director)
        JumpTo(*playable.director, SkipTo);
}

void TimelineSkipBehaviour::ProcessFrame(Engine::ClipPlayable& playable, const Engine::FrameData& frame,
                                         Engine::Object* binding) {
    ImprovedTimelineBehaviour::ProcessFrame(playable, frame, binding);
    if (SkipFromAnyFrame && playable.director)
        JumpTo(*playable.director, SkipTo);
}

void TimelineSkipBehaviour::OnBehaviourEnd(Engine::PlayableDirector& director, const Engine::FrameData&) {
    if (SkipFrom == SkipLocation::End && !SkipFromAnyFrame)
        JumpTo(director, SkipTo);
}

} // namespace Client::Timeline
