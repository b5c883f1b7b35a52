/*
 * Checks how a mini memory round is dealt and which pictures its card backs use. The deal tests
 * pass plain numbers to static functions of the settings and need no content, whereas the card
 * back test mounts content, loads a sprite and draws backs within a scope of its own. That scope
 * has to live through the draws and is deleted at the end.
 */
#include "activities/minimemory/MiniMemoryActivitySettings.h"
#include "activities/minimemory/MiniMemoryAssetLoader.h"

#include "ContentFixture.h"

#include "framework/assets/Asset.h"
#include "framework/scene/Scope.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using Settings = Client::Activities::DigitalActivities::MiniMemory::MiniMemoryActivitySettings;

TEST(MiniMemoryDeal, AnEvenNumberOfCardsNoMoreThanTheWordsOrTheRoundBefore) {
    // The result is the smaller of the two limits, rounded down to an even number: after a round
    // of 6, 7 words give 6 cards, 5 give 4 and 1 gives none.
    const struct {
        int32_t LastRound;
        size_t Words;
        int32_t Cards;
    } cases[] = {{6, 0, 0}, {6, 1, 0}, {6, 2, 2},  {6, 3, 2},  {6, 4, 4}, {6, 5, 4},
                 {6, 6, 6}, {6, 7, 6}, {6, 40, 6}, {4, 40, 4}, {2, 40, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(Settings::CardsFor(c.LastRound, c.Words), c.Cards)
            << c.Words << " words after a round of " << c.LastRound;
}

TEST(MiniMemoryDeal, CardsLieInRowsOfThreeOrTwoAboutTheGridsCentre) {
    for (int32_t cards : {2, 4, 6}) {
        std::set<std::pair<float, float>> places;
        glm::vec2 sum(0);
        for (int32_t i = 0; i < cards; ++i) {
            const glm::vec2 place = Settings::CardPlace(i, cards);
            places.insert({place.x, place.y});
            sum += place;
        }
        // The set drops repeated places, so two cards on one spot leave it smaller than the count.
        EXPECT_EQ(places.size(), static_cast<size_t>(cards)) << cards << " cards share a place";
        // Places balanced about the centre cancel out; the tolerance absorbs float rounding.
        EXPECT_NEAR(sum.x, 0, 1e-4) << cards << " cards";
        EXPECT_NEAR(sum.y, 0, 1e-4) << cards << " cards";
    }
    // Six are two rows of three, the first dealt at the top left; two share one row.
    EXPECT_LT(Settings::CardPlace(0, 6).x, Settings::CardPlace(2, 6).x);
    EXPECT_GT(Settings::CardPlace(0, 6).y, Settings::CardPlace(3, 6).y);
    EXPECT_FLOAT_EQ(Settings::CardPlace(3, 6).x, Settings::CardPlace(0, 6).x);
    EXPECT_FLOAT_EQ(Settings::CardPlace(0, 2).y, Settings::CardPlace(1, 2).y);
    // Four make rows of two, so card 2 starts a new row in card 0's column.
    EXPECT_FLOAT_EQ(Settings::CardPlace(0, 4).x, Settings::CardPlace(2, 4).x);
}

} // namespace

namespace {

class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

} // namespace

// A round's back is one of the four colours, each of which comes up, and never the blank face.
TEST(MiniMemoryCardBacks, EveryColourComesUpAndNeverTheBlank) {
    using Client::Activities::DigitalActivities::MiniMemory::MiniMemoryAssetLoader;
    ActivityTests::MountContent();
    auto stage = Engine::New<Stage>();
    auto addressOf = [](const Engine::EnumKey& key) {
        return Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(key, true);
    };
    const std::string blank = addressOf(MiniMemoryAssetLoader::CardBlank());
    // Proves that the blank's address loads, so the check that no colour equals it compares
    // against a real picture.
    ASSERT_TRUE(Engine::RenderAssets::LoadSprite(blank));
    std::set<std::string> colours;
    for (const auto& key : MiniMemoryAssetLoader::AllColouredCards())
        colours.insert(addressOf(key));
    ASSERT_EQ(colours.size(), 4u);
    ASSERT_FALSE(colours.contains(blank));
    std::set<std::string> seen;
    // With four colours drawn evenly, 80 draws miss one about 4 times in ten billion.
    for (int i = 0; i < 80; ++i) {
        auto back = MiniMemoryAssetLoader::GetRandomCardBackground(*stage);
        ASSERT_TRUE(back->Available());
        EXPECT_TRUE(colours.contains(back->Value()->Name())) << back->Value()->Name();
        seen.insert(back->Value()->Name());
    }
    EXPECT_EQ(seen, colours);
    stage->Delete();
}
