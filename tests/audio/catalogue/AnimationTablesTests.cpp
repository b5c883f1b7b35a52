// The animation sound tables and the text form of their parameters.

#include "AnimationTables.h"
#include "SoundKeys.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Client::FMOD;
using P = FMODEventDict::Parameter;
using T = FMODEventDict::ParameterType;
using R = FMODEventDict::RuntimeValue;

// The text is name, type and value, separated by commas. Anything with fewer than three pieces
// gives the default parameter and no error, while a value that cannot be read as a number throws.
TEST(SoundParameterText, ReadsAndWritesTheThreePieces) {
    struct Case {
        std::string Text;
        P Expected;
    };
    // Type and runtime value are matched without regard to case, and also by number: "X,1,4" is
    // type 1, FloatRuntimeValue, with value 4, TeachingCulture. An unknown type falls back to
    // FloatFixedValue and an unknown runtime value to ActivityVariantDefined. Spaces stay in the
    // name but are ignored around the number, and a fourth piece is dropped.
    for (const auto& c : std::vector<Case>{
             {"", P()},
             {"nocommas", P()},
             {"Speed,FloatRuntimeValue", P()},
             {"Speed,floatruntimevalue,animatorwalkspeed",
              P(T::FloatRuntimeValue, "Speed", R::AnimatorWalkSpeed)},
             {"KidVOVariations,FloatFixedValue,3", P(T::FloatFixedValue, "KidVOVariations", 3.0f)},
             {"X,1,4", P(T::FloatRuntimeValue, "X", R::TeachingCulture)},
             {"X,NoSuchType,2.5", P(T::FloatFixedValue, "X", 2.5f)},
             {"X,FloatRuntimeValue,Nothing", P(T::FloatRuntimeValue, "X", R::ActivityVariantDefined)},
             {" X ,FloatFixedValue, -1.5e1 ,extra", P(T::FloatFixedValue, " X ", -15.0f)},
         })
        EXPECT_EQ(P(c.Text), c.Expected) << c.Text;
    EXPECT_THROW(P("X,FloatFixedValue,many"), Engine::InvalidArgumentError);
    EXPECT_EQ(P().ToString(), ",FloatFixedValue,0");
    EXPECT_EQ(P(T::FloatFixedValue, "A", 0.5f).ToString(), "A,FloatFixedValue,0.5");
    EXPECT_EQ(P(T::FloatRuntimeValue, "Speed", R::AnimatorWalkSpeed).ToString(),
              "Speed,FloatRuntimeValue,AnimatorWalkSpeed");
    // A float needs up to nine significant digits to survive as text. With six, 0.1234567 would be
    // written as 0.123457 and the exact comparison below would fail.
    P round(P(T::FloatFixedValue, "V", 0.1234567f).ToString());
    EXPECT_EQ(std::get<float>(round.Value), 0.1234567f);
}

// An event name is unique within its clip only. The 267 entries therefore share 150 distinct
// names, and a lookup needs both the clip and the name.
TEST(KidSoundTable, HoldsEveryClipAndEntry) {
    auto table = KidFMODEventDict().Make();
    size_t entries = 0;
    std::set<std::string> names;
    for (auto& [clip, events] : table) {
        entries += events.size();
        for (auto& [name, data] : events)
            names.insert(name);
    }
    EXPECT_EQ(table.size(), 144u);
    EXPECT_EQ(entries, 267u);
    EXPECT_EQ(names.size(), 150u);
    EXPECT_EQ(table["Hats_Frog"].size(), 3u);
    using Student = Banks::Student::sfx::Character::Student;
    EXPECT_EQ(table["Slide"]["slide"].FMODEventKey, SoundKey(Student::SFX));
    // The same event name, "slide", leads to a different sound under another clip.
    EXPECT_EQ(table["Baseball"]["slide"].FMODEventKey, SoundKey(Banks::Master_Bank::sfx::World::Footsteps));
    EXPECT_EQ(table["Baseball"]["slide"].Parameters->size(), 2u);
    // Parameters is optional: an empty list, as here, is a different state from no list at all, as
    // for "speak" below. Code that reads the list must check that it is there first.
    EXPECT_TRUE(table["Dance3"]["right_footstep"].Parameters->empty());
    // The fireworks' walk back plays a clip of its own, which keeps the walk's footsteps.
    EXPECT_EQ(table["Firework_Backtrack"].count("left_footstep"), 1u);
    EXPECT_FALSE(table["Speech_Neutral1"]["speak"].Parameters.has_value());
    // The clip's name does not decide its sound: Hats_Hippo uses the key of Hats_Bat.
    EXPECT_EQ(table["Hats_Hippo"]["Hats_Hippo"].FMODEventKey, SoundKey(Student::Hats_Bat));
    EXPECT_EQ(std::get<float>((*table["Sitting_Bench_Enter"]["imtired_vo"].Parameters)[0].Value), 10.0f);
    int stops = 0;
    for (auto& [clip, events] : table)
        for (auto& [name, data] : events)
            stops += data.StopEventAfterAnimation;
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(table["Racecar"]["carengine"].StopEventAfterAnimation);

    auto other = KidFMODEventDict().Make();
    // The entry starts with two parameters. A third is added to one table, and the other must
    // still show two.
    table["Walk"]["left_footstep"].Parameters->push_back(P());
    EXPECT_EQ(other["Walk"]["left_footstep"].Parameters->size(), 2u) << "each Make builds its own table";
}

TEST(OtherSoundTables, MatchTheirObjects) {
    // Counts the entries over all clips, not the clips.
    auto count = [](const FMODEventDict::Table& t) {
        size_t n = 0;
        for (auto& [clip, events] : t)
            n += events.size();
        return n;
    };
    EXPECT_EQ(count(BatFMODEventDict().Make()), 21u);
    EXPECT_EQ(count(OtterFMODEventDict().Make()), 25u);
    EXPECT_EQ(count(StorkFMODEventDict().Make()), 24u);
    EXPECT_EQ(count(RobotFMODEventDict().Make()), 13u);
    EXPECT_TRUE(RewardItemFMODEventDict().Make().empty());
    auto bulldog = BulldogFMODEventDict().Make();
    // The two flags are independent of each other, and this entry sets both.
    EXPECT_TRUE(bulldog["Idle_Sleep"]["BulldogSnoring"].OneOff &&
                bulldog["Idle_Sleep"]["BulldogSnoring"].StopEventAfterAnimation);
    auto cockatrice = CockatriceFMODEventDict().Make();
    EXPECT_TRUE(cockatrice["Block"]["block"].Parameters->empty());
    EXPECT_EQ(cockatrice["Run"]["run"].Parameters->front().Name, "MonsterGameVariation");
    auto stork = StorkFMODEventDict().Make();
    // Both feet share one sound, so the two entries differ in name alone.
    EXPECT_EQ(stork["Walk"]["Walk_Left"].FMODEventKey, stork["Walk"]["Walk_Right"].FMODEventKey);
    EXPECT_EQ(StickerFMODEventDict().Make()["StickerExit"]["exit"].FMODEventKey,
              SoundKey(Banks::UI::sfx::World::Xp));
}

TEST(EffectAndTextureTables, KeepTheirRecords) {
    auto fx = KidFXEventDict().Make();
    size_t n = 0;
    for (auto& [clip, events] : fx)
        n += events.size();
    // Seven clips hold eight entries, so at least one clip has more than one effect.
    EXPECT_EQ(fx.size(), 7u);
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(fx["Type"]["typing"].SpawnBone, "kid_anim_default/RIG_GROUP/skin_joint_group");
    EXPECT_TRUE(fx["Build"]["hammer"].OneOff);
    auto faces = BlobDinoModelTexAnimDict().Make();
    // The size is asserted because the lines below index up to faces[2], which on a shorter list
    // would read past its end.
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0].SkinnedMeshRendererPath, "blob_dino_anim/MESH_GROUP/L_Eye_mesh");
    EXPECT_EQ(faces[2].MaterialPrefixName, "Mouth");
    // A duplicate is told apart by "Copy" at the end of its name.
    EXPECT_EQ(faces[2].Duplicate().Name, "MouthCopy");
    EXPECT_EQ(KidModelTexAnimDict().Make().size(), 1u);
}

} // namespace
