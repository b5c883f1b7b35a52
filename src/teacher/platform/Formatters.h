#pragma once

#include "teacher/curriculum/CurriculumCourse.h"

#include "framework/text/Language.h"

#include <string>
#include <vector>

namespace Client::UiExtensions {
class TeacherDashboardText;
}

namespace Client::Teacher::Platform {

/// Lengths of time as the lesson history shows them.
struct TimeFormatter {
    /// Whole minutes, a colon and the seconds in two digits: 125 gives "2:05".
    static std::string Format(int totalSeconds);
    static std::string GetMinutesOnly(int totalSeconds);
    /// The seconds past the whole minutes, in two digits; they keep the sign of the total.
    static std::string GetSecondsOnly(int totalSeconds);
};

/// An activity's materials with the lesson's own cards named where the activity asks for
/// "@Flashcards" or "@Phonicscards".
struct ResourcesFormatter {
    static const std::vector<std::string>& FlashCardKeys();
    static const std::vector<std::string>& PhonicsCardKeys();
    static std::string GetActivityResourcesForLevel(const ClassroomLesson& lesson,
                                                    const ClassroomActivity& activity,
                                                    const std::string& seperator);
};

/// Duration labels of an activity.
struct TPUIExtensions {
    /// "N min" for an activity of at least a minute; empty below a minute.
    static std::string DurationText(const ClassroomActivity& activity);
    static void SetDurationText(const ClassroomActivity& activity,
                                Client::UiExtensions::TeacherDashboardText& text);
    /// The duration, " | " when there is one, and the name of the activity's data.
    static void SetDurationAndUnitNameText(const ClassroomActivity& activity,
                                           Client::UiExtensions::TeacherDashboardText& text);
};

/// The filter of library entries by a typed text.
struct Search {
    /// The items whose rank is above 0, lowest rank first, equal ranks in input order.
    static std::vector<const ISearchable*> ByString(const std::vector<const ISearchable*>& items,
                                                    const std::string& searchPattern, bool onlyUseKey);
    /// 50 when the key holds the pattern, and unless `onlyUseKey` 10 more for each
    /// supplementary term that holds it.
    static int GetRank(const ISearchable& item, const std::string& searchPattern, bool onlyUseKey);
    /// Whether `value` occurs in `text` regardless of case; an empty value occurs everywhere.
    static bool CaseInsensitiveContains(const std::string& text, const std::string& value);
};

/// The names of the curriculum collection files the import tooling reads and writes.
struct ImporterPathUtility {
    enum class DataType {
        Activities = 0,
        Units = 1,
        Lessons = 2,
        Levels = 3,
        PhonicsLevels = 4,
        ActivityVariations = 5,
        CurriculumWords = 6,
        CustomLevels = 7,
    };
    static constexpr const char* VexelPath = "TeacherPlatform/{0}{1}.bytes";
    static constexpr const char* PathToReports = "/Tools/Reports/AnalyticsProcessor/{0}.bytes";
    static constexpr const char* ToolingPath =
        "/.../.../.../.../VexelProject/Assets/Resources/TeacherPlatform/{0}{0}.bytes";
    static constexpr const char* ToolingPathToCurriculum =
        "/.../.../.../.../VexelProject/Assets/Resources/Curriculum/{0}";

    static std::string Name(DataType type);
    static std::string GetCollectionFileName(DataType type, Tech::Localisation::Language language);
    static std::string GetVexelPath(DataType type, Tech::Localisation::Language language);
    static std::string GetToolsPath(const std::string& currentDirectory, DataType type);
    static std::string GetToolsPathToCurriculum(const std::string& currentDirectory,
                                                const std::string& fileName);
    static std::string GetReportsPath(const std::string& currentDirectory, DataType type);
    static std::string ReportsPath(const std::string& currentDirectory);
    static std::string GetReportsPathForLoading(DataType type);
    static std::string FromDebugToVexelProject(const std::string& currentDirectory);
    static std::string EditorPath(const std::string& startingDirectory, bool windows);
    static std::string GetEditorPath(const std::string& currentDirectory, DataType type,
                                     Tech::Localisation::Language language, bool windows);
};

} // namespace Client::Teacher::Platform
