/*
 * Loads a page's script, prepares and plays its narration, and writes script data back out.
 * LoadDataVexel picks the JSON or the binary reader by the file's ending and delivers the script
 * through a future. LoadAudio must then run before PlayAudio, because it fills the playback list
 * that PlayAudio walks. Each segment starts relative to the end of the one before, and PlayEvent
 * keeps a list of sounding events so that StopAllCurrentlyPlayingAudio can reach them. Enum keys
 * are stored as a type name and a member name, and entries that no longer resolve are dropped.
 */
#include "activities/common/ScriptPart.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "teacher/curriculum/CollectionManager.h"

#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/flow/Barrier.h"
#include "framework/scene/Scope.h"

#include "framework/general/EnumUtil.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"
#include "engine/sound/AudioClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace Client::Activities::Common {

namespace {

using Json = nlohmann::json;

// The result refers into the given object, which must outlive it. A member that is present but
// null passes here and is left to the caller's type check.
const Json& Required(const Json& object, const char* name) {
    if (!object.is_object())
        throw std::runtime_error(std::string("The page script needs an object holding \"") + name + "\"");
    auto found = object.find(name);
    if (found == object.end())
        throw std::runtime_error(std::string("The page script has no \"") + name + "\"");
    return *found;
}

// The library's own conversion error is turned into one that names the member, so that the logged
// message tells which part of the script to mend.
template <class T>
T Get(const Json& object, const char* name) {
    const Json& value = Required(object, name);
    try {
        return value.get<T>();
    } catch (const Json::exception&) {
        throw std::runtime_error(std::string("The page script's \"") + name + "\" is of the wrong kind");
    }
}

// An empty list is accepted; only a value of another kind is refused.
const Json& ListOf(const Json& object, const char* name) {
    const Json& value = Required(object, name);
    if (!value.is_array())
        throw std::runtime_error(std::string("The page script's \"") + name + "\" must be a list");
    return value;
}

/// The member of the application's enumeration of that full name; none when either is unknown.
std::optional<Engine::EnumKey> Resolve(std::string_view typeName, std::string_view member, bool ignoreCase) {
    if (typeName.empty())
        return std::nullopt;
    const auto* type = Engine::EnumRegistry::Find(typeName);
    if (!type)
        return std::nullopt;
    Engine::EnumKey key;
    if (!Tech::General::EnumUtil::TryParse(*type, member, key, true, ignoreCase))
        return std::nullopt;
    return key;
}

Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord> FindWord(const std::string& id) {
    return Client::Teacher::CollectionManager::FindCurriculumWord(Orvane::Curriculum::Data::DocumentID(id));
}

// There are two kinds of failure. None means this segment alone is dropped, as when its clip or
// word is unknown, while a missing or mistyped member throws and so fails the whole script.
std::optional<ScriptPartSpeechData> ReadSpeechPart(const Json& entry) {
    ScriptPartSpeechData part;
    part.AudioOffset = Get<float>(entry, "audioOffset");
    part.IsPhonospell = Get<bool>(entry, "isPhonospell");
    if (!part.IsPhonospell) {
        // Case is ignored for clip names here, whereas picture buttons and the binary form need an
        // exact match.
        auto key = Resolve(Get<std::string>(entry, "clipType"), Get<std::string>(entry, "clipValue"), true);
        if (!key)
            return std::nullopt;
        part.ClipKey = Tech::Vexel::Assets::AssetKey(*key);
        return part;
    }
    const Json& spelling = Required(entry, "phonospell");
    // Only version 3 is accepted; any other number, a higher one included, drops the segment.
    if (Get<int64_t>(spelling, "version") != 3) {
        Tech::General::Log::Error("#ScriptPartSpeechData#[ScriptPartSpeechData] Phonospell data version of "
                                  "older then 3 receieved! We "
                                  "no longer support it, please use Storybook tool to update it.");
        return std::nullopt;
    }
    part.PhonospellWordId = Get<std::string>(spelling, "wordID");
    auto word = FindWord(part.PhonospellWordId);
    if (!word)
        return std::nullopt;
    part.EmphasisIndex = Get<int32_t>(spelling, "emphasisIndex");
    // A word without phonics counts as having none, so any index is then reported. With four
    // phonics the valid indexes are 0 to 3.
    const size_t phonics = word->Phonics() ? word->Phonics()->size() : 0;
    if (part.EmphasisIndex < 0 || static_cast<size_t>(part.EmphasisIndex) >= phonics)
        Tech::General::Log::Error("This can't be right! emphasisIndex=" + std::to_string(part.EmphasisIndex) +
                                  " is out of range \"" + word->Name +
                                  "\".Phonics.Count=" + std::to_string(phonics));
    // The word's sounds are built at once; the segment learns its length when they arrive.
    GameWorld::Learning::Assets::PhonoSpellingQueueLoader loader(nullptr);
    // The segment is built anew through the constructor that takes a queue, which marks it as a
    // phonospell and takes its length if the queue is ready. The word id and emphasis index must
    // be carried over by hand.
    ScriptPartSpeechData spelled(loader.LoadPhonicAudioQueue(word, part.EmphasisIndex), part.AudioOffset);
    spelled.PhonospellWordId = std::move(part.PhonospellWordId);
    spelled.EmphasisIndex = part.EmphasisIndex;
    return spelled;
}

/// Little-endian numbers, one-byte truth values, and texts as a 7-bit length then UTF-8 bytes.
class Reader {
public:
    // Only a reference is kept, so the stream must outlive the reader.
    explicit Reader(std::istream& stream) : _stream(stream) {}

    template <class T>
    T Number() {
        uint8_t bytes[sizeof(T)];
        Bytes(bytes, sizeof(T));
        // The value is put together byte by byte, lowest first, so the order in the file does not
        // depend on the machine: the bytes 0x2C 0x01 read as 0x012C, or 300. The copy of the bits
        // afterwards lets the same code rebuild a float. It is used for types of two and four
        // bytes.
        std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t> value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<decltype(value)>(bytes[i]) << (8 * i);
        T result;
        std::memcpy(&result, &value, sizeof(T));
        return result;
    }
    bool Truth() {
        uint8_t byte = 0;
        Bytes(&byte, 1);
        return byte != 0;
    }
    std::string Text() {
        uint32_t length = 0;
        // Each byte gives seven bits of the length, lowest group first, and its top bit says that
        // another follows. For 0xAC 0x02 that is 44 + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            // Shifts of 0 to 28 allow five bytes, enough for 32 bits; a sixth is refused before it
            // is read.
            if (shift > 28)
                throw std::runtime_error("The page script holds a text of impossible length");
            uint8_t byte = 0;
            Bytes(&byte, 1);
            length |= static_cast<uint32_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                break;
        }
        std::string text(length, '\0');
        Bytes(reinterpret_cast<uint8_t*>(text.data()), length);
        return text;
    }
    /// A count of entries that follow; a negative one reads as none.
    int32_t Count() { return std::max<int32_t>(0, Number<int32_t>()); }

private:
    void Bytes(uint8_t* out, size_t count) {
        // A count of zero does not touch the stream, so an empty text can be the last thing in it.
        // A short read throws, so callers never go on with half-filled values.
        if (count && !_stream.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count)))
            throw std::runtime_error("The page script ends early");
    }
    std::istream& _stream;
};

/// The binary form's writing side: the reader's numbers, truth values and texts.
class Writer {
public:
    explicit Writer(std::ostream& stream) : _stream(stream) {}

    template <class T>
    void Number(T value) {
        // The reverse of Reader::Number: the bits are copied into an unsigned integer and put out
        // lowest byte first.
        std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t> bits = 0;
        std::memcpy(&bits, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i)
            _stream.put(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
    void Truth(bool value) { _stream.put(value ? 1 : 0); }
    void Text(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        // The body runs at least once, so an empty text still writes a length byte of 0. A length
        // of 200 becomes 0xC8 0x01: the low seven bits, 72, with the top bit set, then 1.
        do {
            uint8_t byte = length & 0x7f;
            length >>= 7;
            _stream.put(static_cast<char>(length ? byte | 0x80 : byte));
        } while (length);
        _stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

private:
    std::ostream& _stream;
};

/// The full name and member name of a key, as both forms store it.
std::pair<std::string, std::string> Names(const Engine::EnumKey& key) {
    // A key without a type gives two empty names. The loaders drop such an entry when they read it
    // back, since Resolve refuses an empty type name.
    if (!key.Type())
        return {};
    return {key.Type()->FullName(), key.Type()->NameOf(key.Value())};
}

// The closing dot matters: voice names are appended straight to this prefix, and GetVoiceOverTypes
// looks for further dots from its end.
constexpr std::string_view VoiceOverNamespace = "Client.Assets.Activities.VoiceOver.";

/// Whether the key's file holds the binary form: a ".bytes" file does, any other the JSON form.
bool IsBinaryForm(const Tech::Vexel::Assets::AssetKey& key) {
    // Stays empty for a key that is neither an address nor an enum, or whose mapping is empty, and
    // so counts as JSON.
    std::string path;
    if (key.IsAddress()) {
        path = key.Address();
    } else if (key.IsEnum()) {
        try {
            path = Tech::Vexel::Assets::Asset::GetMapping<Engine::TextAsset>(key.Enum(), true);
        } catch (const std::exception&) {
            return false; // the load that follows reports the missing file
        }
    }
    // Lower case makes ".BYTES" count too. The character is taken as unsigned because tolower is
    // undefined for negative values other than EOF.
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path.ends_with(".bytes");
}

} // namespace

// There is a single answer only when the page does not accept several; it is then the first
// picture button. None also covers a page without buttons.
std::optional<Engine::EnumKey> ScriptPart::ButtonAnswer() const {
    if (AllowMultipleAnswers || PictureButtons.empty())
        return std::nullopt;
    return PictureButtons.front();
}

// The future receives a value even on failure: a null script, with the reason logged. Callers must
// therefore check the script itself and not only that the future has ended.
Engine::Ref<Tech::Flow::Future<Engine::Ref<ScriptPart>>>
ScriptPart::LoadDataVexel(const Tech::Vexel::Assets::AssetKey& key, Tech::Vexel::AssetOwner& owner) {
    auto result = Engine::New<Tech::Flow::Future<Engine::Ref<ScriptPart>>>();
    auto text = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(key, &owner);
    // The name and the form are worked out now and captured by value, because the callback may run
    // after this method has returned.
    const std::string name = key.ToString();
    const bool binary = IsBinaryForm(key);
    // Deleted marks the end of the load whether or not it succeeded, so the callback has to check
    // for a value itself.
    text->Deleted.Add([result, name, binary](Tech::Flow::Transient& arrived) {
        // If the caller has already dropped the result, the text is not parsed at all.
        if (result->IsDeleted())
            return;
        auto& loaded = static_cast<Tech::Flow::Future<Engine::Ref<Engine::TextAsset>>&>(arrived);
        Engine::Ref<ScriptPart> script;
        if (!loaded.Available() || !loaded.Value()) {
            Tech::General::Log::Error("#ScriptPart# The page script " + name + " did not load");
        } else {
            // The readers throw on malformed data. Catching it here keeps the exception out of the
            // event and lets SetValue below still run, so that a waiting page is not left hanging.
            try {
                if (binary) {
                    std::istringstream stream(loaded.Value()->Bytes());
                    script = LoadData(stream);
                } else {
                    script = LoadDataJSON(loaded.Value()->Text());
                }
                // Only the JSON reader returns null, for text that does not parse or is a bare
                // null; the binary reader throws instead.
                if (!script)
                    Tech::General::Log::Error("#ScriptPart# The page script " + name + " is not JSON");
            } catch (const std::exception& error) {
                Tech::General::Log::Error("#ScriptPart# The page script " + name +
                                          " cannot be read: " + error.what());
            }
        }
        result->SetValue(script);
    });
    return result;
}

// Returns null when the text is not JSON or is null, and throws when it is JSON of the wrong
// shape. SpeechAnswers is not filled from this form.
Engine::Ref<ScriptPart> ScriptPart::LoadDataJSON(std::string_view json) {
    // A byte-order mark is not part of the text.
    if (json.starts_with("\xEF\xBB\xBF"))
        json.remove_prefix(3);
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error&) {
        return nullptr;
    }
    if (root.is_null())
        return nullptr;
    auto script = Engine::New<ScriptPart>();
    const Json& speech = Required(root, "speechData");
    const auto version = Get<int64_t>(speech, "version");
    // The version is read wide and checked first, because the cast to 16 bits would silently turn
    // 65536 into 0.
    if (version < 0 || version > 65535)
        throw std::runtime_error("The page script's speech-data version is out of range");
    // Version is shared, not stored on the script: each load overwrites it, and the speech-data
    // writers put out whatever the latest load left there.
    Version = static_cast<uint16_t>(version);
    for (const Json& entry : ListOf(speech, "speechParts"))
        if (auto part = ReadSpeechPart(entry))
            script->SpeechParts.push_back(std::move(*part));
    for (const Json& entry : ListOf(root, "pictureButtons"))
        if (auto key =
                Resolve(Get<std::string>(entry, "itemType"), Get<std::string>(entry, "itemValue"), false))
            script->PictureButtons.push_back(*key);
    script->AllowMultipleAnswers = Get<bool>(root, "allowAnyAnswer");
    auto text = Get<std::string>(root, "text");
    // The page's line breaks are written as the four characters \r\n.
    for (size_t at = text.find("\\r\\n"); at != std::string::npos; at = text.find("\\r\\n", at + 1))
        text.replace(at, 4, "\n");
    script->Text = std::move(text);
    return script;
}

// The stream has no field names, so the order of the reads is the format: version, speech parts,
// picture buttons, the multiple-answer flag, speech answers, text. Moving one read would shift
// everything after it.
Engine::Ref<ScriptPart> ScriptPart::LoadData(std::istream& stream) {
    Reader read(stream);
    auto script = Engine::New<ScriptPart>();
    Version = read.Number<uint16_t>();
    for (int32_t i = 0, count = read.Count(); i < count; ++i) {
        ScriptPartSpeechData part;
        part.AudioOffset = read.Number<float>();
        part.IsPhonospell = read.Truth();
        // This form carries no sounded-out words.
        if (part.IsPhonospell)
            continue;
        // Both names are read before either is looked up, so an entry that does not resolve is
        // still consumed in full and the next one starts at the right byte.
        auto type = read.Text();
        auto value = read.Text();
        if (auto key = Resolve(type, value, false)) {
            part.ClipKey = Tech::Vexel::Assets::AssetKey(*key);
            script->SpeechParts.push_back(std::move(part));
        }
    }
    for (int32_t i = 0, count = read.Count(); i < count; ++i) {
        auto type = read.Text();
        auto value = read.Text();
        if (auto key = Resolve(type, value, false))
            script->PictureButtons.push_back(*key);
    }
    script->AllowMultipleAnswers = read.Truth();
    for (int32_t i = 0, count = read.Count(); i < count; ++i)
        script->SpeechAnswers.push_back(read.Text());
    script->Text = read.Text();
    return script;
}

// Gives each segment's start in milliseconds, its offset counted from the end of the one before.
// With lengths 1000 and 500 and offsets 0.5 and -0.25 seconds, the starts are 500 and 500 + 1000 -
// 250 = 1250. A negative offset overlaps the previous segment, but no start falls below zero.
std::vector<int32_t> ScriptPart::StartTimes(const std::vector<ScriptPartSpeechData>& parts) {
    std::vector<int32_t> starts;
    int64_t total = 0;
    for (const auto& part : parts) {
        total = std::max<int64_t>(0, total + static_cast<int64_t>(part.AudioOffset * 1000.0f));
        starts.push_back(static_cast<int32_t>(total));
        total += part.Duration;
    }
    return starts;
}

ScriptPartSpeechData::ScriptPartSpeechData(Engine::Ref<QueueFuture> queue, float offset)
    : AudioOffset(offset), IsPhonospell(true), AudioQueueLoader(std::move(queue)) {
    // The length is taken now only if the queue is ready; otherwise LoadAudio sets it once the
    // queue has arrived.
    if (AudioQueueLoader && AudioQueueLoader->Available())
        Duration =
            GameWorld::Learning::Assets::PhonoSpellingExtensions::GetTotalDuration(AudioQueueLoader->Value());
}

float ScriptPartSpeechData::AudioAutoOffset() const {
    const float seconds = static_cast<float>(Duration) / 1000.0f;
    return std::ceil(seconds / 0.5f) * 0.5f - seconds;
}

// The voice is the folder that holds the file: Audio\VoiceA\hello.wav gives VoiceA, and
// VoiceA\hello.wav does too. A path with no folder gives an empty text, while no path at all gives
// none.
std::optional<std::string> ScriptPartSpeechData::ClipFileLocationVoice() const {
    if (ClipFileLocation.empty())
        return std::nullopt;
    const size_t last = ClipFileLocation.rfind('\\');
    if (last == std::string::npos || last == 0)
        return std::string();
    const size_t before = ClipFileLocation.rfind('\\', last - 1);
    const size_t start = before == std::string::npos ? 0 : before + 1;
    return ClipFileLocation.substr(start, last - start);
}

// The name is cut at the first dot after the last backslash, so hello.take2.wav gives hello.
std::optional<std::string> ScriptPartSpeechData::ClipFileLocationName() const {
    if (ClipFileLocation.empty())
        return std::nullopt;
    const size_t last = ClipFileLocation.rfind('\\');
    std::string name = ClipFileLocation.substr(last == std::string::npos ? 0 : last + 1);
    return name.substr(0, name.find('.'));
}

Tech::Flow::Routine ScriptPart::LoadAudio(Engine::Ref<Tech::Vexel::Scope> scope) {
    // Emptied first, so that loading a second time does not make each segment play twice.
    _audioPlaybackData.clear();
    for (auto& part : SpeechParts) {
        if (part.IsPhonospell) {
            if (!part.AudioQueueLoader)
                continue;
            // Waits only for a queue that is still on its way. One that was deleted without a
            // value falls to the check below and its segment is skipped.
            if (!part.AudioQueueLoader->Available() && !part.AudioQueueLoader->IsDeleted())
                co_yield part.AudioQueueLoader;
            if (!part.AudioQueueLoader->Available())
                continue;
            auto queue = part.AudioQueueLoader->Value();
            for (auto& item : queue)
                co_yield item.Preload(scope);
            // The length must be set before the playback entry is made from the part, since
            // PlayAudio takes its timing from that entry.
            part.Duration = GameWorld::Learning::Assets::PhonoSpellingExtensions::GetTotalDuration(queue);
            _audioPlaybackData.push_back({true, part, nullptr, std::move(queue)});
            continue;
        }
        // The page loads every clip of its script into its scope before its audio is made.
        Engine::Ref<Engine::Sound::AudioClip> clip;
        if (part.ClipKey && scope->Assets.Contains(*part.ClipKey))
            clip = scope->Assets.Get<Engine::Sound::AudioClip>(*part.ClipKey);
        if (!clip) {
            Tech::General::Log::Error(
                "#ScriptPart# The narration " +
                (part.ClipKey ? part.ClipKey->ToString() : std::string("without a key")) + " is not loaded");
            continue;
        }
        // Stays null when there is no sound controller or the event does not load. The segment is
        // still queued, and PlayEvent then waits out its length in silence, so later segments keep
        // their times.
        Engine::Ref<Tech::FMOD::FMODEvent> event;
        if (Tech::FMOD::FMODController::Instance()) {
            auto load = Tech::FMOD::FMODEvent::LoadProgrammerSound(scope.Get(), clip, nullptr, false);
            co_yield load;
            if (load->Available())
                event = load->Value();
        }
        part.SetClipDuration(static_cast<int32_t>(clip->Length() * 1000.0f));
        _audioPlaybackData.push_back({false, part, std::move(event), {}});
    }
}

// Starts a coroutine for every segment at once, and each waits for its own start time, worked out
// as in StartTimes. A segment that LoadAudio skipped has no entry and takes up no time here. The
// routine ends when the barrier over all the segments does.
Tech::Flow::Routine ScriptPart::PlayAudio(Engine::Ref<Tech::Vexel::Scope> scope,
                                          Engine::Ref<Tech::Flow::Transient> parent) {
    int64_t total = 0;
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Page narration"));
    scope->SetDependant(barrier);
    // The sound callback below captures this reference, which keeps the script alive for as long
    // as the callback exists.
    Engine::Ref<ScriptPart> self(this);
    for (const auto& entry : _audioPlaybackData) {
        total = std::max<int64_t>(0, total + static_cast<int64_t>(entry.SpeechData.AudioOffset * 1000.0f));
        const auto start = static_cast<int32_t>(total);
        Engine::Ref<Tech::Flow::Coroutine> part;
        if (entry.IsPhonospell) {
            // Each sound of the word starts through this page's player, so that it stops with it.
            auto play = [self](GameWorld::Learning::Assets::AudioQueueItem item) {
                // The delay is 0 because PlayAudioQueue has already been given the segment's
                // start; adding it here would count it twice.
                return self->PlayEvent(0, item.FMODEvent, static_cast<int32_t>(item.Duration * 1000.0f));
            };
            part = scope->NewCoroutine([queue = entry.PhonospellQueue, scope, play, start] {
                return GameWorld::Learning::Assets::PhonoSpellingExtensions::PlayAudioQueue(queue, scope,
                                                                                            play, start);
            });
        } else {
            part = scope->NewCoroutine(&ScriptPart::PlayEvent, this, start, entry.FMODEvent,
                                       entry.SpeechData.Duration);
        }
        // Tied to the parent only while both still exist; a segment may already have ended by the
        // time its coroutine is returned.
        if (parent && !parent->IsDeleted() && !part->IsDeleted())
            parent->SetDependant(part);
        barrier->Add(part);
        total += entry.SpeechData.Duration;
    }
    // Without segments nothing would end the barrier, so it is ended here before the wait below.
    barrier->DeleteIfEmpty();
    co_yield barrier;
}

// Waits for the offset, then lasts as long as the sound does, or for durationMs when there is no
// sound to follow. A zero or negative offset starts at once.
Tech::Flow::Routine ScriptPart::PlayEvent(int32_t offsetMs, Engine::Ref<Tech::FMOD::FMODEvent> event,
                                          int32_t durationMs) {
    if (offsetMs > 0)
        co_yield offsetMs;
    // Where no sound plays, the segment still takes its length.
    if (!event || event->IsDeleted() || event->IsSilent()) {
        if (durationMs > 0)
            co_yield durationMs;
        co_return;
    }
    // Listed before it starts and removed once it has ended, so StopAllCurrentlyPlayingAudio can
    // reach it for the whole time it sounds.
    _currentlyPlayingFMODEvents.push_back(event);
    event->Play(false);
    while (!event->IsDeleted() && event->IsPlaying())
        co_yield nullptr;
    std::erase(_currentlyPlayingFMODEvents, event);
}

void ScriptPart::StopAllCurrentlyPlayingAudio() {
    // The list is emptied before any event is stopped. A PlayEvent that ends meanwhile then erases
    // from the new, empty list and cannot disturb this loop.
    for (auto& event : std::exchange(_currentlyPlayingFMODEvents, {}))
        if (event && !event->IsDeleted() && event->IsPlaying())
            event->StopEvent();
}

// Takes the types directly inside the voice-over namespace: a name with one part after the prefix
// is kept, while one with a further dot, such as VoiceA.Inner, is left out.
std::vector<const Engine::EnumType*> ScriptPart::GetVoiceOverTypes() {
    std::vector<const Engine::EnumType*> types;
    for (const auto* type : Engine::EnumRegistry::All())
        if (type && type->FullName().starts_with(VoiceOverNamespace) &&
            type->FullName().find('.', VoiceOverNamespace.size()) == std::string::npos)
            types.push_back(type);
    return types;
}

Json ScriptPart::DumpSpeechDataToObject(const std::vector<ScriptPartSpeechData>& parts) {
    Json list = Json::array();
    for (const auto& part : parts) {
        Json entry = {{"audioOffset", part.AudioOffset}, {"isPhonospell", part.IsPhonospell}};
        if (!part.IsPhonospell) {
            // A file location takes precedence over the clip key. That it is not empty is also
            // what guarantees that both optionals read below hold a value.
            if (!part.ClipFileLocation.empty()) {
                // A recorded clip is named by its voice and its file, as the voice-over keys are.
                const auto voice =
                    Tech::General::AssetHelper::SanitizeMemberName(*part.ClipFileLocationVoice());
                const auto name =
                    Tech::General::AssetHelper::SanitizeMemberName(*part.ClipFileLocationName());
                entry["clipType"] = std::string(VoiceOverNamespace) + voice;
                entry["clipValue"] = name;
            } else {
                // A part without a key, or with a key that is an address, is written with two
                // empty names; the entry stays in the list but is dropped on loading.
                const auto [type, value] = part.ClipKey && part.ClipKey->IsEnum()
                                               ? Names(part.ClipKey->Enum())
                                               : std::pair<std::string, std::string>{};
                entry["clipType"] = type;
                entry["clipValue"] = value;
            }
        }
        list.push_back(std::move(entry));
    }
    return {{"version", Version}, {"speechParts", std::move(list)}};
}

// Produces the entries that LoadDataJSON reads under "pictureButtons", in the same order as the
// items.
Json ScriptPart::DumpEnumListToObject(const std::vector<Engine::EnumKey>& items) {
    Json list = Json::array();
    for (const auto& item : items) {
        const auto [type, value] = Names(item);
        list.push_back({{"itemType", type}, {"itemValue", value}});
    }
    return list;
}

// Writes the opening of the stream that LoadData reads: version, count, then the parts. Names come
// from the clip key alone; a file location is not consulted here, unlike in the JSON form.
void ScriptPart::WriteSpeechData(const std::vector<ScriptPartSpeechData>& parts, std::ostream& out) {
    Writer write(out);
    write.Number<uint16_t>(Version);
    write.Number<int32_t>(static_cast<int32_t>(parts.size()));
    for (const auto& part : parts) {
        write.Number<float>(part.AudioOffset);
        write.Truth(part.IsPhonospell);
        // No names follow the flag for a phonospell, which matches the skip in LoadData; writing
        // them would put the reader out of step.
        if (part.IsPhonospell)
            continue;
        const auto [type, value] = part.ClipKey && part.ClipKey->IsEnum()
                                       ? Names(part.ClipKey->Enum())
                                       : std::pair<std::string, std::string>{};
        write.Text(type);
        write.Text(value);
    }
}

// Writes a count and then pairs of names, with no version in front, as LoadData expects for the
// picture buttons. A key without a type still writes two empty texts, so the number of pairs
// agrees with the count.
void ScriptPart::WriteEnumList(const std::vector<Engine::EnumKey>& items, std::ostream& out) {
    Writer write(out);
    write.Number<int32_t>(static_cast<int32_t>(items.size()));
    for (const auto& item : items) {
        const auto [type, value] = Names(item);
        write.Text(type);
        write.Text(value);
    }
}

} // namespace Client::Activities::Common
