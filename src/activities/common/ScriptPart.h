#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/flow/Future.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::Vexel {
class AssetOwner;
}

namespace Client::Activities::Common {

/// One spoken segment of a page's script: a voice-over clip named by its key, or a word
/// sounded out (its sounds, then the word) that has no clip key.
struct ScriptPartSpeechData {
    /// Shift of the segment's start against the end of the one before, in seconds; negative
    /// overlaps it.
    float AudioOffset = 0;
    /// Length in milliseconds; 0 until known.
    int32_t Duration = 0;
    bool IsPhonospell = false;
    std::optional<Tech::Vexel::Assets::AssetKey> ClipKey;
    /// The word sounded out and which of its sounds is stressed.
    std::string PhonospellWordId;
    int32_t EmphasisIndex = 0;

    /// The duration of a clip segment; a sounded-out word keeps the length of its sounds.
    void SetClipDuration(int32_t milliseconds) {
        if (!IsPhonospell)
            Duration = milliseconds;
    }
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
    /// whose key does not resolve, and sounded-out words of another version than 3, are left
    /// out (the version with a log line).
    static Engine::Ref<ScriptPart> LoadDataJSON(std::string_view json);
    /// The binary form of a page script; a stream that ends early throws std::runtime_error.
    static Engine::Ref<ScriptPart> LoadData(std::istream& stream);

    /// When each segment starts, in milliseconds from the start of the page's audio: after the
    /// segment before it ends, shifted by its own offset, and never before 0.
    static std::vector<int32_t> StartTimes(const std::vector<ScriptPartSpeechData>& parts);

    /// The speech-data version read last, shared by every page script.
    static inline uint16_t Version = 0;
};

} // namespace Client::Activities::Common
