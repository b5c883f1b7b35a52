#include "activities/common/ScriptPart.h"

#include "teacher/curriculum/CollectionManager.h"

#include "framework/assets/Asset.h"

#include "framework/general/EnumUtil.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace Client::Activities::Common {

namespace {

using Json = nlohmann::json;

const Json& Required(const Json& object, const char* name) {
    if (!object.is_object())
        throw std::runtime_error(std::string("The page script needs an object holding \"") + name + "\"");
    auto found = object.find(name);
    if (found == object.end())
        throw std::runtime_error(std::string("The page script has no \"") + name + "\"");
    return *found;
}

template <class T>
T Get(const Json& object, const char* name) {
    const Json& value = Required(object, name);
    try {
        return value.get<T>();
    } catch (const Json::exception&) {
        throw std::runtime_error(std::string("The page script's \"") + name + "\" is of the wrong kind");
    }
}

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

bool KnownWord(const std::string& id) {
    for (const auto& word : Client::Teacher::CollectionManager::CurriculumWordCollection())
        if (word && word->ID.ToString() == id)
            return true;
    return false;
}

std::optional<ScriptPartSpeechData> ReadSpeechPart(const Json& entry) {
    ScriptPartSpeechData part;
    part.AudioOffset = Get<float>(entry, "audioOffset");
    part.IsPhonospell = Get<bool>(entry, "isPhonospell");
    if (!part.IsPhonospell) {
        auto key = Resolve(Get<std::string>(entry, "clipType"), Get<std::string>(entry, "clipValue"), true);
        if (!key)
            return std::nullopt;
        part.ClipKey = Tech::Vexel::Assets::AssetKey(*key);
        return part;
    }
    const Json& spelling = Required(entry, "phonospell");
    if (Get<int64_t>(spelling, "version") != 3) {
        Tech::General::Log::Error("#ScriptPartSpeechData#[ScriptPartSpeechData] Phonospell data version of "
                                  "older then 3 receieved! We "
                                  "no longer support it, please use Storybook tool to update it.");
        return std::nullopt;
    }
    part.PhonospellWordId = Get<std::string>(spelling, "wordID");
    if (!KnownWord(part.PhonospellWordId))
        return std::nullopt;
    part.EmphasisIndex = Get<int32_t>(spelling, "emphasisIndex");
    return part;
}

/// Little-endian numbers, one-byte truth values, and texts as a 7-bit length then UTF-8 bytes.
class Reader {
public:
    explicit Reader(std::istream& stream) : _stream(stream) {}

    template <class T>
    T Number() {
        uint8_t bytes[sizeof(T)];
        Bytes(bytes, sizeof(T));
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
        for (int shift = 0;; shift += 7) {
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
        if (count && !_stream.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count)))
            throw std::runtime_error("The page script ends early");
    }
    std::istream& _stream;
};

/// Whether the key's file holds the binary form: a ".bytes" file does, any other the JSON form.
bool IsBinaryForm(const Tech::Vexel::Assets::AssetKey& key) {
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
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path.ends_with(".bytes");
}

} // namespace

std::optional<Engine::EnumKey> ScriptPart::ButtonAnswer() const {
    if (AllowMultipleAnswers || PictureButtons.empty())
        return std::nullopt;
    return PictureButtons.front();
}

Engine::Ref<Tech::Flow::Future<Engine::Ref<ScriptPart>>>
ScriptPart::LoadDataVexel(const Tech::Vexel::Assets::AssetKey& key, Tech::Vexel::AssetOwner& owner) {
    auto result = Engine::New<Tech::Flow::Future<Engine::Ref<ScriptPart>>>();
    auto text = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(key, &owner);
    const std::string name = key.ToString();
    const bool binary = IsBinaryForm(key);
    text->Deleted.Add([result, name, binary](Tech::Flow::Transient& arrived) {
        if (result->IsDeleted())
            return;
        auto& loaded = static_cast<Tech::Flow::Future<Engine::Ref<Engine::TextAsset>>&>(arrived);
        Engine::Ref<ScriptPart> script;
        if (!loaded.Available() || !loaded.Value()) {
            Tech::General::Log::Error("#ScriptPart# The page script " + name + " did not load");
        } else {
            try {
                if (binary) {
                    std::istringstream stream(loaded.Value()->Bytes());
                    script = LoadData(stream);
                } else {
                    script = LoadDataJSON(loaded.Value()->Text());
                }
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
    if (version < 0 || version > 65535)
        throw std::runtime_error("The page script's speech-data version is out of range");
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

} // namespace Client::Activities::Common
