#include "activities/songs/new/SongTimelineTracks.h"

#include "activities/songs/new/SongPlayer.h"
#include "activities/songs/new/SongsLogger.h"

#include "framework/general/NumberText.h"

#include "engine/core/Errors.h"
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Client::Activities::Songs {

namespace {

std::string Setting(const Engine::TimelineClip& clip, std::string_view key) {
    auto found = clip.settings.find(key);
    return found == clip.settings.end() ? std::string() : found->second;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

Engine::Ref<SongFlowControlData> SongFlowControlData::FromSettings(const Engine::TimelineClip& clip) {
    auto data = Engine::New<SongFlowControlData>();
    data->MarkerName = Setting(clip, "MarkerName");
    data->IsConditionClip = Setting(clip, "IsConditionClip") == "true";
    data->UseMarker = Setting(clip, "UseMarker") == "true";
    data->TransitionAtEndOfClip = Setting(clip, "TransitionAtEndOfClip") == "true";
    const std::string targets = Setting(clip, "Targets");
    if (!targets.empty())
        for (const auto& entry : Split(targets, ';')) {
            auto parts = Split(entry, '|');
            Target target;
            target.Name = parts[0];
            if (parts.size() > 1)
                target.ConditionKey = parts[1];
            if (parts.size() > 2 && !parts[2].empty())
                target.ConditionValue = Tech::General::NumberText::ParseSingle(parts[2]);
            data->Targets.push_back(std::move(target));
        }
    return data;
}

void SongFlowControlData::Check() {
    MoveToTarget = false;
    SongsLogger::Report("SongFlowControlData => Hit Condition Clip: " + MarkerName);
    if (!IsConditionClip)
        return;
    SongsLogger::Report("SongFlowControlData => Check Condition");
    if (UseMarker && !SongPlayer::IsMarkerSet(MarkerName))
        return;
    SongsLogger::Report("SongFlowControlData => Marker Set OK");
    for (const auto& target : Targets) {
        bool chosen = false;
        if (target.ConditionKey.empty()) {
            SongsLogger::Report("SongFlowControlData => No FMOD Condition, hit target");
            chosen = true;
        } else if (SongPlayer::IsConditionSet(target.ConditionKey, target.ConditionValue)) {
            SongsLogger::Report("SongFlowControlData => FMOD Condition met, Hit Target");
            chosen = true;
        }
        if (chosen) {
            TargetNameToMoveTo = target.Name;
            MoveToTarget = true;
            return;
        }
    }
}

void SongFlowControlData::OnBehaviourPlay(Engine::ClipPlayable&, const Engine::FrameData&) { Check(); }

void SongFlowControlData::OnBehaviourPause(Engine::ClipPlayable&, const Engine::FrameData&) {
    MoveToTarget = false;
}

void SongFlowControlMixer::OnGraphStart(Engine::PlayableDirector&, const Engine::TrackAsset& track) {
    _track = &track;
    for (const auto& clip : track.clips) {
        if (Setting(clip, "IsConditionClip") != "true" ||
            Setting(clip, "MarkerName") != InteractionMarketName)
            continue;
        const double ms = std::trunc(clip.start * 1000.0);
        InteractionConditionTime = ms >= double(INT32_MAX)   ? INT32_MAX
                                   : ms <= double(INT32_MIN) ? INT32_MIN
                                                             : int32_t(ms);
    }
    if (InteractionConditionTime == 0)
        throw Engine::Error("No Interaction Condition Clip Found!");
}

void SongFlowControlMixer::ProcessFrame(Engine::PlayableDirector&, const Engine::FrameData&, Engine::Object*,
                                        std::span<const Engine::MixerInput> inputs) {
    if (!_track)
        return;
    const double now = SongPlayer::CurrentSongTime();
    auto clipNamed = [&](const std::string& name) -> const Engine::TimelineClip* {
        for (const auto& clip : _track->clips)
            if (clip.displayName == name)
                return &clip;
        return nullptr;
    };
    for (const auto& input : inputs) {
        auto* data = dynamic_cast<SongFlowControlData*>(input.behaviour);
        if (!data || !data->MoveToTarget)
            continue;
        const auto* target = clipNamed(data->TargetNameToMoveTo);
        if (!target) {
            SongsLogger::ReportError("Failed to find Target Clip: " + data->TargetNameToMoveTo);
            continue;
        }
        double due = now;
        if (data->TransitionAtEndOfClip && input.playable && input.playable->clip) {
            const auto* own = clipNamed(input.playable->clip->displayName);
            if (own)
                due = own->End();
            else
                SongsLogger::ReportError("Failed to find Condition Clip: " +
                                         input.playable->clip->displayName);
        }
        _pending.emplace_back(target->start, due);
    }
    for (const auto& [start, due] : _pending)
        if (due <= now) {
            const double to = start;
            _pending.clear();
            SongPlayer::SetSongTime(to);
            return;
        }
}

void RegisterSongTrackKinds() {
    Engine::TrackKinds::Register("songflow",
                                 {[](Engine::TrackAsset&) -> Engine::Ref<Engine::TrackMixer> {
                                      return Engine::New<SongFlowControlMixer>();
                                  },
                                  [](const Engine::TrackAsset&,
                                     const Engine::TimelineClip& clip) -> Engine::Ref<Engine::ClipBehaviour> {
                                      return SongFlowControlData::FromSettings(clip);
                                  }});
}

} // namespace Client::Activities::Songs
