#pragma once

#include "learning/assets/PhonoSpellingQueueLoader.h"

#include "framework/assets/AssetKey.h"
#include "framework/flow/Future.h"
#include "framework/flow/Routine.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::Vexel {
class AssetOwner;
class Scope;
} // namespace Tech::Vexel
namespace Tech::FMOD {
class FMODEvent;
}
namespace Tech::Flow {
class Transient;
}

namespace Client::Activities::Common {

/// One spoken segment of a page's script: a voice-over clip named by its key, or a word
/// sounded out (its sounds, then the word) whose sounds are built while the script is read.
struct ScriptPartSpeechData {
    using QueueFuture = GameWorld::Learning::Assets::PhonoSpellingQueueLoader::QueueFuture;

    ScriptPartSpeechData() = default;
    /// A clip segment.
    ScriptPartSpeechData(Tech::Vexel::Assets::AssetKey clipKey, int32_t duration, float offset)
        : AudioOffset(offset), Duration(duration), ClipKey(std::move(clipKey)) {}
    ScriptPartSpeechData(float offset, bool isPhonospell) : AudioOffset(offset), IsPhonospell(isPhonospell) {}
    /// A clip recorded for the page and not yet taken into the voice-over folders.
    ScriptPartSpeechData(std::string clipFileLocation, int32_t duration, float offset)
        : AudioOffset(offset), Duration(duration), ClipFileLocation(std::move(clipFileLocation)) {}
    /// A sounded-out word, as long as its sounds once they have arrived.
    ScriptPartSpeechData(Engine::Ref<QueueFuture> queue, float offset);

    /// Shift of the segment's start against the end of the one before, in seconds; negative
    /// overlaps it.
    float AudioOffset = 0;
    /// Length in milliseconds; 0 until known.
    int32_t Duration = 0;
    bool IsPhonospell = false;
    std::optional<Tech::Vexel::Assets::AssetKey> ClipKey;
    /// The sounds of the word being built.
    Engine::Ref<QueueFuture> AudioQueueLoader;
    /// Where a recorded clip lies, its folders split by backslashes as the recording tool writes them.
    std::string ClipFileLocation;
    /// The word sounded out and which of its sounds is stressed.
    std::string PhonospellWordId;
    int32_t EmphasisIndex = 0;

    /// The duration of a clip segment; a sounded-out word keeps the length of its sounds.
    void SetClipDuration(int32_t milliseconds) {
        if (!IsPhonospell)
            Duration = milliseconds;
    }
    void SetAudioOffset(float seconds) { AudioOffset = seconds; }
    /// The pause from the segment's end to the next half second, so that the next one starts
    /// on the beat.
    float AudioAutoOffset() const;
    /// The voice's folder of a recorded clip, and the clip's name without its extension.
    std::optional<std::string> ClipFileLocationVoice() const;
    std::optional<std::string> ClipFileLocationName() const;
};

/// What one segment is ready to play: a clip's event, or a sounded-out word's sounds.
struct AudioPlaybackData {
    bool IsPhonospell = false;
    ScriptPartSpeechData SpeechData;
    Engine::Ref<Tech::FMOD::FMODEvent> FMODEvent;
    GameWorld::Learning::Assets::AudioQueue PhonospellQueue;
};

/// What is spoken on one page of a page-turning book, in the order it is said, the pictures
/// offered as answers, and the page's text.
class ScriptPart : public Engine::Object {
public:
    std::vector<ScriptPartSpeechData> SpeechParts;
    /// The pictures offered as answer buttons, in the order of the script; the first is the
    /// right one unless any answer is.
    std::vector<Engine::EnumKey> PictureButtons;
    bool AllowMultipleAnswers = false;
    /// Words accepted as spoken answers; only the binary form carries them.
    std::vector<std::string> SpeechAnswers;
    std::string Text;

    /// The right picture: none when any counts; the first of the buttons otherwise.
    std::optional<Engine::EnumKey> ButtonAnswer() const;

    /// The page script of the text asset of that key: the binary form from a ".bytes" file, the
    /// JSON form from any other. Its future always arrives: with none, after a log line, when
    /// the asset does not load or is no page script.
    /// The text is loaded into the owner (the game's scope), which gives it back when it goes.
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<ScriptPart>>>
    LoadDataVexel(const Tech::Vexel::Assets::AssetKey& key, Tech::Vexel::AssetOwner& owner);
    /// The JSON form of a page script. None for text that is not JSON or is "null"; a missing
    /// member or one of the wrong kind throws std::runtime_error naming it. Clips and pictures
    /// whose key does not resolve, and sounded-out words of another version than 3 or of a
    /// word the curriculum lacks, are left out (the version with a log line).
    static Engine::Ref<ScriptPart> LoadDataJSON(std::string_view json);
    /// The binary form of a page script; a stream that ends early throws std::runtime_error.
    static Engine::Ref<ScriptPart> LoadData(std::istream& stream);

    /// Gets every segment ready: the clips, which the scope holds already, as events, and the
    /// sounded-out words' sounds once they have been built. Each segment learns its length.
    Tech::Flow::Routine LoadAudio(Engine::Ref<Tech::Vexel::Scope> scope);
    /// Says every segment from its start time on, each stopped with `parent`; ends when each
    /// has ended.
    Tech::Flow::Routine PlayAudio(Engine::Ref<Tech::Vexel::Scope> scope,
                                  Engine::Ref<Tech::Flow::Transient> parent);
    /// Stops every sound that still plays; the segments' routines end on their next look.
    void StopAllCurrentlyPlayingAudio();
    bool IsPlayingAudio() const { return !_currentlyPlayingFMODEvents.empty(); }
    const std::vector<AudioPlaybackData>& AudioPlayback() const { return _audioPlaybackData; }

    /// When each segment starts, in milliseconds from the start of the page's audio: after the
    /// segment before it ends, shifted by its own offset, and never before 0.
    static std::vector<int32_t> StartTimes(const std::vector<ScriptPartSpeechData>& parts);

    /// The enumerations of voice-over clips, one for each voice.
    static std::vector<const Engine::EnumType*> GetVoiceOverTypes();
    /// The speech data as the JSON form writes it, with the version read last.
    static nlohmann::json DumpSpeechDataToObject(const std::vector<ScriptPartSpeechData>& parts);
    static nlohmann::json DumpEnumListToObject(const std::vector<Engine::EnumKey>& items);
    /// The speech data and the picture list as the binary form writes them.
    static void WriteSpeechData(const std::vector<ScriptPartSpeechData>& parts, std::ostream& out);
    static void WriteEnumList(const std::vector<Engine::EnumKey>& items, std::ostream& out);

    /// The speech-data version read last, shared by every page script.
    static inline uint16_t Version = 0;

private:
    Tech::Flow::Routine PlayEvent(int32_t offsetMs, Engine::Ref<Tech::FMOD::FMODEvent> event,
                                  int32_t durationMs);

    std::vector<AudioPlaybackData> _audioPlaybackData;
    std::vector<Engine::Ref<Tech::FMOD::FMODEvent>> _currentlyPlayingFMODEvents;
};

} // namespace Client::Activities::Common
