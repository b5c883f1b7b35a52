#pragma once

#include "app/animation/Animation.h"

#include "framework/flow/Flow.h"
#include "framework/text/Language.h"

#include "engine/core/Enum.h"

#include <boost/describe/enum.hpp>
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tech::FMOD {
struct FMODEventParameter;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::Tutorial {

using Tech::Localisation::Language;

/// Where a voice line's parameter takes its value from when the line is played.
enum class ParameterValue : int32_t { ActivityNPCGender = 0, PlayerGender = 1, ActivityVariation = 2 };
BOOST_DESCRIBE_ENUM(ParameterValue, ActivityNPCGender, PlayerGender, ActivityVariation)

/// One numbered voice line of a monkey script: the voice event, the animation shown while it
/// plays and the parameters to set on the event in each interface language. The reading,
/// checking and writing of the script files live here too.
class MonkeyScriptData {
public:
    using ParameterPair = std::pair<const Tech::FMOD::FMODEventParameter*, ParameterValue>;
    using ParameterMap = std::map<Language, std::vector<ParameterPair>>;
    using Lines = std::vector<MonkeyScriptData>;
    /// Each interface language with the enumeration of the monkey's voice lines in it.
    using VoiceOverTable = std::vector<std::pair<Language, const Engine::EnumType*>>;

    static constexpr const char* LocalPath = "Common/Data";

    /// The authoring record of one line, texts as typed.
    struct Buffer {
        int32_t ID = 0;
        std::string LearningCategory;
        std::string TutorialCategory;
        std::string Audio;
        std::string AudioParameter;
        std::string Animation;
        /// Comma-separated languages for which the line has no recording.
        std::string Exclude;
    };

    int32_t ID = 0;
    std::string LearningCategory;
    std::string TutorialCategory;
    std::optional<std::string> Audio;
    ParameterMap AudioParameter;
    std::string Animation;

    /// The monkey animator's state of a script's animation text, or null when the monkey has
    /// no such state.
    static const Client::Animation* AnimationOf(std::string_view text);
    /// The state the line's animation names; the text itself when the monkey has none.
    std::string AnimationState() const;

    /// Starts loading a script; the transient is deleted once the list is filled (or left
    /// empty because the text could not be read).
    static std::pair<Engine::Ref<Tech::Flow::Transient>, std::shared_ptr<Lines>>
    LoadJSON(const Engine::EnumKey& assetKey, Tech::Vexel::Scope& scope);
    /// Fills `lines` from the text; text that is not JSON leaves them as they were.
    static void Load(const std::string& text, Lines& lines);
    static MonkeyScriptData ParseObjectToData(const nlohmann::json& object);
    static const MonkeyScriptData* GetDataByID(const Lines& lines, int32_t id);

    static ParameterMap ParseStringToFMODEventParameters(const std::string& text,
                                                         const std::string& eventName,
                                                         std::vector<std::string>* warnings);
    static std::string ParseFMODEventParametersToString(const ParameterMap& map);
    static VoiceOverTable CreateVoiceOverAssetTypes();

    /// The authoring check of one line: the line, or none with `error` set.
    static std::optional<MonkeyScriptData> ValidateAndCreate(const Buffer& buffer,
                                                             const std::string& scriptName,
                                                             std::string& error,
                                                             std::vector<std::string>* warnings);
    /// Writes the script, pretty-printed, into the resource folder, replacing the file.
    static void WriteJSON(const std::string& scriptName, const Lines& lines);
    static nlohmann::json ParseDataToObject(const MonkeyScriptData& line);
    /// The file of a script below the resource folder.
    static std::filesystem::path ScriptFile(const std::string& scriptName);
    /// Where the authoring tool writes scripts.
    static inline std::filesystem::path ResourceFolder = "content";
};

} // namespace Client::Activities::Tutorial
