/*
 * Checks the texts shown for a pupil in a class: the day of the last play, the sign-in details put
 * on the clipboard, and the pupil's name. The fixture loads the strings that the helpers look up
 * by key, and resets static state after each test so that they do not leak into the next.
 */
#include "teacher/platform/Popups.h"
#include "teacher/platform/Sections.h"

#include "app/localisation/LocalisationManager.h"

#include "engine/core/StaticReset.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Teacher::Platform;
using Orvane::Wrenfold::API::Models::Shared::DateTime;

class ClassPage : public ::testing::Test {
protected:
    void SetUp() override {
        // The doubled backslash reaches the loader as a backslash and an n. The clipboard test
        // expects a real line break, so the escape has to be converted on the way.
        Client::Localisation::LocalisationManager::Load(
            "InspectClass/History/When/Today,\"Today\"\n"
            "InspectClass/History/When/Yesterday,\"Yesterday\"\n"
            "InspectClass/Connect/Clipboard/Format,\"Username: {0}\\nKey: {1}\"\n");
    }
    void TearDown() override { Engine::StaticReset::ResetAll(); }
};

TEST_F(ClassPage, APupilsLastPlayIsTodayYesterdayAnEarlierDayOrNever) {
    const auto now = DateTime::Parse("2027-01-04T09:30:00Z")->Utc;
    struct Case {
        const char* seen;
        const char* shown;
    };
    // Calendar days count, not elapsed hours. With now at 09:30 on 4 January, 23:59:59 on the 3rd
    // is less than ten hours ago yet reads "Yesterday", and one second before the 3rd begins
    // already gives a date.
    for (const auto& c :
         {Case{"2027-01-04T00:00:00Z", "Today"}, Case{"2027-01-03T23:59:59Z", "Yesterday"},
          Case{"2027-01-03T00:00:00Z", "Yesterday"}, Case{"2027-01-02T23:59:59Z", "2027-01-02"},
          Case{"2026-12-31T12:00:00Z", "2026-12-31"}}) {
        SCOPED_TRACE(c.seen);
        EXPECT_EQ(StudentRow::LastPlayedText(DateTime::Parse(c.seen), now), c.shown);
    }
    EXPECT_EQ(StudentRow::LastPlayedText(std::nullopt, now), "-");
}

TEST_F(ClassPage, TheCopiedSignInHoldsTheUserNameAndTheKeyOnTwoLines) {
    EXPECT_EQ(ConnectPopup::ClipboardText("anna.owls", "kite-7"), "Username: anna.owls\nKey: kite-7");
}

TEST_F(ClassPage, APupilIsNamedWithItsEnglishNameBesideWhenThatDiffers) {
    ConnectPopup::Student pupil;
    pupil.Name = "安娜";
    pupil.EnglishName = "Anna";
    EXPECT_EQ(ConnectPopup::ShownName(pupil), "安娜 (Anna)");
    pupil.EnglishName = "安娜";
    EXPECT_EQ(ConnectPopup::ShownName(pupil), "安娜");
    // Without a name of its own the pupil is shown by the English name alone, with no brackets.
    pupil.Name.reset();
    pupil.EnglishName = "Sam";
    EXPECT_EQ(ConnectPopup::ShownName(pupil), "Sam");
}

} // namespace
