#include "teacher/platform/Popups.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Teacher;
using Client::Teacher::Platform::PreLessonPopup;

Engine::Ref<ClassroomActivity> Activity(bool digital) {
    auto activity = Engine::New<ClassroomActivity>();
    activity->Name = digital ? "Memory Match" : "Whispers";
    activity->IsDigitalActivity = digital;
    return activity;
}

// A lesson with nothing to prepare, no class to sync and no game to preview starts at once;
// anything of the three brings the popup, the games only for an account that shows them.
TEST(PreLesson, ThePopupShowsOnlyWhenItHasSomethingToSay) {
    auto source = Engine::New<Client::Classroom::Curriculum::CurriculumLesson>();
    source->ID = Orvane::Curriculum::Data::DocumentID::NewRandom();
    struct Case {
        std::string materials;
        bool hasClass;
        std::vector<bool> activities;
        bool overview;
        bool shows;
    } cases[] = {
        {"", false, {}, true, false},
        {"  \n", false, {false, false}, true, false},
        {"Vocab Flashcards: cat, dog", false, {false}, false, true},
        {"", true, {}, false, true},
        {"", false, {false, true}, true, true},
        {"", false, {false, true}, false, false},
    };
    for (const auto& c : cases) {
        auto lesson = Engine::New<ClassroomLesson>(*source, nullptr, nullptr, "Lesson 1");
        lesson->Materials = c.materials;
        for (bool digital : c.activities)
            lesson->DigitalActivities.push_back(Activity(digital));
        EXPECT_EQ(PreLessonPopup::HasContent(*lesson, c.hasClass, c.overview), c.shows)
            << "materials \"" << c.materials << "\", class " << c.hasClass << ", " << c.activities.size()
            << " activities, overview " << c.overview;
    }
}

} // namespace

namespace {

// An activity played alone is reported by its name and its data's id, with nothing after the
// slash when it has no data.
TEST(LessonStarter, ALibraryActivityIsReportedByItsNameAndDataId) {
    Client::Teacher::ClassroomActivity activity;
    activity.Name = "MemoryMatch";
    EXPECT_EQ(Client::Teacher::Platform::LessonStarter::LibraryAnalyticsName(activity),
              "Library/MemoryMatch/");
}

} // namespace
