/*
 * Checks the karaoke line, the rhyme table, the selection list and the activity data without
 * running an activity. The karaoke tests parse one small script, step it a centisecond at a time
 * and compare the text on show with the expected markup, the script's times being moved on by the
 * moment the audio starts. The remaining tests build small objects in memory and check exact
 * look-ups, fallbacks and refusals. Each test makes its own objects, so they can run in any order.
 */
#include "activities/nurseryrhyme/KaraokeSubtitleUI.h"
#include "activities/nurseryrhyme/NurseryRhymeActivityData.h"
#include "activities/nurseryrhyme/RhymeSelectionUI.h"
#include "activities/nurseryrhyme/RhymeTable.h"

#include "activities/ActivityConfiguration.h"
#include "learning/ClassroomCurriculumObjects.h"

#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Client::Activities::NurseryRhyme;

// The `\k` durations are in centiseconds, so each syllable lasts 0.50 s and the line is sung out
// at 2.00 s, a full second before its End of 3.00 s. That gap lets a test tell whether the line
// goes after its last syllable or at its End. The second Dialogue has no `\k` tag and must not
// count as an event.
constexpr const char* Twinkle =
    "[Script Info]\n"
    "Title: test\n"
    "\n"
    "[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
    "Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,{\\k50}Twin{\\k50}kle\n"
    "Dialogue: 0,0:00:04.00,0:00:05.00,Default,,0,0,0,,a line with no karaoke\n";

/// What the line shows at each centisecond from 0 to `until`, the karaoke stepped once a
/// centisecond as a frame would; "-" before anything was shown.
std::vector<std::string> Play(KaraokeLines& lines, int startTime, int until) {
    std::vector<std::string> shown;
    std::string now = "-";
    for (int t = 0; t <= until; ++t) {
        // Step gives a value only when the text changes, so the last text is carried forward. An
        // empty text is still a value: it replaces the line with nothing, which differs from "-".
        if (auto text = lines.Step(t, startTime))
            now = *text;
        shown.push_back(now);
    }
    return shown;
}

TEST(NurseryRhymeKaraoke, SyllablesTurnYellowAsTheyAreSungAndTheLineGoesAfterItsLast) {
    KaraokeLines lines(Tech::ASS::AssDocument::Parse(Twinkle));
    ASSERT_EQ(lines.EventCount(), 1u) << "a line without karaoke is not an event";
    const std::string first = "<color=yellow>Twin</color>kle";
    const std::string both = "<color=yellow>Twin</color><color=yellow>kle</color>";
    // The audio starts at 0.50 s: "Twin" from then to 2.00 s, both to 2.50 s, then nothing.
    auto shown = Play(lines, 50, 300);
    // The first syllable is already yellow when the audio starts at 50, although the script starts
    // the line at 1.00 s, which is 150 here.
    EXPECT_EQ(shown[49], "-") << "nothing before the audio starts";
    EXPECT_EQ(shown[50], first);
    EXPECT_EQ(shown[200], first);
    for (int t : {203, 240, 250})
        EXPECT_EQ(shown[t], both) << "at " << t;
    // The last syllable ends at 50 + 100 + 50 + 50 = 250. The script's End would be 350, so an
    // empty text at 254 shows that End is not what clears the line.
    for (int t : {254, 300})
        EXPECT_EQ(shown[t], "") << "at " << t;
    // One index moves a frame: each change lands within two frames of its time.
    for (int t = 50; t <= 300; ++t) {
        // The centiseconds 201, 202 and 251 to 253 belong to none of the three ranges, which
        // leaves room for the change to land a little late.
        const bool inFirst = t <= 200, inBoth = t > 202 && t <= 250, after = t > 253;
        if (inFirst)
            EXPECT_EQ(shown[t], first) << "at " << t;
        if (inBoth)
            EXPECT_EQ(shown[t], both) << "at " << t;
        if (after)
            EXPECT_EQ(shown[t], "") << "at " << t;
    }
}

TEST(NurseryRhymeKaraoke, TimedFromTheFirstRootAudioTrackOrFromZero) {
    Engine::TimelineAsset timeline("rhyme");
    EXPECT_EQ(KaraokeLines::AudioStart(nullptr), 0);
    EXPECT_EQ(KaraokeLines::AudioStart(&timeline), 0) << "no audio track";
    auto& grouped = timeline.AddTrack("audio", "Grouped");
    grouped.group = "Band";
    // Were the group ignored, this clip would make the start 25; the animation clip below would
    // make it 10. Both come before the song, so a search by order alone would pick one of them.
    grouped.clips.push_back({.start = 0.25});
    timeline.AddTrack("animation", "Animation Track Kid 1").clips.push_back({.start = 0.1});
    EXPECT_EQ(KaraokeLines::AudioStart(&timeline), 0) << "a track inside a group is not at the root";
    timeline.AddTrack("audio", "Song").clips.push_back({.start = 0.625});
    timeline.AddTrack("audio", "Later").clips.push_back({.start = 2.0});
    // 0.625 s is 62.5 centiseconds, a tie that goes to the even 62. The 2.0 s of the later track
    // would have given 200.
    EXPECT_EQ(KaraokeLines::AudioStart(&timeline), 62) << "the first root audio track, rounded half to even";
    // Without an audio start the line shows from the timeline's start.
    KaraokeLines lines(Tech::ASS::AssDocument::Parse(Twinkle));
    EXPECT_EQ(Play(lines, 0, 0)[0], "<color=yellow>Twin</color>kle");
}

TEST(NurseryRhymeKaraoke, CentisecondsRoundHalfToEven) {
    struct Case {
        double seconds;
        int centiseconds;
    };
    // 0.625 and 0.375 are exact in binary, so 62.5 and 37.5 are true ties. Rounding halves up
    // would give 63 for the first, and truncating would give 37 for the second; only half to even
    // satisfies both.
    for (const auto& c : std::vector<Case>{{0.625, 62}, {0.375, 38}, {1.0, 100}, {0.0, 0}, {2.5, 250}})
        EXPECT_EQ(KaraokeLines::Centiseconds(c.seconds), c.centiseconds) << c.seconds;
}

TEST(NurseryRhymeTable, NamesFindTheirTemplatesAndTheWordsFallBack) {
    NurseryRhymeSO table;
    table.IncludedRhymeNames = {"Twinkle Twinkle Little Star", "Bye Bye", "Bye Bye"};
    // The two lists are parallel: a name's index is its template's index. The repeated "Bye Bye"
    // has two different templates so that the test can see which one wins.
    table.IncludedRhymePhysicals = {"twinkle.mould", "byebye.mould", "second.mould"};
    EXPECT_EQ(table.TemplateOf("Bye Bye"), "byebye.mould") << "the first of that name";
    EXPECT_FALSE(table.TemplateOf("bye bye")) << "names compare exactly";
    EXPECT_FALSE(table.TemplateOf("Old MacDonald"));

    using Tech::Localisation::TeachingCulture;
    TextAssetAttacher words;
    words.FallbackAsset = "fallback.txt";
    words.CultureAssets = {{TeachingCulture::EnglishUk, "uk.txt"}};
    EXPECT_EQ(words.GetTextAsset(TeachingCulture::EnglishUk), "uk.txt");
    EXPECT_EQ(words.GetTextAsset(TeachingCulture::EnglishUs), "fallback.txt") << "no American words";
}

// A scope that creates no physicals of its own, enough to construct the list on and to subscribe
// to its selection.
class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

TEST(NurseryRhymeList, TheButtonWithNoRhymeSwitchedOnChoosesNothingAndKeepsTheList) {
    auto stage = Engine::New<Stage>();
    auto list = Engine::New<RhymeSelectionUI>(*stage, std::vector<std::string>{});
    std::vector<std::string> chosen;
    list->Selected.Add(stage.Get(), [&chosen](const std::string& name) { chosen.push_back(name); });
    list->Confirm();
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(list->IsDeleted());
    // The handler holds `chosen` by reference, so the stage is deleted while that vector is still
    // alive.
    stage->Delete();
}

TEST(NurseryRhymeData, ARhymeDocumentNamesTheRhymeAndNothingElseIsSung) {
    Client::Classroom::Curriculum::CurriculumNurseryRhyme rhyme;
    rhyme.ID = Orvane::Curriculum::Data::DocumentID(std::string("9bbb38cd-ddaa-5495-a8bc-b854d7f38e5c"));
    rhyme.NurseryRhymeId = "Incy Wincy Spider";
    rhyme.DisplayName = "Incy Wincy";
    NurseryRhymeActivityData data(rhyme);
    EXPECT_EQ(data.NurseryRhymeID, "Incy Wincy Spider");
    EXPECT_EQ(data.DisplayName, "Incy Wincy");
    EXPECT_EQ(data.SourceCurriculumDocumentId, "9bbb38cd-ddaa-5495-a8bc-b854d7f38e5c");
    EXPECT_TRUE(NurseryRhymeActivityData(NurseryRhymeActivityData::ElementList{}).NurseryRhymeID.empty())
        << "chosen elements leave the choice to the child";
    auto word = Engine::New<Orvane::Curriculum::Data::Objects::CurriculumWord>();
    // The word is passed as a reference to the base object, which compiles for any curriculum
    // object; the kind is therefore refused at run time, by throwing.
    EXPECT_THROW(
        NurseryRhymeActivityData{Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(word)},
        Client::Entities::ActivityLauncher::NotImplementedError);
}

} // namespace
