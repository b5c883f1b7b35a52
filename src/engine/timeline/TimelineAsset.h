#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What a clip plays after its end, until the track's next clip starts (or the timeline ends):
/// nothing, its last moment, its content again from the start, back and forth, or on past its end.
enum class ClipExtrapolation { None, Hold, Loop, PingPong, Continue };

/// One clip of a track: where it sits on the timeline and what it plays.
struct TimelineClip {
    double start = 0;
    double duration = 0;
    double clipIn = 0; ///< seconds into the clip's content at its start
    double speed = 1;
    double easeIn = 0; ///< seconds of fading in; overlapping clips fade across their overlap
    double easeOut = 0;
    std::string displayName;
    Ref<AnimationClip> animation; ///< animation tracks
    std::string sound;            ///< audio tracks: a sound's address or key
    std::string signal;           ///< signal tracks: the signal's name
    std::string text;
    bool active = true; ///< activation tracks: the object's state inside the clip
    ClipExtrapolation postExtrapolation = ClipExtrapolation::None;
    /// The settings of a clip of a track kind the game adds, by name.
    std::map<std::string, std::string, std::less<>> settings;
    /// A clip asset made in code for a track kind of the game.
    Ref<Object> asset;

    double End() const { return start + duration; }
    /// Seconds into the clip's content at the timeline's `time`, from its start on, with
    /// the clip's extrapolation after its end.
    double LocalTime(double time) const;
};

/// One track: a kind ("animation", "activation", "audio", "signal", or a kind the game
/// registers), the name of what it binds and its clips in time order.
struct TrackAsset {
    /// A document's track of this kind only gathers tracks; they are read in its place.
    static constexpr const char* GroupKind = "group";

    std::string type;
    std::string name;
    std::string binding; ///< the binding key the director resolves (by default the track's name)
    std::vector<TimelineClip> clips;
    /// The groups the track sits in, the outermost first, joined by "/"; empty at the root.
    std::string group;
};

/// A timeline: tracks of clips over a duration. Read from the content build's ".playable"
/// documents or built in code.
class TimelineAsset : public Object {
public:
    TimelineAsset() = default;
    explicit TimelineAsset(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    /// Seconds; at least the end of the last clip.
    double Duration() const;
    void SetDuration(double seconds) { _duration = seconds; }
    bool Loops() const { return _loop; }
    void SetLoops(bool loop) { _loop = loop; }

    std::vector<TrackAsset>& Tracks() { return _tracks; }
    const std::vector<TrackAsset>& Tracks() const { return _tracks; }
    TrackAsset& AddTrack(std::string type, std::string name, std::string binding = {});
    const TrackAsset* FindTrack(std::string_view name) const;

    static Ref<TimelineAsset> FromJson(const nlohmann::ordered_json& document, std::string_view address);
    /// Through the asset store (".playable").
    static Ref<TimelineAsset> Load(std::string_view address);

    std::string ToString() const override { return _name; }

private:
    std::string _name;
    double _duration = 0;
    bool _loop = false;
    std::vector<TrackAsset> _tracks;
};

} // namespace Engine
