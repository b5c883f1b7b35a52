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
// anything of the three brings the popup.
TEST(PreLesson, ThePopupShowsOnlyWhenItHasSomethingToSay) {
    auto source = Engine::New<Client::Classroom::Curriculum::CurriculumLesson>();
    source->ID = Orvane::Curriculum::Data::DocumentID::NewRandom();
    struct Case {
        std::string materials;
        bool hasClass;
        std::vector<bool> activities;
        bool shows;
    } cases[] = {
        {"", false, {}, false},
        {"  \n", false, {false, false}, false},
        {"Vocab Flashcards: cat, dog", false, {false}, true},
        {"", true, {}, true},
        {"", false, {false, true}, true},
    };
    for (const auto& c : cases) {
        auto lesson = Engine::New<ClassroomLesson>(*source, nullptr, nullptr, "Lesson 1");
        lesson->Materials = c.materials;
        for (bool digital : c.activities)
            lesson->DigitalActivities.push_back(Activity(digital));
        EXPECT_EQ(PreLessonPopup::HasContent(*lesson, c.hasClass), c.shows)
            << "materials \"" << c.materials << "\", class " << c.hasClass << ", " << c.activities.size()
            << " activities";
    }
}

} // namespace
