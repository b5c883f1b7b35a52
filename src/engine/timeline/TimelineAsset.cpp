/*
 * Turns .playable JSON into a TimelineAsset and answers questions about its times. The asset store
 * first parses the bytes into a TimelineDocument; FromJson then reads the top-level fields and
 * ReadTracks fills the track list, flattening groups and sorting each track's clips by start.
 * Checks made through Reader put the document's address in the error. Clips added in code are not
 * sorted here, so their builder must keep them in time order.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

// Extrapolation works on timeline seconds since the start; clipIn and speed are applied last. With
// clipIn 1, speed 2 and duration 2, a Loop clip asked 5 seconds after its start wraps 5 to 1 and
// returns 1 + 1 * 2 = 3. Times before the start count as the start.
double TimelineClip::LocalTime(double time) const {
    double since = std::max(0.0, time - start);
    if (since > duration) {
        // A zero-length clip is forced to Hold, since fmod by a zero duration gives NaN.
        switch (duration > 0 ? postExtrapolation : ClipExtrapolation::Hold) {
        case ClipExtrapolation::None:
        // None yields the same time as Hold; whether the clip still plays after its end is not
        // decided here.
        case ClipExtrapolation::Hold: since = duration; break;
        case ClipExtrapolation::Loop: since = std::fmod(since, duration); break;
        case ClipExtrapolation::PingPong: {
            // One round trip lasts twice the duration: with duration 2, 3 seconds is on the way
            // back and gives 4 - 3 = 1.
            double turn = std::fmod(since, 2 * duration);
            since = turn <= duration ? turn : 2 * duration - turn;
            break;
        }
        case ClipExtrapolation::Continue: break;
        }
    }
    return clipIn + since * speed;
}

// The set duration is a minimum: 5 with a last clip ending at 8 gives 8. It is worked out on each
// call, so edits to clips count at once.
double TimelineAsset::Duration() const {
    double end = _duration;
    for (const auto& track : _tracks)
        for (const auto& clip : track.clips)
            end = std::max(end, clip.End());
    return end;
}

// The reference points into the vector, so the next AddTrack may leave it dangling.
TrackAsset& TimelineAsset::AddTrack(std::string type, std::string name, std::string binding) {
    _tracks.push_back({std::move(type), std::move(name), std::move(binding), {}});
    return _tracks.back();
}

const TrackAsset* TimelineAsset::FindTrack(std::string_view name) const {
    for (const auto& track : _tracks)
        if (track.name == name)
            return &track;
    return nullptr;
}

namespace {
using json = nlohmann::ordered_json;

struct Reader {
    std::string_view address;
    [[noreturn]] void Fail(const std::string& what) const {
        throw InvalidArgumentError(Format("Timeline \"{0}\": {1}", address, what));
    }
    // Missing and null both mean the fallback; another type, such as the string "2", fails rather
    // than being converted.
    double Number(const json& object, const char* key, double fallback) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null())
            return fallback;
        if (!it->is_number())
            Fail(Format("\"{0}\" is not a number", key));
        return it->get<double>();
    }
};

/// Reads tracks in order; a group's tracks join the list in its place, depth first, each knowing
/// the groups it sits in.
void ReadTracks(TimelineAsset& timeline, Reader& reader, const json& tracks, const std::string& group) {
    for (const json& t : tracks) {
        if (!t.is_object() || !t.contains("Type"))
            reader.Fail("a track is an object with a \"Type\"");
        std::string type = t["Type"].get<std::string>();
        std::string trackName = t.value("Name", type);
        if (type == TrackAsset::GroupKind) {
            // A group only gathers tracks: they join the list where the group stands.
            auto children = t.find("Tracks");
            if (children != t.end() && !children->is_array())
                reader.Fail(Format("the tracks of the group \"{0}\" are not a list", trackName));
            // A group B inside a group A gives its tracks the path "A/B"; the group itself adds no
            // track.
            if (children != t.end())
                ReadTracks(timeline, reader, *children, group.empty() ? trackName : group + "/" + trackName);
            continue;
        }
        TrackAsset& track = timeline.AddTrack(type, trackName, t.value("Binding", ""));
        track.group = group;
        for (const json& c : t.value("Clips", json::array())) {
            TimelineClip clip;
            clip.start = reader.Number(c, "start", 0);
            clip.duration = reader.Number(c, "duration", 0);
            clip.clipIn = reader.Number(c, "offset", 0);
            clip.speed = reader.Number(c, "speed", 1);
            clip.easeIn = reader.Number(c, "ease-in", 0);
            clip.easeOut = reader.Number(c, "ease-out", 0);
            if (clip.start < 0 || clip.duration < 0)
                reader.Fail(
                    Format("a clip of the track \"{0}\" starts or lasts less than nothing", track.name));
            // Strings, booleans and numbers are kept as text, known keys such as "start" included,
            // so a custom track kind can read them by name: 1.5 becomes "1.5". Objects, arrays and
            // nulls are left out.
            for (const auto& [key, value] : c.items()) {
                if (value.is_string())
                    clip.settings[key] = value.get<std::string>();
                else if (value.is_boolean())
                    clip.settings[key] = value.get<bool>() ? "true" : "false";
                else if (value.is_number())
                    clip.settings[key] = value.dump();
            }
            clip.sound = c.value("sound", "");
            clip.signal = c.value("signal", "");
            clip.text = c.value("text", "");
            clip.active = c.value("active", true);
            if (auto it = c.find("clip"); it != c.end()) {
                if (!it->is_object() || !it->contains("Model") || !it->contains("Clip"))
                    reader.Fail("a clip's \"clip\" is {\"Model\": address, \"Clip\": name}");
                // Load errors are thrown again through Fail so that the message also names the
                // timeline.
                try {
                    clip.animation = AnimationClip::Load((*it)["Model"].get<std::string>(),
                                                         (*it)["Clip"].get<std::string>());
                } catch (const std::exception& e) {
                    reader.Fail(e.what());
                }
                clip.displayName = clip.animation->Name();
            }
            // An animation clip already has its animation's name; the others take the first
            // non-empty of signal, sound and text.
            if (clip.displayName.empty())
                clip.displayName = !clip.signal.empty()  ? clip.signal
                                   : !clip.sound.empty() ? clip.sound
                                                         : clip.text;
            track.clips.push_back(std::move(clip));
        }
        auto& clips = track.clips; // in time order, clips of one start keeping their order
        for (size_t i = 1; i < clips.size(); ++i)
            for (size_t j = i; j > 0 && clips[j].start < clips[j - 1].start; --j)
                std::swap(clips[j], clips[j - 1]);
    }
}
} // namespace

Ref<TimelineAsset> TimelineAsset::FromJson(const json& document, std::string_view address) {
    Reader reader{address};
    if (!document.is_object())
        reader.Fail("the document is not an object");
    // Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole address is
    // used. "cuts/intro.v2.playable" becomes "intro", unless the document has its own name.
    std::string name(address.substr(address.find_last_of('/') + 1));
    name = name.substr(0, name.find('.'));
    if (auto it = document.find("Name"); it != document.end() && it->is_string())
        name = it->get<std::string>();
    auto timeline = New<TimelineAsset>(name);
    timeline->_duration = reader.Number(document, "Duration", 0);
    timeline->_loop = document.value("Loop", false);
    auto tracks = document.find("Tracks");
    if (tracks != document.end() && !tracks->is_array())
        reader.Fail("\"Tracks\" is not a list");
    if (tracks == document.end())
        return timeline;
    ReadTracks(*timeline, reader, *tracks, {});
    return timeline;
}

namespace {
// Wraps the parsed JSON in an Object, because the store's two steps hand over their result as
// Ref<Object>.
struct TimelineDocument : Object {
    explicit TimelineDocument(json parsed) : document(std::move(parsed)) {}
    json document;
};
} // namespace

void RegisterTimelineAssets() {
    AssetStore::RegisterKind(
        ".playable",
        [](std::string bytes, const std::string&) -> Ref<Object> {
            try {
                return New<TimelineDocument>(json::parse(bytes));
            } catch (const json::exception& e) {
                throw Error(std::string("not valid JSON (") + e.what() + ")");
            }
        },
        [](Ref<Object> decoded, const std::string& address) -> Ref<Object> {
            // The cast is unchecked: it relies on the step above returning a TimelineDocument.
            return TimelineAsset::FromJson(static_cast<TimelineDocument&>(*decoded).document, address);
        });
}

Ref<TimelineAsset> TimelineAsset::Load(std::string_view address) {
    return AssetStore::Load<TimelineAsset>(address);
}

} // namespace Engine
