/*
 * Steers a song's timeline by jumping it between named clips, and turns baked clip settings into
 * the clips and behaviours of three track kinds. When a flow-control clip starts playing, its
 * behaviour tests its marker and conditions against the song's player and records a target clip by
 * name. The track's mixer reads that result while processing frames, queues a jump with the time
 * it falls due, and moves the song through the player. The song part and song state clips are
 * simpler: one carries a part name, the other the song time at which it began. Behaviours and
 * mixer find their player through the director, and must cope with there being none.
 */
#include "activities/songs/new/SongTimelineTracks.h"

#include "activities/songs/new/SongPlayer.h"
#include "activities/songs/new/SongsLogger.h"

#include "framework/general/NumberText.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/timeline/PlayableDirector.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>

namespace Client::Activities::Songs {

namespace {

using Timeline::ImprovedTimelineTrack;

std::string Setting(const Engine::TimelineClip& clip, std::string_view key) {
    auto found = clip.settings.find(key);
    return found == clip.settings.end() ? std::string() : found->second;
}

/// A list setting, written as a JSON array; an absent one is empty.
nlohmann::json ListSetting(const Engine::TimelineClip& clip, std::string_view key) {
    const std::string text = Setting(clip, key);
    if (text.empty())
        return nlohmann::json::array();
    // With exceptions turned off, bad JSON yields a discarded value, which is not an array either,
    // so the one check below rejects both broken text and a valid value of the wrong type.
    auto list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array())
        throw Engine::InvalidArgumentError("The song clip " + clip.displayName + " has a malformed " +
                                           std::string(key) + ": " + text);
    return list;
}

// Strings come back without their JSON quotes; other values become their JSON text, so the number
// 3 gives "3".
std::string ValueText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Drops the fraction and clamps to the int32 range, since converting an out-of-range double is
// undefined: 1.9999 s gives 1999.
int32_t Milliseconds(double seconds) {
    const double ms = std::trunc(seconds * 1000.0);
    return ms >= double(INT32_MAX) ? INT32_MAX : ms <= double(INT32_MIN) ? INT32_MIN : int32_t(ms);
}

} // namespace

// Decides once, as the clip starts, where the song should go. The three target lists run in
// parallel by index, and the first target that passes wins, so order is priority. With targets A
// and B, one key "ChosenBool" and one value 1, A is taken if that condition is set; B has no key
// and so serves as the fallback.
void SongFlowControlData::Check(const SongPlayer* player) {
    // Cleared before any early return, so a target from an earlier play of the clip can't linger.
    MoveToTarget = false;
    SongsLogger::Report("SongFlowControlData => Hit Condition Clip: " + MarkerName);
    if (!IsConditionClip)
        return;
    SongsLogger::Report("SongFlowControlData => Check Condition");
    if (UseMarker && !(player && player->IsMarkerSet(MarkerName)))
        return;
    SongsLogger::Report("SongFlowControlData => Marker Set OK");
    for (size_t i = 0; i < TargetDataNames.size(); ++i) {
        // The key and value lists may be shorter than the names: a missing key means no condition,
        // a missing value means 0.
        const std::string key =
            i < TargetDataConditionKeys.size() ? TargetDataConditionKeys[i] : std::string();
        const float value = i < TargetDataConditionValues.size() ? TargetDataConditionValues[i] : 0.0f;
        bool chosen = false;
        if (key.empty()) {
            SongsLogger::Report("SongFlowControlData => No FMOD Condition, hit target");
            chosen = true;
        } else {
            SongsLogger::Report("SongFlowControlData => Check Condition '" + key + "' == value " +
                                Engine::ToText(value) +
                                " at time: " + Engine::ToText(player ? player->SongTime() : 0.0));
            if (player && player->IsConditionSet(key, value)) {
                SongsLogger::Report("SongFlowControlData => FMOD Condition met, Hit Target");
                chosen = true;
            }
        }
        if (chosen) {
            TargetNameToMoveTo = TargetDataNames[i];
            MoveToTarget = true;
            return;
        }
    }
}

void SongFlowControlData::OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData&) {
    Check(SongPlayer::Of(playable.director));
}

// Withdraws the request when the clip stops; a jump the mixer has already queued is still carried
// out.
void SongFlowControlData::OnBehaviourPause(Engine::ClipPlayable&, const Engine::FrameData&) {
    MoveToTarget = false;
}

Engine::Ref<SongFlowControlClip> SongFlowControlClip::FromSettings(const Engine::TimelineClip& clip) {
    auto asset = Engine::New<SongFlowControlClip>();
    auto& data = *asset->Template;
    data.MarkerName = Setting(clip, "MarkerName");
    // Flags are on only for the exact text "true"; an absent setting or another spelling reads as
    // off.
    data.IsConditionClip = Setting(clip, "IsConditionClip") == "true";
    data.UseMarker = Setting(clip, "UseMarker") == "true";
    data.TransitionAtEndOfClip = Setting(clip, "TransitionAtEndOfClip") == "true";
    for (const auto& name : ListSetting(clip, "TargetDataNames"))
        data.TargetDataNames.push_back(ValueText(name));
    for (const auto& key : ListSetting(clip, "TargetDataConditionKeys"))
        data.TargetDataConditionKeys.push_back(ValueText(key));
    for (const auto& value : ListSetting(clip, "TargetDataConditionValues"))
        data.TargetDataConditionValues.push_back(
            value.is_number() ? value.get<float>()
                              : Tech::General::NumberText::ParseSingle(ValueText(value)));
    // Fewer conditions than targets are allowed, but a surplus one would belong to no target, so
    // it is refused at load.
    if (data.TargetDataConditionKeys.size() > data.TargetDataNames.size() ||
        data.TargetDataConditionValues.size() > data.TargetDataNames.size())
        throw Engine::InvalidArgumentError("The song clip " + clip.displayName +
                                           " has more target conditions than targets");
    return asset;
}

Engine::Ref<Engine::ClipBehaviour> SongFlowControlClip::CreatePlayable(const Engine::TrackAsset&) {
    // Each playable gets its own copy of the template, because Check writes its result into the
    // behaviour and the asset must stay unchanged.
    return Engine::New<SongFlowControlData>(*Template);
}

Engine::Ref<Engine::ClipBehaviour> SongFlowControlConditionClip::CreatePlayable(const Engine::TrackAsset&) {
    throw Engine::NotImplementedError("A song flow-control condition clip cannot be played");
}

void SongFlowControlMixer::SetClips(const std::vector<Engine::TimelineClip>& clips) {
    for (const auto& clip : clips)
        _clips.push_back(clip);
}

// The first clip with the name wins. The pointer refers into _clips, so it must not be kept across
// a SetClips call.
const Engine::TimelineClip* SongFlowControlMixer::ClipNamed(std::string_view name) const {
    for (const auto& clip : _clips)
        if (clip.displayName == name)
            return &clip;
    return nullptr;
}

void SongFlowControlMixer::OnGraphStart(Engine::PlayableDirector&, const Engine::TrackAsset& track) {
    // SetClips appends, so filling only an empty list avoids doubling the clips that
    // CreateTrackMixer already supplied.
    if (_clips.empty())
        SetClips(track.clips);
    for (const auto& clip : _clips) {
        const auto asset = ImprovedTimelineTrack::AssetOf<SongFlowControlClip>(clip);
        const auto& data = *asset->Template;
        if (!data.IsConditionClip)
            continue;
        if (data.MarkerName == InteractionMarketName)
            InteractionConditionTime = Milliseconds(clip.start);
    }
    // Zero means not found, so the interaction clip has to start at least one millisecond into the
    // timeline.
    if (InteractionConditionTime == 0)
        throw Engine::Error("No Interaction Condition Clip Found!");
}

void SongFlowControlMixer::ProcessFrame(Engine::PlayableDirector& director, const Engine::FrameData&,
                                        Engine::Object*, std::span<const Engine::MixerInput> inputs) {
    // The condition behaviours are gathered once, on the first frame, and held weakly; the clip
    // name is kept beside each to look up its end later.
    if (!_conditionsTaken) {
        _conditionsTaken = true;
        for (const auto& input : inputs) {
            auto* data = dynamic_cast<SongFlowControlData*>(input.behaviour);
            if (data && data->IsConditionClip && input.playable && input.playable->clip)
                _conditions.emplace_back(input.playable->clip->displayName,
                                         Engine::Weak<SongFlowControlData>(data));
        }
    }
    auto* player = SongPlayer::Of(&director);
    const double now = player ? player->SongTime() : 0.0;
    for (const auto& [name, weak] : _conditions) {
        auto data = weak.Lock();
        if (!data || !data->MoveToTarget)
            continue;
        const auto* target = ClipNamed(data->TargetNameToMoveTo);
        if (!target) {
            SongsLogger::ReportError("Failed to find Target Clip: " + data->TargetNameToMoveTo);
            continue;
        }
        double due = now;
        // Such a jump waits for the condition clip to finish. If that clip spans 10 to 12 s and
        // the target starts at 4 s, the entry is (4, 12), and the first frame at or after 12 s
        // moves the song to 4 s.
        if (data->TransitionAtEndOfClip) {
            if (const auto* own = ClipNamed(name))
                due = own->End();
            else
                SongsLogger::ReportError("Failed to find Condition Clip: " + name);
        }
        // The queue outlives MoveToTarget, which is cleared when the clip stops, possibly before
        // the jump is due. While the flag stays set, every frame adds another entry.
        _pending.emplace_back(target->start, due);
    }
    for (const auto& [start, due] : _pending)
        if (due <= now) {
            // Copied first, because start refers into _pending and clearing would leave it
            // dangling. The whole queue is dropped, so repeated entries can't trigger a second
            // jump from the new position.
            const double to = start;
            _pending.clear();
            if (player)
                player->SetSongTime(to);
            return;
        }
}

SongFlowControlMixer* SongFlowControlTrack::Mixer() const {
    return dynamic_cast<SongFlowControlMixer*>(_director->MixerOf(_track->name));
}

// In whole milliseconds; 0 when the director has no flow-control mixer for this track.
int32_t SongFlowControlTrack::InteractionConditionTime() const {
    const auto* mixer = Mixer();
    return mixer ? mixer->InteractionConditionTime : 0;
}

Engine::Ref<Engine::TrackMixer> SongFlowControlTrack::CreateTrackMixer(Engine::TrackAsset& track) {
    auto mixer = Engine::New<SongFlowControlMixer>();
    mixer->SetClips(track.clips);
    return mixer;
}

void SongFlowControlTrack::Register() {
    Engine::TrackKinds::Register(
        Kind, {&SongFlowControlTrack::CreateTrackMixer,
               [](const Engine::TrackAsset& track, const Engine::TimelineClip& clip) {
                   // Tested first, so a condition clip ends in its own NotImplementedError rather
                   // than being requested as a SongFlowControlClip.
                   if (auto* unplayable = dynamic_cast<SongFlowControlConditionClip*>(clip.asset.Get()))
                       return unplayable->CreatePlayable(track);
                   return ImprovedTimelineTrack::AssetOf<SongFlowControlClip>(clip)->CreatePlayable(track);
               }});
}

Engine::Ref<SongPartLayoutClip> SongPartLayoutClip::FromSettings(const Engine::TimelineClip& clip) {
    auto asset = Engine::New<SongPartLayoutClip>();
    asset->Template->SongPartName = Setting(clip, "SongPartName");
    return asset;
}

Engine::Ref<Engine::ClipBehaviour> SongPartLayoutClip::CreatePlayable(const Engine::TrackAsset&) {
    return Engine::New<SongPartLayoutData>(*Template);
}

void SongPartLayoutTrack::Register() {
    // The engine's default mixer: the clips only say which part of the song they span.
    ImprovedTimelineTrack::Register<SongPartLayoutClip>(Kind);
}

void SongStateData::OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData&) {
    const auto* player = SongPlayer::Of(playable.director);
    // Taken from the player's clock as the clip starts; 0 when the director has no song player.
    StartTime = player ? player->SongTime() : 0.0;
}

Engine::Ref<SongStateClip> SongStateClip::FromSettings(const Engine::TimelineClip&) {
    return Engine::New<SongStateClip>();
}

Engine::Ref<Engine::ClipBehaviour> SongStateClip::CreatePlayable(const Engine::TrackAsset&) {
    return Engine::New<SongStateData>();
}

void SongStateTrack::Register() {
    ImprovedTimelineTrack::Register<SongStateClip>(
        Kind,
        [](Engine::TrackAsset&) -> Engine::Ref<Engine::TrackMixer> { return Engine::New<SongStateMixer>(); });
}

void RegisterSongTrackKinds() {
    SongFlowControlTrack::Register();
    SongPartLayoutTrack::Register();
    SongStateTrack::Register();
}

} // namespace Client::Activities::Songs
