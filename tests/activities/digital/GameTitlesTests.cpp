/*
 * Checks that the titles of the digital games are translated in each interface language. Titles
 * pairs a game's name with a function that gives its title; the test first collects the English
 * titles, then goes through the other languages and compares each title with its English
 * counterpart. The interface texts are shared state, so they must be switched before a title is
 * asked for and are reset after the test.
 */
#include "activities/letscount/LetsCountMainLoop.h"
#include "activities/matrixmatch/MatrixMatchActivity.h"
#include "activities/motionmatch/MotionMatchActivity.h"
#include "activities/scoremore/ScoreMoreActivity.h"
#include "activities/soundmatch/SoundMatchActivity.h"
#include "activities/soundsort/SoundSortActivity.h"
#include "activities/thatsodd/ThatsOddActivity.h"
#include "activities/trickycards/TrickyCardsActivity.h"
#include "activities/vocabcheck/VocabCheckActivity.h"

#include "support/content/TestTexts.h"

#include "app/localisation/LocalisationManager.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Client::Localisation::LocalisationManager;
using Tech::Localisation::Language;
namespace Digital = Client::Activities::DigitalActivities;

/// The title each game gives its top bar and its ready screen.
const std::vector<std::pair<std::string, std::function<std::string()>>>& Titles() {
    // Functions are kept rather than strings: the list is built once, but each call reads the
    // title in the language in use at that moment.
    static const std::vector<std::pair<std::string, std::function<std::string()>>> titles{
        {"tricky cards", &Digital::TrickyCards::TrickyCardsActivity::Title},
        {"that's odd", &Digital::ThatsOdd::ThatsOddActivity::Title},
        {"motion match", &Digital::MotionMatch::MotionMatchActivity::Title},
        {"score more", &Digital::ScoreMore::ScoreMoreActivity::Title},
        {"matrix match", &Digital::MatrixMatch::MatrixMatchActivity::Title},
        {"sound sort", &Digital::SoundSort::SoundSortActivity::Title},
        {"sound match", &Digital::SoundMatch::SoundMatchActivity::Title},
        {"vocab check", &Digital::VocabCheck::VocabCheckActivity::Title},
        {"let's count", [] { return Digital::LetsCount::LetsCountMainLoop::GetTitle({}); }},
        {"count them all",
         [] {
             return Digital::LetsCount::LetsCountMainLoop::GetTitle(
                 Digital::LetsCount::LetsCountMode::RandomWords);
         }},
    };
    return titles;
}

class GameTitles : public testing::Test {
protected:
    void TearDown() override { LocalisationManager::Reset(); }
};

TEST_F(GameTitles, EachReadsInEveryInterfaceLanguage) {
    Client::Testing::UseInterfaceTexts(Language::English);
    std::map<std::string, std::string> english;
    for (const auto& [game, title] : Titles())
        english[game] = title();
    EXPECT_EQ(english["tricky cards"], "Tricky Cards");
    EXPECT_EQ(english["count them all"], "Count Them All");

    // The languages come from the enum's description, so one added there is checked here too and
    // needs texts for these games. The return below skips a single language, since it leaves the
    // lambda and not the loop.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Language>>([&](auto each) {
        if (each.value == Language::English || each.value == Language::EnglishUs)
            return;
        Client::Testing::UseInterfaceTexts(each.value);
        for (const auto& [game, title] : Titles()) {
            const std::string shown = title();
            EXPECT_FALSE(shown.empty()) << game << " in " << each.name;
            // A title equal to the English one is taken as untranslated, so a game that keeps its
            // English name in some language would fail here.
            EXPECT_NE(shown, english[game]) << game << " reads in English in " << each.name;
        }
    });
}

} // namespace
