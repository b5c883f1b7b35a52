/*
 * Checks that the goodbye song runs as a nursery rhyme: lesson data built from a curriculum entry
 * becomes rhyme data with a fixed rhyme ID, and the game's configuration reports that same lesson
 * data type.
 */
#include "activities/byebyesong/ByeByeSongGame.h"
#include "activities/nurseryrhyme/NurseryRhymeActivityData.h"

#include "learning/ClassroomCurriculumObjects.h"

#include <gtest/gtest.h>

namespace Client::Activities::ByeByeSong {
namespace {

using Orvane::Curriculum::Data::ByeByeSongType;

TEST(ByeByeSong, EveryLengthSingsByeByeUnderTheLaunchingName) {
    for (auto type : {ByeByeSongType::Long, ByeByeSongType::Short}) {
        Classroom::Curriculum::CurriculumByeByeSong source;
        source.SongType = type;
        ByeByeSongActivityData lesson(source);
        EXPECT_EQ(lesson.SongType, type);
        // Set after construction, so the checks below show that the name and icon come from the
        // lesson object itself.
        lesson.DisplayName = "Goodbye, class!";
        lesson.Icon = "waving-hand";
        auto rhyme = ByeByeSongActivity::RhymeData(&lesson);
        EXPECT_EQ(rhyme->NurseryRhymeID, "Bye Bye") << "the rhyme is chosen, so no list is shown";
        EXPECT_EQ(rhyme->DisplayName, "Goodbye, class!");
        EXPECT_EQ(rhyme->Icon, "waving-hand");
    }
    // With no lesson there is no name or icon to take, yet the rhyme must still be chosen.
    EXPECT_EQ(ByeByeSongActivity::RhymeData(nullptr)->NurseryRhymeID, "Bye Bye");
}

TEST(ByeByeSong, ALessonStartsItWithTheDataItsEntriesMake) {
    // The lesson starts a game only when the game's data is what the lesson's entry makes.
    GameConfiguration<ByeByeSongGame> configuration;
    EXPECT_EQ(configuration.LessonDataType(), std::type_index(typeid(ByeByeSongActivityData)));
    EXPECT_EQ(configuration.ActivityDataType(), std::type_index(typeid(ByeByeSongActivityData)));
    EXPECT_EQ(configuration.Type(), Orvane::Curriculum::Data::VexelActivityType::ByeByeSong);
}

} // namespace
} // namespace Client::Activities::ByeByeSong
