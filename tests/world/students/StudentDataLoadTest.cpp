// A look loads the garments it shows into a scope, only those that changed since the last load
// into that scope, and everything again for a scope that has gone.
#include "OutfitFixture.h"

#include "assets/AssetKeys.h"
#include "avatar/OutfitData.h"
#include "avatar/StudentData.h"
#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"

namespace Client::Physicals::Testing {
namespace {

using CharacterCustomization::OutfitData;
using CharacterCustomization::OutfitSlot;
using Orvane::Wrenfold::Shared::Gender;

class StudentDataLoadTest : public OutfitFixture {
protected:
    static StudentData BoyInDefaults() {
        StudentData look;
        look.Gender = Gender::Boy;
        look.DefaultOutfits();
        return look;
    }

    bool Loads(StudentData& look, Tech::Vexel::Scope& scope) {
        auto barrier = look.Load(scope);
        if (!barrier)
            return false;
        EXPECT_TRUE(FramesUntil([&] { return barrier->IsDeleted(); }));
        return true;
    }
};

} // namespace

TEST_F(StudentDataLoadTest, OnlyChangedGarmentsLoadAndTheyLandInTheScope) {
    auto look = BoyInDefaults();
    ASSERT_FALSE(look.Top.Empty());
    ASSERT_TRUE(Loads(look, *stage));
    for (const auto& part : {look.Top, look.Bottom, look.Shoes})
        EXPECT_TRUE(stage->Assets.Contains(Tech::Vexel::Assets::AssetKey(part))) << part.ToString();

    EXPECT_FALSE(Loads(look, *stage)) << "nothing changed, nothing loads";
    look.MarkToReloadMaterials = true;
    EXPECT_TRUE(Loads(look, *stage)) << "a forced reload loads again";
    EXPECT_FALSE(look.MarkToReloadMaterials);

    // A change of hair or hat loads nothing: styles are in the model and hats load themselves.
    auto hairs = StudentData::FetchOutfitOptions(CharacterCustomization::OutfitCategory::Hair);
    for (const auto& hair : hairs)
        if (hair != look.Hair) {
            look.Hair = hair;
            break;
        }
    EXPECT_FALSE(Loads(look, *stage));
    look.Shoes = {};
    EXPECT_FALSE(Loads(look, *stage)) << "an emptied slot has nothing to load";
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(StudentDataLoadTest, AGoneScopeOrAnotherOneLoadsEverythingAgain) {
    auto look = BoyInDefaults();
    ASSERT_TRUE(Loads(look, *stage));
    auto other = Engine::New<Stage>();
    EXPECT_TRUE(Loads(look, *other)) << "the other scope has none of them yet";
    other->Delete();
    Frame();
    auto again = Engine::New<Stage>();
    EXPECT_TRUE(Loads(look, *again));
    EXPECT_TRUE(again->Assets.Contains(Tech::Vexel::Assets::AssetKey(look.Top)));
    again->Delete();
    Frame();
}

} // namespace Client::Physicals::Testing
