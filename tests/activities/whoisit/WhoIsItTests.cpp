/*
 * Tests the rules of the board by plain calls, without a scene, and then the data that games are
 * read from. A board takes, for each child, the list of clues that rule it out, and the number of
 * clues; a child with an empty list is the answer. NextClue moves to the next clue and locks the
 * children crossed so far, while PressOption crosses a child or brings it back. The data tests
 * read such lists from JSON, and the last one checks the shipped games against the mounted
 * content.
 */
#include "activities/whoisit/WhoIsItBoard.h"

#include "ContentFixture.h"

#include "learning/assets/CurriculumAssetMappings.h"
#include "learning/assets/WhoIsItData.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::Activities2D::WhoIsIt::WhoIsItBoard;
using GameWorld::Learning::Assets::CurriculumAssetMapping;
using GameWorld::Learning::Assets::WhoIsItData;
using Press = WhoIsItBoard::Press;

// The numbers fit a front row of six: 9 options leave 3 behind, and half of that, 1.5, goes to 2;
// 11 leave 5, and 2.5 goes to 2 as well; 13 leave 7, and 3.5 goes to 4.
TEST(WhoIsItBoard, TheSpacerPartsTheBackRowInItsMiddle) {
    // Half the back row, a half going to the even neighbour; a board of one row puts it first.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{10, 2}, {9, 2}, {11, 2}, {13, 4},
                                                            {7, 0},  {6, 0}, {3, 0}};
    for (auto [options, index] : cases)
        EXPECT_EQ(WhoIsItBoard::SpacerSiblingIndex(options), index) << options << " options";
}

TEST(WhoIsItBoard, ACrossedChildComesBackUntilTheNextClueAndTheLastStays) {
    // Child 0 is ruled out by clue 0 and child 2 by clue 1; child 1 breaks no clue and is the
    // answer.
    WhoIsItBoard board({{0}, {}, {1}}, 2);
    EXPECT_EQ(board.CorrectOption(), 1);
    board.NextClue();
    EXPECT_EQ(board.ClueStep(), 0);
    EXPECT_EQ(board.PressOption(0), Press::Crossed);
    EXPECT_EQ(board.PressOption(0), Press::Restored);
    EXPECT_EQ(board.PressOption(0), Press::Crossed);
    EXPECT_EQ(board.OptionsLeft(), 2);
    // The next clue takes the crossed out away for good.
    EXPECT_EQ(board.NextClue(), std::vector<int32_t>{0});
    EXPECT_TRUE(board.Locked(0));
    EXPECT_EQ(board.PressOption(0), Press::Ignored);
    EXPECT_EQ(board.OptionsLeft(), 2);
    // The last one left cannot be crossed out.
    EXPECT_EQ(board.PressOption(2), Press::Crossed);
    // A locked child still counts as crossed: with 0 locked and 2 crossed, only one of the three
    // is left.
    EXPECT_TRUE(board.HasMaxCrosses());
    EXPECT_EQ(board.PressOption(1), Press::Ignored);
    EXPECT_TRUE(board.Alive(1));
    EXPECT_EQ(board.SelectedOption(), 1);
}

TEST(WhoIsItBoard, FinishingWaitsForTheLastClueWithOneLeft) {
    WhoIsItBoard board({{0}, {1}, {}}, 2);
    board.NextClue();
    board.PressOption(0);
    // Child 1 fits the clue being given, but the board takes the cross all the same; a press is
    // not judged against the clue.
    board.PressOption(1);
    EXPECT_TRUE(board.HasMaxCrosses());
    EXPECT_FALSE(board.FinishAllowed()) << "not before the last clue";
    board.NextClue();
    EXPECT_TRUE(board.OnLastClue());
    EXPECT_TRUE(board.FinishAllowed());
    // With two clues, the first call gives clue 0, the second clue 1, the last, and this third one
    // goes past the end.
    board.NextClue();
    EXPECT_TRUE(board.CluesDone());
    EXPECT_EQ(board.SelectedOption(), 2);

    // With a single clue the first is also the last, so here the finish depends on the crosses
    // alone.
    WhoIsItBoard open({{0}, {1}, {}}, 1);
    open.NextClue();
    EXPECT_FALSE(open.FinishAllowed());
    open.PressOption(0);
    open.PressOption(1);
    EXPECT_TRUE(open.FinishAllowed());
    // No clue has come since child 1 was crossed, so it is not locked and this press restores it.
    open.PressOption(1);
    EXPECT_FALSE(open.FinishAllowed()) << "a child brought back closes the finish again";
}

TEST(WhoIsItBoard, WithoutAChildThatFitsThereIsNoAnswer) {
    // Both children break a clue, so no list is empty. Child 0 breaks only clue 0 and therefore
    // still satisfies clue 1.
    WhoIsItBoard board({{0}, {0, 1}}, 2);
    EXPECT_EQ(board.CorrectOption(), -1);
    EXPECT_FALSE(board.Satisfies(1, 1));
    EXPECT_TRUE(board.Satisfies(0, 1));
}

TEST(WhoIsItData, ReadsCluesAndChildrenAndRefusesABrokenDocument) {
    auto data =
        WhoIsItData::Read(R"({"Clues": [{"PromptReferences": [{"EnglishUk": "Assets/InternalAssets/a.wav"}],
        "ClothesSpriteAssetReference": "pictures/hat.png", "Hint": "a hat"}],
        "Options": [{"SpriteAssetReference": "x.png", "ViolatedRules": [0]}, {"ViolatedRules": []}]})");
    ASSERT_EQ(data.Clues.size(), 1u);
    EXPECT_EQ(data.Clues[0].Hint, "a hat");
    ASSERT_EQ(data.Clues[0].PromptReferences.size(), 1u);
    // The key is lower-cased. A path that starts with Assets keeps its root, while the bare
    // picture path below gets curriculum/ put before it.
    EXPECT_EQ(data.Clues[0]
                  .PromptReferences[0]
                  .Get(Orvane::Curriculum::Data::TeachingCulture::EnglishUk)
                  ->RuntimeKey,
              "assets/internalassets/a.wav");
    EXPECT_EQ(data.Clues[0].ClothesSpriteAssetReference->RuntimeKey, "curriculum/pictures/hat.png");
    ASSERT_EQ(data.Options.size(), 2u);
    EXPECT_EQ(data.Options[0].ViolatedRules, std::vector<int32_t>{0});
    // A child without a picture is read with an empty reference, not refused.
    EXPECT_FALSE(data.Options[1].SpriteAssetReference);
    // Refused are a root that is no object, clues that are no list, and a rule that points at no
    // clue: index 0 with no clues, or -1.
    for (const char* broken :
         {"[]", R"({"Clues": {}})", R"({"Clues": [], "Options": [{"ViolatedRules": [0]}]})",
          R"({"Clues": [{}], "Options": [{"ViolatedRules": [-1]}]})"})
        EXPECT_THROW(WhoIsItData::Read(broken), Engine::InvalidArgumentError) << broken;
}

TEST(WhoIsItData, EveryShippedGameHasOneAnswerAndAllItsPicturesAndSounds) {
    ActivityTests::MountContent();
    for (const char* game : {"whoisitboysdata", "whoisitgirlsdata"}) {
        const std::string address =
            std::string("assets/internalassets/activities/digitalactivities/whoisit/data/") + game + ".json";
        auto text = Engine::AssetStore::Load<Engine::TextAsset>(address);
        ASSERT_TRUE(text) << address;
        auto data = WhoIsItData::Read(text->Text());
        EXPECT_EQ(data.Clues.size(), 3u) << game;
        EXPECT_GE(data.Options.size(), 9u) << game;
        int32_t answers = 0;
        for (const auto& option : data.Options) {
            answers += option.ViolatedRules.empty() ? 1 : 0;
            // Asserted, not just expected, because the next line dereferences it.
            ASSERT_TRUE(option.SpriteAssetReference);
            EXPECT_TRUE(Engine::AssetStore::Exists(option.SpriteAssetReference->RuntimeKey))
                << option.SpriteAssetReference->RuntimeKey;
        }
        EXPECT_EQ(answers, 1) << game << ": exactly one child fits every clue";
        for (const auto& clue : data.Clues) {
            EXPECT_FALSE(clue.Hint.empty());
            ASSERT_TRUE(clue.ClothesSpriteAssetReference);
            EXPECT_TRUE(Engine::AssetStore::Exists(clue.ClothesSpriteAssetReference->RuntimeKey));
            ASSERT_FALSE(clue.PromptReferences.empty());
            for (auto culture : {Orvane::Curriculum::Data::TeachingCulture::EnglishUk,
                                 Orvane::Curriculum::Data::TeachingCulture::EnglishUs}) {
                // Looks up a clue's first prompt only, but in both cultures.
                auto recording = clue.PromptReferences[0].Get(culture);
                ASSERT_TRUE(recording);
                EXPECT_TRUE(Engine::AssetStore::Exists(recording->RuntimeKey)) << recording->RuntimeKey;
            }
        }
        Engine::AssetStore::Release(address);
    }
}

} // namespace
