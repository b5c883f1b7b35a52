/*
 * Reads, checks and writes the monkey's script lines, which are stored as a JSON array of objects.
 * At run time LoadJSON fetches the asset and passes its text through Load and ParseObjectToData
 * into a shared list, which callers search with GetDataByID. For authoring, ValidateAndCreate
 * turns a buffer of typed text into a line, and WriteJSON stores a list of them. Both directions
 * use the same text form for voice parameters, and names are resolved against the generated sound
 * and animation tables, so a script depends on what those tables hold.
 */
#include "activities/tutorial/MonkeyScriptData.h"

#include "audio/BankEventsRegistry.h"
#include "audio/FMODTypes.h"

#include "SoundKeys.h"

#include "animations/World/Physicals/Actors/Monkey/MonkeyController.h"

#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/general/Log.h"
#include "framework/scene/Scope.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/core/TrimBlanks.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>

namespace Client::Activities::Tutorial {

using Engine::Ref;
using nlohmann::json;

namespace {

// Empty parts are kept: "a,,b" gives three parts, a closing separator adds an empty last one, and
// an empty text gives a single empty part. Callers have to deal with these themselves.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

/// The text form of a JSON value, as the line number is read from either a number or a text.
int32_t ReadId(const json& value) {
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    int16_t id = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Parsing must use up the whole text, so "7" passes while "7.0", " 7" and "7a" are refused.
    // The 16-bit target makes 40000 fail as out of range.
    if (ec != std::errc() || end != text.data() + text.size())
        throw Engine::InvalidArgumentError(
            "A monkey script line's ID is not a whole number from -32768 to 32767: " + text);
    return id;
}

// The result is a lookup key for BankEventsRegistry and has to match its class names letter for
// letter; for English the middle part reads "English_Bank".
std::string BankTable(Language language, const std::string& eventName) {
    return "Client.FMOD.Generated.BankEvents.FMODBanks+" + Engine::EnumName(language) + "_Bank+" + eventName +
           "+Parameters";
}

} // namespace

// Returns at once with an empty list. The caller must wait for the transient before reading the
// lines, and the shared pointer keeps the list alive for the callback even if the caller has gone.
std::pair<Ref<Tech::Flow::Transient>, std::shared_ptr<MonkeyScriptData::Lines>>
MonkeyScriptData::LoadJSON(const Engine::EnumKey& assetKey, Tech::Vexel::Scope& scope) {
    auto lines = std::make_shared<Lines>();
    auto loading = scope.NewTransient("Load Monkey Scripts Data");
    auto future = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(
        Tech::Vexel::Assets::AssetKey(assetKey), &scope);
    future->Deleted.Add([future, lines, weak = Engine::Weak<Tech::Flow::Transient>(loading.Get()),
                         name = assetKey.ToString()](Tech::Flow::Transient&) {
        // A load that failed skips the parsing but still reaches the deletion below, so the
        // waiting side sees an empty list.
        if (future->Available()) {
            try {
                Load(future->Value()->Text(), *lines);
            } catch (const std::exception& e) {
                // The waiting sequence goes on without lines rather than waiting for ever.
                lines->clear();
                Tech::General::Log::Error("#Tutorial#[Tutorial] The monkey script " + name +
                                          " could not be read: " + e.what());
            }
        }
        // Deleting the transient is the signal that the list is final, so it comes after the
        // parsing. The scope may have removed the transient already, hence the weak reference.
        if (auto* transient = weak.Get(); transient && !transient->IsDeleted())
            transient->Delete();
    });
    return {loading, lines};
}

void MonkeyScriptData::Load(const std::string& text, Lines& lines) {
    // With exceptions turned off, text that is not JSON yields a discarded value and leaves the
    // list as it was. JSON of the wrong shape throws instead.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded())
        return;
    if (!document.is_array())
        throw Engine::InvalidArgumentError("A monkey script is a JSON array of lines");
    // The old lines go only once the document is known to be an array. A bad element then throws
    // with the earlier ones already added, and LoadJSON clears these.
    lines.clear();
    for (const auto& element : document)
        lines.push_back(ParseObjectToData(element));
}

MonkeyScriptData MonkeyScriptData::ParseObjectToData(const json& object) {
    if (!object.is_object())
        throw Engine::InvalidArgumentError("A monkey script line is a JSON object");
    // Each key is required: at() throws when it is missing, and a value of another type is refused
    // here, with the key named in the message.
    auto text = [&](const char* key) -> std::string {
        const auto& value = object.at(key);
        if (!value.is_string())
            throw Engine::InvalidArgumentError(std::string("A monkey script line's \"") + key +
                                               "\" is not a text");
        return value.get<std::string>();
    };
    MonkeyScriptData line;
    line.ID = ReadId(object.at("ID"));
    line.LearningCategory = text("LearningCategory");
    line.TutorialCategory = text("TutorialCategory");
    std::string audio = text("Audio");
    // An empty text means a line without sound and is stored as no value; ParseDataToObject writes
    // it back as an empty text.
    if (!audio.empty())
        line.Audio = audio;
    line.AudioParameter = ParseStringToFMODEventParameters(text("AudioParameter"), audio, nullptr);
    line.Animation = text("Animation");
    return line;
}

// The first line with the ID wins if there are duplicates. The pointer leads into the given list,
// so it holds only while that list lives and is not changed.
const MonkeyScriptData* MonkeyScriptData::GetDataByID(const Lines& lines, int32_t id) {
    for (const auto& line : lines)
        if (line.ID == id)
            return &line;
    return nullptr;
}

// Expects one row per language, such as "English:Name=Value,Name=Value", with rows parted by
// newlines. A parameter name the event lacks is skipped, with a warning if a list was passed; the
// other faults throw and no map is returned.
MonkeyScriptData::ParameterMap
MonkeyScriptData::ParseStringToFMODEventParameters(const std::string& text, const std::string& eventName,
                                                   std::vector<std::string>* warnings) {
    ParameterMap map;
    if (text.empty())
        return map;
    for (const auto& row : Split(text, '\n')) {
        // The newline that closes the last row leaves an empty part after it, which is no error.
        if (row.empty())
            continue;
        size_t colon = row.find(':');
        if (colon == std::string::npos)
            throw Engine::InvalidArgumentError("A voice parameter line has no ':': " + row);
        auto language = Engine::TryParseEnum<Language>(row.substr(0, colon));
        if (!language)
            throw Engine::InvalidArgumentError("Unknown language in voice parameters: " +
                                               row.substr(0, colon));
        // This test has to precede the indexing below, which itself creates the language's entry.
        if (map.contains(*language))
            throw Engine::InvalidArgumentError("The language " + row.substr(0, colon) +
                                               " has two parameter lines");
        auto& pairs = map[*language];
        const std::string table = BankTable(*language, eventName);
        if (!Client::FMOD::Generated::BankEvents::BankEventsRegistry::HasClass(table))
            throw Engine::InvalidArgumentError("The " + Engine::EnumName(*language) +
                                               " bank has no parameters for " + eventName);
        auto parameters = Client::FMOD::Generated::BankEvents::BankEventsRegistry::Parameters(table);
        for (const auto& item : Split(row.substr(colon + 1), ',')) {
            size_t equals = item.find('=');
            if (equals == std::string::npos)
                throw Engine::InvalidArgumentError("A voice parameter has no '=': " + item);
            std::string name = item.substr(0, equals);
            auto found = std::ranges::find_if(parameters, [&](const auto& p) { return p.first == name; });
            if (found == parameters.end()) {
                if (warnings)
                    warnings->push_back("Parameter '" + name + "' doesn't exist for FMODEvent '" + eventName +
                                        "'.");
                // The name is settled before the value is read, so an unknown name is skipped even
                // when its value is unknown too.
                continue;
            }
            auto value = Engine::TryParseEnum<ParameterValue>(item.substr(equals + 1));
            if (!value)
                throw Engine::InvalidArgumentError("Unknown parameter value: " + item.substr(equals + 1));
            pairs.emplace_back(found->second, *value);
        }
    }
    return map;
}

std::string MonkeyScriptData::ParseFMODEventParametersToString(const ParameterMap& map) {
    std::string text;
    for (const auto& [language, pairs] : map) {
        text += Engine::EnumName(language) + ":";
        for (size_t i = 0; i < pairs.size(); ++i)
            text += (i ? "," : "") + pairs[i].first->Key + "=" + Engine::EnumName(pairs[i].second);
        text += "\n";
    }
    return text;
}

// Maps each voiced language to the key type of its bank. EnglishUs shares the keys of English. A
// language added here makes ValidateAndCreate demand every line's audio in that bank too, unless
// the line excludes it.
MonkeyScriptData::VoiceOverTable MonkeyScriptData::CreateVoiceOverAssetTypes() {
    namespace Banks = Client::FMOD::Banks;
    return {
        {Language::English,
         &Client::FMOD::SoundKeyType<Banks::English::vo::Activities::Localisation::English>::Get()},
        {Language::Chinese,
         &Client::FMOD::SoundKeyType<Banks::Chinese::vo::Activities::Localisation::Chinese>::Get()},
        {Language::Russian,
         &Client::FMOD::SoundKeyType<Banks::Russian::vo::Activities::Localisation::Russian>::Get()},
        {Language::Spanish,
         &Client::FMOD::SoundKeyType<Banks::Spanish::vo::Activities::Localisation::Spanish>::Get()},
        {Language::Vietnamese,
         &Client::FMOD::SoundKeyType<Banks::Vietnamese::vo::Activities::Localisation::Vietnamese>::Get()},
        {Language::Korean,
         &Client::FMOD::SoundKeyType<Banks::Korean::vo::Activities::Localisation::Korean>::Get()},
        {Language::EnglishUs,
         &Client::FMOD::SoundKeyType<Banks::English::vo::Activities::Localisation::English>::Get()},
        {Language::Japanese,
         &Client::FMOD::SoundKeyType<Banks::Japanese::vo::Activities::Localisation::Japanese>::Get()},
        {Language::Ukrainian,
         &Client::FMOD::SoundKeyType<Banks::Ukrainian::vo::Activities::Localisation::Ukrainian>::Get()},
        {Language::Thai, &Client::FMOD::SoundKeyType<Banks::Thai::vo::Activities::Localisation::Thai>::Get()},
    };
}

// Stops at the first fault with its message in error and no line returned. Warnings do not stop it
// and pile up in the optional list.
std::optional<MonkeyScriptData> MonkeyScriptData::ValidateAndCreate(const Buffer& buffer,
                                                                    const std::string& scriptName,
                                                                    std::string& error,
                                                                    std::vector<std::string>* warnings) {
    // This is stricter than ReadId, which also accepts zero and negative numbers from a stored
    // script.
    if (buffer.ID < 1) {
        error =
            "Invalid ID (" + std::to_string(buffer.ID) + "), it should be numeric value and higher than 0";
        return std::nullopt;
    }
    if (buffer.LearningCategory.empty()) {
        error = "Invalid LearningCategory (" + buffer.LearningCategory + ")";
        return std::nullopt;
    }
    if (buffer.TutorialCategory.empty()) {
        error = "Invalid TutorialCategory (" + buffer.TutorialCategory + ")";
        return std::nullopt;
    }
    if (buffer.Audio.empty()) {
        error = "Invalid Audio (" + buffer.Audio + ")";
        return std::nullopt;
    }
    // Trimming comes before the replacement, or outer blanks would turn into underscores: " good
    // job " becomes "good_job".
    std::string audio(Engine::TrimBlanks(buffer.Audio));
    std::ranges::replace(audio, ' ', '_');
    std::vector<std::string> excluded;
    // Each name is trimmed, so "English, Thai" excludes both. An empty field gives one empty name,
    // which matches no language.
    for (const auto& item : Split(buffer.Exclude, ','))
        excluded.emplace_back(Engine::TrimBlanks(item));
    for (const auto& [language, keys] : CreateVoiceOverAssetTypes()) {
        const std::string languageName = Engine::EnumName(language);
        // Exclusion goes by the language's own name, so leaving out English still checks EnglishUs
        // against the same keys.
        if (std::ranges::find(excluded, languageName) != excluded.end()) {
            if (warnings)
                warnings->push_back(audio + " is excluded for " + languageName +
                                    ". This may risk the application to missing audio issues.");
            continue;
        }
        if (!keys->ValueOf(audio)) {
            error = "Invalid Audio (" + audio + ") FMODEvent doesn't exist, but it is expected!";
            return std::nullopt;
        }
    }
    ParameterMap parameters;
    try {
        parameters = ParseStringToFMODEventParameters(buffer.AudioParameter, audio, warnings);
    } catch (const std::exception& e) {
        if (warnings)
            warnings->push_back(e.what());
        parameters.clear();
    }
    if (buffer.Animation.empty()) {
        error = "Invalid Animation (" + buffer.Animation + ")";
        return std::nullopt;
    }
    if (!AnimationOf(buffer.Animation)) {
        error = "Invalid Animation (" + buffer.Animation +
                "), it doesn't exist in MonkeyControllerAnimations, and it is expected!";
        return std::nullopt;
    }
    MonkeyScriptData line;
    line.ID = buffer.ID;
    line.LearningCategory = buffer.LearningCategory;
    line.TutorialCategory = buffer.TutorialCategory;
    // The audio is stored in its cleaned form, the one that was checked against the banks. The
    // animation stays as typed, because AnimationState resolves it at each use.
    line.Audio = audio;
    line.AudioParameter = std::move(parameters);
    line.Animation = buffer.Animation;
    return line;
}

json MonkeyScriptData::ParseDataToObject(const MonkeyScriptData& line) {
    return json{{"ID", line.ID},
                {"LearningCategory", line.LearningCategory},
                {"TutorialCategory", line.TutorialCategory},
                {"Audio", line.Audio.value_or("")},
                {"AudioParameter", ParseFMODEventParametersToString(line.AudioParameter)},
                {"Animation", line.Animation}};
}

std::filesystem::path MonkeyScriptData::ScriptFile(const std::string& scriptName) {
    return ResourceFolder / LocalPath /
           (Tech::General::AssetHelper::SanitizeMemberName(scriptName) + "MonkeyScript.json");
}

void MonkeyScriptData::WriteJSON(const std::string& scriptName, const Lines& lines) {
    // The whole array is built before the file is opened, so a line that fails to convert leaves
    // the old script untouched.
    json array = json::array();
    for (const auto& line : lines)
        array.push_back(ParseDataToObject(line));
    auto path = ScriptFile(scriptName);
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the newlines the same on each platform, and truncation replaces the former
    // script.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw Engine::Error("Cannot write the monkey script " + path.string());
    out << array.dump(2) << "\n";
}

// The text is turned into member-name form before the lookup, so it need not be spelt exactly like
// the table's entry. The result is null when no state matches.
const Client::Animation* MonkeyScriptData::AnimationOf(std::string_view text) {
    using Client::Animations::World::Physicals::Actors::Monkey::MonkeyController::MonkeyControllerAnimations;
    return MonkeyControllerAnimations::Table().Find(
        Tech::General::AssetHelper::SanitizeMemberName(std::string(text)));
}

std::string MonkeyScriptData::AnimationState() const {
    const auto* state = AnimationOf(Animation);
    // Text that matches no state is handed back unchanged instead of failing.
    return state ? state->Name : Animation;
}

} // namespace Client::Activities::Tutorial
