/*
 * Dresses children through their customisers and checks which meshes, joints and materials end up
 * on them. A look holds the chosen keys and passes them to its customiser on Apply or SetOutfit;
 * some tests call the customiser directly instead. Garments are grafted under family nodes of the
 * layout, where changing one shows and hides meshes, while hats load over later frames and hang
 * from a head joint. The colour tests check that each child has materials of its own, and the last
 * one samples a colour ramp without any child.
 */
#include "OutfitFixture.h"

#include "world/actors/KidCustomizer.h"
#include "world/actors/StudentHat.h"

#include "assets/AssetKeys.h"
#include "avatar/OutfitData.h"
#include "avatar/StudentData.h"
#include "layouts/WorldPhysicals.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Client::Physicals::Testing {
namespace {

using Character::StudentCustomizer;
using CharacterCustomization::OutfitCategory;
using CharacterCustomization::OutfitData;
using Orvane::Wrenfold::Shared::Gender;
using Orvane::Wrenfold::Shared::HairColor;

// Puts the outfit namespace in front, so Key("BoyShorts") names
// Client.Assets.World.Physicals.Actors_.Player_.Outfits.BoyShorts.
Engine::EnumKey Key(std::string_view member) {
    return OutfitData::KeyOf("Client.Assets.World.Physicals.Actors_.Player_.Outfits." + std::string(member));
}

// An object that is gone counts as not shown. Only the node's own flag is read, not those of its
// parents.
bool Shown(const Engine::Weak<Engine::SceneObject>& object) {
    return object.Get() && object.Get()->ActiveSelf();
}

/// The names of the meshes shown in a garment family.
std::vector<std::string> ShownIn(Engine::Transform* family) {
    // A null family gives an empty list, just like a family with everything hidden.
    std::vector<std::string> names;
    if (family)
        for (const auto& child : family->Owner().Children())
            if (child->ActiveSelf())
                names.push_back(child->Name());
    return names;
}

class KidCustomizerTest : public OutfitFixture {
protected:
    /// A child standing on the stage with a customiser of its own, wearing the look.
    std::unique_ptr<StudentCustomizer> Dressed(StudentData& look, glm::vec3 at = {}) {
        auto kid = Kid(at, look.Name);
        // The customiser works on this child's scene node, so the fixture keeps the child for the
        // whole test.
        kids.push_back(kid);
        auto customizer =
            std::make_unique<StudentCustomizer>(kid->SceneNode(), look.Name, "Student", stage.Get());
        // Set before Apply, which dresses the child through it. The caller owns the customiser and
        // must hold on to it for as long as the look is used to change clothes.
        look.Customizer = customizer.get();
        look.Apply();
        return customizer;
    }

    static StudentData Look(Gender gender, std::string name = "Kim") {
        StudentData look;
        look.Name = std::move(name);
        look.Gender = gender;
        // The gender is set before the defaults are filled in; the girl in the tests below relies
        // on getting one girl's top from them.
        look.DefaultLooks();
        look.DefaultOutfits();
        return look;
    }

    // In the order they were dressed, so kids[0] is the first child, whose joints the bone checks
    // look for.
    std::vector<Engine::Ref<Actor>> kids;
};

TEST_F(KidCustomizerTest, ABoyShowsOneMeshOfEachFamilyOnHisOwnJoints) {
    auto look = Look(Gender::Boy);
    // Chosen over the defaults before the first Apply, so the child is dressed in these from the
    // start.
    look.Top = Key("BoyTshirt");
    look.Bottom = Key("BoyShorts");
    auto dresser = Dressed(look);
    auto& layout = *dresser->Layout();
    EXPECT_TRUE(Shown(layout.BoyBody));
    EXPECT_FALSE(Shown(layout.GirlBody));
    EXPECT_EQ(ShownIn(layout.BoyTopItems.Get()), std::vector<std::string>{"BoyTshirt"});
    EXPECT_EQ(ShownIn(layout.BoyBottomItems.Get()), std::vector<std::string>{"BoyShorts"});
    EXPECT_EQ(ShownIn(layout.HairItems.Get()).size(), 1u);
    // A T-shirt and shorts leave the arms and the legs bare.
    EXPECT_TRUE(Shown(layout.BoyArms));
    EXPECT_TRUE(Shown(layout.BoyLegs));
    // Slot 0 is the hair and slot 2 the top. Slot 1 is the hat, which has a test of its own.
    for (int slot : {0, 2, 3, 4}) {
        auto* garment = dresser->Worn(slot);
        ASSERT_NE(garment, nullptr) << "slot " << slot;
        auto* skin = garment->GetComponent<Engine::SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr);
        // Every bone must lie under this child's node. A garment still bound to joints from
        // elsewhere would not follow the child's movements.
        for (const auto& bone : skin->Bones())
            ASSERT_TRUE(bone.Get() && bone.Get()->Owner().IsChildOf(kids[0]->SceneNode())) << garment->Name();
    }

    // A hoodie and trousers: the old top is only hidden, ready to be worn again, and the
    // limbs are covered.
    Engine::Weak<Engine::SceneObject> tshirt(dresser->Worn(2));
    look.SetOutfit(StudentData::OutfitSlot::Top, Key("BoyHoodie"), true);
    look.SetOutfit(StudentData::OutfitSlot::Bottom, Key("BoyTrousers"), true);
    EXPECT_EQ(ShownIn(layout.BoyTopItems.Get()), std::vector<std::string>{"BoyHoodie"});
    EXPECT_FALSE(Shown(tshirt));
    EXPECT_FALSE(Shown(layout.BoyArms));
    EXPECT_FALSE(Shown(layout.BoyLegs));
    look.SetOutfit(StudentData::OutfitSlot::Top, Key("BoyTshirt"), true);
    EXPECT_EQ(dresser->Worn(2), tshirt.Get()) << "the grafted T-shirt is reused";
    // The T-shirt and the hoodie, one of them hidden. A third child would mean that the T-shirt
    // had been grafted again instead of reused.
    EXPECT_EQ(layout.BoyTopItems.Get()->Owner().Children().size(), 2u);
}

TEST_F(KidCustomizerTest, GarmentsOutsideTheirFamilyAreHiddenOrLeftAsTheyWere) {
    auto look = Look(Gender::Girl);
    auto dresser = Dressed(look);
    auto& layout = *dresser->Layout();
    EXPECT_TRUE(Shown(layout.GirlBody));
    ASSERT_EQ(ShownIn(layout.GirlTopItems.Get()).size(), 1u);
    // Taken before the misfitting trousers are tried, to compare with afterwards.
    auto bottoms = ShownIn(layout.GirlBottomItems.Get());

    // A boy's T-shirt is no girl's top: every top goes, and the arms follow its name.
    dresser->SetTop(Key("BoyTshirt"));
    EXPECT_TRUE(ShownIn(layout.GirlTopItems.Get()).empty());
    EXPECT_TRUE(ShownIn(layout.BoyTopItems.Get()).empty());
    // The body decides whose arms are shown and the garment's name whether they are bare, so a
    // boy's T-shirt on a girl shows the girl's arms.
    EXPECT_TRUE(Shown(layout.GirlArms));
    EXPECT_FALSE(Shown(layout.BoyArms));
    // Bottoms and shoes that do not fit stay as they were.
    dresser->SetBottom(Key("BoyTrousers"));
    EXPECT_EQ(ShownIn(layout.GirlBottomItems.Get()), bottoms);

    // Glasses and accessories exclude each other; none clears both.
    EXPECT_TRUE(dresser->ShowExtras(Key("RoundGlasses")));
    EXPECT_EQ(ShownIn(layout.GlassesItems.Get()), std::vector<std::string>{"RoundGlasses"});
    // Shorts are no extra, so the call returns false, yet it still takes the glasses off. An empty
    // key clears both families too but counts as success, whereas for hair it is refused and
    // changes nothing.
    EXPECT_FALSE(dresser->ShowExtras(Key("BoyShorts")));
    EXPECT_TRUE(ShownIn(layout.GlassesItems.Get()).empty());
    EXPECT_TRUE(dresser->ShowExtras({}));
    EXPECT_FALSE(dresser->ShowHair({}));
    EXPECT_EQ(ShownIn(layout.HairItems.Get()).size(), 1u) << "no hair given changes nothing";
}

TEST_F(KidCustomizerTest, AHatGoesOnTheHeadJointOnceAndIsReplacedByAnother) {
    auto look = Look(Gender::Boy);
    auto dresser = Dressed(look);
    // Counts the callbacks, which come when a hat has finished loading. The second request for the
    // same hat is turned down, so its callback is not needed to reach 1.
    int worn = 0;
    EXPECT_TRUE(dresser->Wear(Key("CapRed"), [&] { ++worn; }));
    EXPECT_FALSE(dresser->Wear(Key("CapRed"), [&] { ++worn; })) << "the same hat is already on";
    ASSERT_TRUE(FramesUntil([&] { return worn == 1; }));
    // Holding a reference keeps the hat readable after it is replaced, so its deletion can be
    // checked below.
    Engine::Ref<StudentHat> cap(dresser->Hat());
    ASSERT_TRUE(cap && cap->HasSceneNode());
    EXPECT_EQ(cap->SceneNode().GetTransform().Parent(),
              &dresser->Layout()->SkinHat01JntSceneNode.Get()->GetTransform());
    auto skins = cap->SceneNode().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true);
    ASSERT_FALSE(skins.empty());
    // A hat is skinned like the garments, so its bones too must belong to this child and not to
    // the hat's own asset.
    for (const auto& bone : skins.front()->Bones())
        ASSERT_TRUE(bone.Get() && bone.Get()->Owner().IsChildOf(kids[0]->SceneNode()));
    EXPECT_EQ(cap->Outline(), nullptr) << "only the avatar's hat is outlined";

    EXPECT_TRUE(dresser->Wear(Key("Crown"), {}));
    // The old hat goes as soon as the new one is asked for, while the crown appears in slot 1 only
    // after some frames.
    EXPECT_TRUE(cap->IsDeleted());
    ASSERT_TRUE(FramesUntil([&] { return dresser->Worn(1) != nullptr; }));
    // An empty key takes the hat off. That returns true once and false when the head is already
    // bare.
    EXPECT_TRUE(dresser->Wear(Engine::EnumKey(), {}));
    EXPECT_EQ(dresser->Worn(1), nullptr);
    EXPECT_FALSE(dresser->Wear(Engine::EnumKey(), {})) << "no hat to take off";
}

// Two boys with the same kind of look stand side by side, so a material shared between them would
// show one child's colour on the other.
TEST_F(KidCustomizerTest, ColoursGoOnMaterialsOfThisChildOnly) {
    auto first = Look(Gender::Boy, "Ada");
    auto second = Look(Gender::Boy, "Ben");
    auto a = Dressed(first, {-1, 0, 0});
    auto b = Dressed(second, {1, 0, 0});
    ASSERT_TRUE(a->SkinMaterial());
    // The copy is named after the child, which tells the two skins apart.
    EXPECT_EQ(a->SkinMaterial()->Name(), "Ada_skin_material");
    EXPECT_NE(a->SkinMaterial(), b->SkinMaterial());
    EXPECT_TRUE(a->MaterialIsUniqueToThisInstance(*a->SkinMaterial()));
    EXPECT_FALSE(a->MaterialIsUniqueToThisInstance(*b->SkinMaterial()));
    // The hands and legs share the head's new skin.
    auto* hands = a->Layout()->Hands.Get();
    ASSERT_NE(hands, nullptr);
    // The renderer may hold several materials, so the skin is looked for in the whole list and not
    // only in the first place.
    EXPECT_NE(std::find(hands->SharedMaterials().begin(), hands->SharedMaterials().end(), a->SkinMaterial()),
              hands->SharedMaterials().end());

    a->SetSkinColor(1.0f);
    // Alpha above zero shows that the recolouring took hold, and the next check that Ben's skin
    // did not change with it.
    EXPECT_GT(a->SkinMaterial()->GetColor(StudentCustomizer::RecolorProperty).a, 0.0f);
    EXPECT_NE(a->SkinMaterial()->GetColor(StudentCustomizer::RecolorProperty),
              b->SkinMaterial()->GetColor(StudentCustomizer::RecolorProperty));

    a->SetHairColor(HairColor::Red);
    auto* shownHair = a->Worn(0)->GetComponent<Engine::SkinnedMeshRenderer>();
    EXPECT_EQ(shownHair->SharedMaterial()->GetColor(StudentCustomizer::RecolorProperty),
              StudentCustomizer::HairColorOf(HairColor::Red));
    auto* otherHair = b->Worn(0)->GetComponent<Engine::SkinnedMeshRenderer>();
    // Had the two children one hair material in common, Ben's hair would have turned red as well.
    EXPECT_NE(otherHair->SharedMaterial()->GetColor(StudentCustomizer::RecolorProperty),
              StudentCustomizer::HairColorOf(HairColor::Red));
}

TEST(KidCustomizerColours, TheRampIsSampledAtWidthTimesValueOnRowOne) {
    auto texture = Engine::New<Engine::Texture2D>(4, 2);
    const Engine::Color tones[] = {Engine::Color::Hex(0x101010), Engine::Color::Hex(0x404040),
                                   Engine::Color::Hex(0x808080), Engine::Color::Hex(0xc0c0c0)};
    for (int x = 0; x < 4; ++x) {
        // Row 0 is pure red, far from every grey in row 1, so sampling the wrong row cannot pass.
        texture->SetPixel(x, 0, Engine::Color::Hex(0xff0000));
        texture->SetPixel(x, 1, tones[x]);
    }
    auto ramp = Engine::Sprite::Create(texture);
    // Red and green are enough: the tones are grey, so blue would only repeat them.
    auto near = [](Engine::Color a, Engine::Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f;
    };
    EXPECT_TRUE(near(StudentCustomizer::RampColor(ramp.Get(), 0.0f, true), tones[0]));
    // The texture is 4 wide, so 0.5 gives column 2, and 0.99 gives 3.96, which is cut down to
    // column 3.
    EXPECT_TRUE(near(StudentCustomizer::RampColor(ramp.Get(), 0.5f, true), tones[2]));
    EXPECT_TRUE(near(StudentCustomizer::RampColor(ramp.Get(), 0.99f, true), tones[3]));
    // One column past the end is left to the texture's wrap: clamped here, the first when repeating.
    EXPECT_TRUE(near(StudentCustomizer::RampColor(ramp.Get(), 1.0f, true), tones[3]));
    texture->SetWrap(Engine::WrapMode::Repeat);
    // Value 1 asks for column 4, which wraps round to column 0 when the texture repeats.
    EXPECT_TRUE(near(StudentCustomizer::RampColor(ramp.Get(), 1.0f, true), tones[0]));
    auto red = StudentCustomizer::HairColorOf(HairColor::Red);
    EXPECT_FLOAT_EQ(red.r, 0.812f);
    EXPECT_FLOAT_EQ(red.b, 0.165f);
}

} // namespace
} // namespace Client::Physicals::Testing
