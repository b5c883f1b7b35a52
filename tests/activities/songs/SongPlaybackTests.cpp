#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/new/SongActivitySceneManager.h"
#include "activities/songs/new/SongPlayer.h"
#include "activities/songs/new/SongTimelineTracks.h"

#include "framework/general/Log.h"
#include "framework/scene/SceneTestSupport.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Client::Activities::Songs;

namespace {

class Shelf : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

Engine::TrackAsset
FlowTrack(std::vector<std::pair<double, std::map<std::string, std::string, std::less<>>>> clips) {
    Engine::TrackAsset track;
    track.type = "songflow";
    for (auto& [start, settings] : clips) {
        Engine::TimelineClip clip;
        clip.start = start;
        clip.duration = 0.35;
        clip.settings = std::move(settings);
        track.clips.push_back(std::move(clip));
    }
    return track;
}

} // namespace

/// The song's clips, tracks and tutorials ask the player between songs too.
TEST(SongPlayerStatics, AnswerWithoutAPlayer) {
    ASSERT_EQ(SongPlayer::Instance(), nullptr);
    EXPECT_EQ(SongPlayer::CurrentSongTime(), 0.0);
    EXPECT_FALSE(SongPlayer::IsPaused());
    EXPECT_FALSE(SongPlayer::HasChosen());
    EXPECT_FALSE(SongPlayer::IsOver());
    EXPECT_EQ(SongPlayer::CurrentSongType(), SongType::Numbers);
    EXPECT_FALSE(SongPlayer::IsMarkerSet("RunThrough"));
    EXPECT_FALSE(SongPlayer::IsConditionSet("ChosenBool", 1));
    EXPECT_TRUE(SongPlayer::GetDynamicObjectsForCurrentVerse().empty());
    SongPlayer::SetSongTime(3.0); // nothing to move
}

TEST(SongPlayerStatics, ChoosingMayEndOnlyBeforeTheLoopsTurn) {
    EXPECT_EQ(SongPlayer::DangerousLoopTime(SongType::Numbers), 8.65);
    EXPECT_EQ(SongPlayer::DangerousLoopTime(SongType::Question), 12.0);
    EXPECT_EQ(SongPlayer::DangerousLoopTime(SongType::YesNo), 13.0);
    EXPECT_EQ(SongPlayer::DangerousLoopTime(SongType::Hello), 1000.0);
}

/// The interaction point is where the song's first choosing check stands; a timeline without
/// one, or with one at its very start, cannot be sung.
TEST(SongFlowControl, InteractionTimeIsTheInteractionClipsStart) {
    Engine::PlayableDirector director;
    SongFlowControlMixer mixer;
    auto track = FlowTrack({{1.0, {{"MarkerName", "Intro"}, {"IsConditionClip", "true"}}},
                            {12.3456, {{"MarkerName", "Interaction"}, {"IsConditionClip", "true"}}}});
    mixer.OnGraphStart(director, track);
    EXPECT_EQ(mixer.InteractionConditionTime, 12345);

    for (double start : {0.0, -1.0}) {
        SongFlowControlMixer none;
        auto bad = start < 0
                       ? FlowTrack({{2.0, {{"MarkerName", "Verse"}, {"IsConditionClip", "true"}}}})
                       : FlowTrack({{0.0, {{"MarkerName", "Interaction"}, {"IsConditionClip", "true"}}}});
        try {
            none.OnGraphStart(director, bad);
            ADD_FAILURE() << "a song without an interaction point was taken";
        } catch (const Engine::Error& e) {
            EXPECT_STREQ(e.what(), "No Interaction Condition Clip Found!");
        }
    }
}

/// Targets are read in priority order; a target without a condition always holds, and a clip
/// that is no condition clip never moves the song.
TEST(SongFlowControl, ReadsItsTargetsAndHoldsTheUnconditionedOne) {
    Engine::TimelineClip clip;
    clip.settings = {{"MarkerName", "Vocals"},
                     {"IsConditionClip", "true"},
                     {"TransitionAtEndOfClip", "true"},
                     {"Targets", "Verse|IsOver|0;Outro||"}};
    auto data = SongFlowControlData::FromSettings(clip);
    ASSERT_EQ(data->Targets.size(), 2u);
    EXPECT_EQ(data->Targets[0].Name, "Verse");
    EXPECT_EQ(data->Targets[0].ConditionKey, "IsOver");
    EXPECT_TRUE(data->TransitionAtEndOfClip);
    EXPECT_FALSE(data->UseMarker);
    // Without a song the condition is not met; the second target needs none.
    data->Check();
    EXPECT_TRUE(data->MoveToTarget);
    EXPECT_EQ(data->TargetNameToMoveTo, "Outro");

    clip.settings["IsConditionClip"] = "false";
    auto plain = SongFlowControlData::FromSettings(clip);
    plain->Check();
    EXPECT_FALSE(plain->MoveToTarget);
}

/// A mapping of no known kind has no extension; every path ends with the empty text, so it
/// would match every path: it is named as an error and skipped.
TEST(SongSceneManager, AMappingOfNoKindHasNoExtension) {
    Tech::General::Log::Messages().clear();
    EXPECT_EQ(SongActivitySceneManager::GetSupportedTypeExtension(std::nullopt), "");
    EXPECT_EQ(SongActivitySceneManager::GetSupportedTypeExtension(SongItemType::Object), ".mould");
    EXPECT_EQ(SongActivitySceneManager::GetSupportedTypeExtension(SongItemType::AnimationClip), ".anim");
    EXPECT_EQ(SongActivitySceneManager::GetSupportedTypeExtension(SongItemType::TextAsset), ".json");
    const auto& messages = Tech::General::Log::Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("[Songs] Null Type!") != std::string::npos;
    }));
}

/// Play with slots left empty fills them with items not chosen yet, never repeating one.
class SelectionUIChoice : public Tech::Vexel::Testing::SceneFixture {};

TEST_F(SelectionUIChoice, RandomFillingNeverRepeatsAnItem) {
    auto scope = Engine::New<Shelf>();
    for (int seed = 0; seed < 20; ++seed) {
        auto board = Engine::New<Legacy::SelectionUI>(*scope);
        for (int i = 0; i < 6; ++i)
            board->Items[i] = Engine::EnumKey();
        board->ChosenItems = {4, -1, -1, -1};
        board->RandomizeTheRestOfChosenItems();
        auto chosen = board->ChosenItems;
        EXPECT_EQ(chosen[0], 4);
        std::sort(chosen.begin(), chosen.end());
        EXPECT_GE(chosen.front(), 0);
        EXPECT_LE(chosen.back(), 5);
        EXPECT_EQ(std::adjacent_find(chosen.begin(), chosen.end()), chosen.end()) << "seed " << seed;
    }
    scope->Delete();
}
