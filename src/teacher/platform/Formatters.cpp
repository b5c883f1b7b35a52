/*
 * Turns lesson and curriculum data into text: clock times, material lists, duration labels, search
 * results and file paths. No changing state is kept; larger functions build on smaller ones, so
 * Format joins the minute and second parts and ByString sorts by the result of GetRank. Paths put
 * the text of Name into templates with {0} and {1}, so changing a name or a template changes which
 * file is addressed.
 */
#include "teacher/platform/Formatters.h"

#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardText.h"

#include "framework/general/Characters.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <tuple>

namespace Client::Teacher::Platform {

namespace {
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
// The cast cuts towards zero, as the % in GetSecondsOnly does, so both parts agree on negative
// totals: -90 gives -1 and -30.
int WholeMinutes(int totalSeconds) { return static_cast<int>(static_cast<float>(totalSeconds) / 60.0f); }
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // An empty key is found at every position, so the loop below would never end.
    if (what.empty())
        return text;
    // The search resumes behind the inserted text, so a replacement that itself contains the key
    // is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
// Relative paths start from the process's working directory. The ".." steps are resolved as text,
// so the path need not exist.
std::string FullPath(const std::filesystem::path& path) {
    return std::filesystem::absolute(path).lexically_normal().generic_string();
}
} // namespace

// ---------------------------------------------------------------------------------------------

std::string TimeFormatter::Format(int totalSeconds) {
    return Engine::Format("{0}:{1}", GetMinutesOnly(totalSeconds), GetSecondsOnly(totalSeconds));
}
std::string TimeFormatter::GetMinutesOnly(int totalSeconds) {
    return std::to_string(WholeMinutes(totalSeconds));
}
std::string TimeFormatter::GetSecondsOnly(int totalSeconds) {
    const int seconds = totalSeconds % 60;
    // The remainder has the sign of the total: 125 gives "05", -65 gives "-05".
    return seconds < 0 ? "-" + TwoDigits(-seconds) : TwoDigits(seconds);
}

// ---------------------------------------------------------------------------------------------

const std::vector<std::string>& ResourcesFormatter::FlashCardKeys() {
    // Order matters: the spellings with @ come first. If both forms are listed, taking
    // "Flashcards" first would leave the @ standing in front of the card names.
    static const std::vector<std::string> keys{"@Flashcards", "@FlashCards", "Flashcards", "FlashCards"};
    return keys;
}
const std::vector<std::string>& ResourcesFormatter::PhonicsCardKeys() {
    static const std::vector<std::string> keys{"@Phonicscards", "@PhonicsCards", "Phonicscards",
                                               "PhonicsCards"};
    return keys;
}

std::string ResourcesFormatter::GetActivityResourcesForLevel(const ClassroomLesson& lesson,
                                                             const ClassroomActivity& activity,
                                                             const std::string& seperator) {
    auto materials = activity.Materials;
    // A key is replaced inside an entry only when some entry of the list is exactly that key.
    auto firstKeyListed = [&materials](const std::vector<std::string>& keys) -> const std::string* {
        for (const auto& key : keys)
            if (std::find(materials.begin(), materials.end(), key) != materials.end())
                return &key;
        return nullptr;
    };
    // The key is looked up anew for each entry because the list changes during the loop. With
    // {"@Flashcards", "Flashcards"} and the cards "Animals", the first pass replaces
    // "@Flashcards"; the second no longer finds that key, finds "Flashcards" instead, and both
    // entries end as "Animals".
    for (size_t i = 0; i < materials.size(); ++i) {
        if (const auto* key = firstKeyListed(FlashCardKeys()))
            materials[i] = ReplaceAll(materials[i], *key, lesson.GetFlashcards().value_or(""));
        // A lesson without cards puts in empty text, but the entry stays in the list and keeps its
        // separator.
        if (const auto* key = firstKeyListed(PhonicsCardKeys()))
            materials[i] = ReplaceAll(materials[i], *key, lesson.GetPhonicCards().value_or(""));
    }
    std::string joined;
    for (size_t i = 0; i < materials.size(); ++i)
        joined += (i ? seperator : std::string()) + materials[i];
    return joined;
}

// ---------------------------------------------------------------------------------------------

std::string TPUIExtensions::DurationText(const ClassroomActivity& activity) {
    // Part minutes are cut off: 90 seconds count as 1 minute, 59 seconds as 0.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(activity.Duration).count();
    if (minutes < 1)
        return {};
    return Engine::Format(minutes == 1
                              ? Client::Strings::DIYLessons::LessonEdit::Activity::TimeEstimateMinute()
                              : Client::Strings::DIYLessons::LessonEdit::Activity::TimeEstimate(),
                          static_cast<int>(minutes));
}

void TPUIExtensions::SetDurationText(const ClassroomActivity& activity,
                                     Client::UiExtensions::TeacherDashboardText& text) {
    text.SetText(DurationText(activity));
}

void TPUIExtensions::SetDurationAndUnitNameText(const ClassroomActivity& activity,
                                                Client::UiExtensions::TeacherDashboardText& text) {
    const auto duration = DurationText(activity);
    text.SetText(duration + (duration.empty() ? "" : " | ") + activity.GetActivityDataDisplayName());
}

// ---------------------------------------------------------------------------------------------

bool Search::CaseInsensitiveContains(const std::string& text, const std::string& value) {
    return Tech::General::Characters::ToLower(text).find(Tech::General::Characters::ToLower(value)) !=
           std::string::npos;
}

int Search::GetRank(const ISearchable& item, const std::string& searchPattern, bool onlyUseKey) {
    // A rank of 0 means no match, and ByString drops such items. The key with two matching terms
    // gives 70; five matching terms alone weigh as much as the key.
    int rank = CaseInsensitiveContains(item.Key(), searchPattern) ? 50 : 0;
    if (!onlyUseKey)
        for (const auto& term : item.SupplementaryTerms())
            if (CaseInsensitiveContains(term, searchPattern))
                rank += 10;
    return rank;
}

std::vector<const ISearchable*> Search::ByString(const std::vector<const ISearchable*>& items,
                                                 const std::string& searchPattern, bool onlyUseKey) {
    // Ranked with their input place, so that equal ranks keep their order.
    std::vector<std::tuple<int, size_t, const ISearchable*>> ranked;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i])
            ranked.emplace_back(GetRank(*items[i], searchPattern, onlyUseKey), i, items[i]);
    // Tuples compare by rank, then by place. Places are unique, so the pointers never decide the
    // order. Ranks 50, 10, 0, 10 come out as the second, fourth and first item.
    std::sort(ranked.begin(), ranked.end());
    std::vector<const ISearchable*> found;
    for (const auto& [rank, place, item] : ranked)
        if (rank != 0)
            found.push_back(item);
    return found;
}

// ---------------------------------------------------------------------------------------------

std::string ImporterPathUtility::Name(DataType type) {
    switch (type) {
    case DataType::Activities: return "Activities";
    case DataType::Units: return "Units";
    case DataType::Lessons: return "Lessons";
    case DataType::Levels: return "Levels";
    case DataType::PhonicsLevels: return "PhonicsLevels";
    case DataType::ActivityVariations: return "ActivityVariations";
    case DataType::CurriculumWords: return "CurriculumWords";
    case DataType::CustomLevels: return "CustomLevels";
    }
    // Reached by a value outside the enumeration, such as one cast from a number: 9 gives "9".
    return std::to_string(static_cast<int>(type));
}

std::string ImporterPathUtility::GetCollectionFileName(DataType type, Tech::Localisation::Language language) {
    // The same file name as in VexelPath without the folder, so the two must change together.
    return Name(type) + Engine::EnumName(language) + ".bytes";
}

std::string ImporterPathUtility::GetVexelPath(DataType type, Tech::Localisation::Language language) {
    return Engine::Format(VexelPath, Name(type), Engine::EnumName(language));
}

std::string ImporterPathUtility::GetToolsPath(const std::string& currentDirectory, DataType type) {
    // ToolingPath holds {0} twice and ReplaceAll fills both, so Units gives "UnitsUnits.bytes".
    // The template brings its own leading slash.
    return currentDirectory + ReplaceAll(ToolingPath, "{0}", Name(type));
}

std::string ImporterPathUtility::GetToolsPathToCurriculum(const std::string& currentDirectory,
                                                          const std::string& fileName) {
    return currentDirectory + ReplaceAll(ToolingPathToCurriculum, "{0}", fileName);
}

std::string ImporterPathUtility::ReportsPath(const std::string& currentDirectory) {
    return currentDirectory + "/{0}.bytes";
}

std::string ImporterPathUtility::GetReportsPath(const std::string& currentDirectory, DataType type) {
    return ReplaceAll(ReportsPath(currentDirectory), "{0}", Name(type));
}

std::string ImporterPathUtility::GetReportsPathForLoading(DataType type) { return Name(type) + ".bytes"; }

std::string ImporterPathUtility::FromDebugToVexelProject(const std::string& currentDirectory) {
    // Climbs four folders: "/w/a/b/c/d" gives "/w/VexelProject/". The closing slash survives, and
    // EditorPath appends to it directly.
    return FullPath(std::filesystem::path(currentDirectory) / "../../../../VexelProject/");
}

std::string ImporterPathUtility::EditorPath(const std::string& startingDirectory, bool windows) {
    std::string base, middle;
    std::string trimmed = startingDirectory;
    // With a trailing slash filename() would be empty and the Debug test would fail.
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
        trimmed.pop_back();
    if (std::filesystem::path(trimmed).filename().string().find("Debug") != std::string::npos) {
        base = FromDebugToVexelProject(startingDirectory);
        middle = "Assets/Resources/";
    } else {
        auto path = std::filesystem::absolute(startingDirectory).lexically_normal();
        // Climbs until the project's name is gone from the path: "/w/VexelProject/Assets" ends at
        // "/w", the folder that holds the project. A path without the name is taken to be that
        // folder already. The root is its own parent, so the second condition stops the loop
        // there.
        while (path.generic_string().find("VexelProject") != std::string::npos && path.has_relative_path())
            path = path.parent_path();
        base = path.generic_string();
        middle = "/VexelProject/Assets/Resources/";
    }
    auto result = FullPath(base + middle + "TeacherPlatform/{0}{1}.bytes");
    // Comes last, because FullPath writes forward slashes.
    if (windows)
        std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

std::string ImporterPathUtility::GetEditorPath(const std::string& currentDirectory, DataType type,
                                               Tech::Localisation::Language language, bool windows) {
    return Engine::Format(EditorPath(currentDirectory, windows), Name(type), Engine::EnumName(language));
}

} // namespace Client::Teacher::Platform
