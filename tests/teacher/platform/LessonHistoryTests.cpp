#include "../../services/accounts/AccountFixture.h"

#include "teacher/curriculum/CurriculumLibraryCategory.h"
#include "teacher/platform/LessonScheduler.h"
#include "teacher/platform/PlayLessons.h"

#include "services/accounts/ClassroomService.h"

#include "engine/core/StaticReset.h"

#include <gtest/gtest.h>

namespace {

using namespace Wrenfold::Testing;
using namespace Client::Teacher;
using Client::Teacher::Platform::LessonScheduler;
using Client::Teacher::Platform::PlayLessons;
namespace Models = Orvane::Wrenfold::Classroom::API::Models::Shared;
using nlohmann::json;

/// A course of one level of twelve lessons.
Engine::Ref<CurriculumCourse> MakeCourse() {
    auto course = Engine::New<CurriculumCourse>();
    course->ID = Data::DocumentID::NewRandom();
    auto level = Engine::New<CurriculumLevel>();
    level->ID = Data::DocumentID::NewRandom();
    level->DisplayName = "Level 1";
    for (int i = 0; i < 12; ++i) {
        auto lesson = Engine::New<CurriculumLesson>();
        lesson->ID = Data::DocumentID::NewRandom();
        lesson->FullDisplayName = "Level 1 - Lesson " + std::to_string(i + 1);
        level->Lessons.push_back(lesson);
    }
    // The Level is made after the loop because it is constructed from the CurriculumLevel, which
    // should hold its twelve lessons by then.
    course->Levels.push_back(Engine::New<Level>(*level, course.Get()));
    return course;
}

/// A signed-in teacher of one class, against the stand-in service.
class LessonHistory : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // Ownership moves from the base fixture's Client to a shared pointer, because more than
        // one ClassStore uses the same HTTP client. Client is empty from here on.
        Shared = std::shared_ptr<Tech::Fernwick::SecuredHttpClient>(Client.release());
        Client::BuildManifest manifest;
        manifest.ServerAddress = Service().BaseAddress();
        Tech::Fernwick::Fernwick::SetBuildManifest(manifest);
        ASSERT_TRUE(
            RunUntilDone(Tech::Fernwick::Fernwick::Initialise(Tech::Fernwick::Endpoint::OrvaneClassroom)));
        Class.Id = Engine::Guid::New();
        Class.Name = "Owls";
        {
            // The record has to exist before the store below loads the class. The lock covers only
            // this block, so it is free again when the service must answer that load.
            std::lock_guard lock(Service().RecordsLock());
            Service().Records()["classes"][Class.Id.ToString()] = {
                {"Class", nullptr}, {"Enrollment", json::array()}, {"History", json::array()}};
        }
        // The store is attached to the classroom service and selected before it is initialised;
        // the routine is then run on that same object.
        Classroom()->SelectedClass =
            Classroom()->SetDependant(Engine::New<Tech::Fernwick::ClassStore>(Shared, Class));
        ASSERT_TRUE(RunRoutine(static_cast<Tech::Fernwick::ClassStore*>(Classroom()->SelectedClass.Get()),
                               &Tech::Fernwick::ClassStore::Initialise));
    }
    void TearDown() override {
        // Some frames are run before the reset, giving work still queued a chance to finish while
        // the static services exist.
        for (int i = 0; i < 5; ++i)
            Frame();
        Engine::StaticReset::ResetAll();
    }
    static Tech::Fernwick::ClassroomService* Classroom() {
        return Tech::Fernwick::Fernwick::ClassroomService();
    }

    std::shared_ptr<Tech::Fernwick::SecuredHttpClient> Shared;
    // Its Id is both the key of the record in the service and part of the History path that the
    // tests look for.
    Models::Class Class;
};

// The tenth lesson, played as a planned one with both switches on, goes to the class's history
// as it was played; read back in a new store, it moves the plan on to the eleventh.
TEST_F(LessonHistory, APlayedLessonIsPostedAndReadBackAndMovesThePlanOn) {
    auto course = MakeCourse();
    // Index 9 is the tenth lesson, which leaves two more for the plan to move on to.
    const auto& lesson = course->Levels[0]->Lessons[9];
    PlayLessons::LessonRecord record;
    record.Lesson = lesson;
    record.StartedAt = Models::DateTime::Parse("2026-12-30T10:00:00Z").value();
    record.TimeSpent = 1500;
    // Two activities are recorded but only the first gets a time, so the body must list both.
    record.Activities.resize(2);
    record.Activities[0].TimeSpent = 600;
    const auto present = Models::Guid::New(), absent = Models::Guid::New();
    record.Roll = {{present, Models::RollCallStatus::Present}, {absent, Models::RollCallStatus::Absent}};
    // The first two switches together make the entry count as planned; the third becomes
    // CompleteLearningJourney in the posted body.
    record.ScheduledSoon = true;
    record.UpdateScheduler = true;
    record.PushLearningDataToStudents = true;
    ASSERT_TRUE(PlayLessons::PostToClassHistory(PlayLessons::MakeHistoryEntry(record)));
    // A true result means only that the post was started. The body can be read once the service
    // has received the request.
    ASSERT_TRUE(WaitForRequests(Service(), "POST", "classes/" + Class.Id.ToString() + "/History", 1));
    const auto body =
        json::parse(Service().Requests("POST", "classes/" + Class.Id.ToString() + "/History").at(0).Body);
    EXPECT_EQ(body["LessonId"], lesson->Guid.ToString());
    EXPECT_EQ(body["CourseId"], course->ID.ToString());
    // The index counts from zero while the name counts from one, so 9 goes with "Lesson 10".
    EXPECT_EQ(body["LessonIndex"], 9);
    EXPECT_EQ(body["LessonName"], "Level 1 - Lesson 10");
    EXPECT_EQ(body["Scheduled"], true);
    EXPECT_EQ(body["CompleteLearningJourney"], true);
    EXPECT_EQ(body["TimeSpent"], 1500);
    ASSERT_EQ(body["Activities"].size(), 2u);
    ASSERT_EQ(body["Roll"].size(), 2u);
    EXPECT_EQ(body["Roll"][0]["AccountId"], present.ToString());
    // The roll status travels as a number: 2 for present, 1 for absent, in the order the pupils
    // were entered.
    EXPECT_EQ(body["Roll"][0]["Status"], 2);
    EXPECT_EQ(body["Roll"][1]["Status"], 1);
    EXPECT_EQ(body["Activities"][0]["TimeSpent"], 600);

    // A second store starts without any history of its own, so the entry found in it must have
    // come back from the service.
    auto reread = Engine::New<Tech::Fernwick::ClassStore>(Shared, Class);
    ASSERT_TRUE(RunRoutine(reread.Get(), &Tech::Fernwick::ClassStore::Initialise));
    ASSERT_EQ(reread->RecentHistory().size(), 1u);
    EXPECT_EQ(reread->RecentHistory()[0].LessonId, lesson->Guid);
    EXPECT_TRUE(reread->RecentHistory()[0].Scheduled);
    // The reread store becomes the selected class before the schedule is built, so that the plan
    // can start from the history just read.
    Classroom()->SelectedClass = Classroom()->SetDependant(reread);
    LessonScheduler scheduler;
    scheduler.BuildSchedule(Class, course);
    ASSERT_TRUE(scheduler.NextLesson());
    // The planned entry was for index 9, so the next lesson is the one at index 10.
    EXPECT_EQ(scheduler.NextLesson()->Lesson, course->Levels[0]->Lessons[10]);
}

// Without both the teacher's switch and a place among the next lessons it is not a planned one.
TEST_F(LessonHistory, OnlyASoonLessonWithTheSwitchOnCountsAsPlanned) {
    auto course = MakeCourse();
    for (auto [soon, update] : {std::pair{true, false}, {false, true}, {true, true}}) {
        PlayLessons::LessonRecord record;
        record.Lesson = course->Levels[0]->Lessons[0];
        record.ScheduledSoon = soon;
        record.UpdateScheduler = update;
        EXPECT_EQ(PlayLessons::MakeHistoryEntry(record).Scheduled, soon && update) << soon << update;
        // The push switch is left off in these records, and being planned must not turn the
        // learning journey on by itself.
        EXPECT_FALSE(PlayLessons::MakeHistoryEntry(record).CompleteLearningJourney);
    }
}

// A teacher with no class selected, as a guest always is, sends nothing.
TEST_F(LessonHistory, NoClassPostsNothing) {
    Classroom()->SelectedClass = nullptr;
    // Earlier requests are cleared so that the check at the end sees only what this test sends.
    Service().ClearRequests();
    PlayLessons::LessonRecord record;
    record.Lesson = MakeCourse()->Levels[0]->Lessons[0];
    EXPECT_FALSE(PlayLessons::PostToClassHistory(PlayLessons::MakeHistoryEntry(record)));
    // Posting is asynchronous, so frames are run for a while before the absence of a request is
    // checked; without the wait a late post would go unnoticed.
    RunFrameTime(200);
    EXPECT_TRUE(Service().Requests("POST", "classes/" + Class.Id.ToString() + "/History").empty());
}

} // namespace
