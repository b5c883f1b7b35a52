// The sounds that the events of a character's clips play, by the table its template carries.

#include "world/animation/AnimationFMODEventParameterSetter.h"
#include "world/animation/AnimationFMODEventTrigger.h"

#include "AnimationTables.h"
#include "SoundKeys.h"
#include "audio/FMODBank.h"
#include "audio/FMODController.h"
#include "audio/FMODSoundBanks.h"
#include "audio/TestScope.h"
#include "audio/components/SoundComponents.h"
#include "engine/animation/Fixtures.h"
#include "engine/sound/SoundAssets.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"

#include <gtest/gtest.h>

namespace {

using namespace Client;
using Client::Physicals::AnimationFMODEventTrigger;
using FMOD::FMODEventDict;
using Tech::FMOD::FMODController;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;

/// A small table: the walk's footsteps, which repeat, and a wave that sounds once however often
/// its event fires, until something else has sounded.
class TestSounds : public Engine::Cloneable<TestSounds, FMODEventDict> {
public:
    // The outer key is the name of the playing clip and the inner key the event. The first flag in
    // Data marks a one-off: it is false for the footstep and true for the wave's greeting. The
    // last entry has no sound at all, which differs from having no entry.
    Table Make() const override {
        using B = FMOD::Banks::Master_Bank::sfx::World;
        Table table;
        table["Walk"].emplace("right_footstep",
                              Data{FMOD::SoundKey(B::Footsteps), false, false, std::nullopt});
        table["Wave_1"].emplace("hello", Data{FMOD::SoundKey(B::Footsteps), true, false, std::nullopt});
        table["Wave_1"].emplace("silent", Data{});
        return table;
    }
};

/// The baked child with a started sound system that renders nothing.
class AnimationEventTriggerTest : public AnimationTests::AnimationTest {
protected:
    // Brings the sound system up in the order it needs: the old event list is cleared, the
    // catalogue and assets are registered, and the silent output is chosen before the controller
    // initialises. The coroutine advances as frames are stepped, so the loop allows it up to 20
    // frames and the assertion stops the test if that was not enough. The scope that will hold the
    // triggers comes last.
    void SetUp() override {
        AnimationTest::SetUp();
        FMOD::FMODSoundBanks::FMODEvents().clear();
        FMOD::RegisterSoundCatalogue();
        Engine::Sound::SoundAssets::Register();
        FMODController::OutputOverride = Engine::Sound::OutputType::NoSound;
        using Utility = FMOD::Banks::Master_Bank::sfx::Utility;
        Engine::New<Tech::Flow::Coroutine>([] {
            return FMODController::InitialiseAndLoad(
                FMOD::SoundKey(Client::Assets::FMODBanks_::Desktop::MasterBankStrings),
                FMOD::SoundKey(Utility::sfxMute), FMOD::SoundKey(Utility::bgmMute),
                FMOD::SoundKey(Utility::MuteAll),
                FMOD::SoundKey(FMOD::Banks::Master_Bank::vo::voProgrammerSound));
        });
        for (int i = 0; i < 20 && !FMODController::IsInitialised(); ++i)
            Frame();
        ASSERT_TRUE(FMODController::IsInitialised());
        scope = Tech::FMOD::Testing::NewScope("area");
    }
    // The scope goes before the controller, so what lives in it ends while the sound system still
    // exists. The output override is static and would otherwise carry over into later tests.
    // FreePending then frees what was only marked deleted.
    void TearDown() override {
        scope->Delete();
        FMODController::Instance()->Delete();
        FMODController::OutputOverride.reset();
        Engine::Object::FreePending();
        AnimationTest::TearDown();
    }
    // One step is 1/60 s, given in milliseconds to the transients and in seconds to the animator.
    // Transients step before the animator, so what a clip event starts is first stepped in the
    // next frame. Waiting for the bank loads keeps the result independent of disk speed. The
    // animator is still null while SetUp uses this.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Tech::FMOD::FMODBank::WaitForAllLoads();
            Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 60;
            Tech::Flow::Transient::StepAll();
            if (animator)
                animator->Advance(1.0f / 60);
            Engine::Object::FreePending();
        }
    }
    /// The child, with the relay its clips' events reach and a trigger over `table`.
    AnimationFMODEventTrigger& Trigger(const FMODEventDict& table) {
        // Inside the class, Kid() finds the inherited function that makes the child. In
        // `Kid::Walk` the name stands before `::`, where only types and namespaces are looked up,
        // so there it means the alias for the animation table.
        animator = &Kid();
        relay = &animator->Owner().AddComponent<UiExtensions::AnimationEventTrigger>();
        // The trigger is built over the same object as the relay, so it can serve both the clip's
        // real events and direct calls from a test.
        trigger = Engine::New<AnimationFMODEventTrigger>(*scope, animator->Owner(), table);
        return *trigger;
    }

    Engine::Ref<Tech::FMOD::Testing::TestScope> scope;
    Engine::Animator* animator = nullptr;
    UiExtensions::AnimationEventTrigger* relay = nullptr;
    Engine::Ref<AnimationFMODEventTrigger> trigger;
};

TEST_F(AnimationEventTriggerTest, EveryFootstepOfTheWalkPlaysItsOneSoundAgain) {
    TestSounds table;
    auto& sounds = Trigger(table);
    int heard = 0;
    relay->AddEventTriggerListener("right_footstep", [&heard](const std::string&) { ++heard; });
    animator->Play(Kid::Walk.Name, 0);
    // The walk lasts 0.8 s with its right step at 0.4 s: three steps in 2.4 s.
    Frame(144);
    EXPECT_EQ(heard, 3);
    ASSERT_EQ(sounds.FMODEvents.size(), 1u);
    // The sounds are kept under the clip's name joined directly to the event's name: "Walk" +
    // "right_footstep".
    auto step = sounds.FMODEvents.at("Walkright_footstep");
    ASSERT_TRUE(step);
    // Another 48 frames bring the time to 3.2 s, past the fourth step at 2.8 s.
    Frame(48);
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(sounds.FMODEvents.at("Walkright_footstep"), step) << "the same sound plays again";
    EXPECT_TRUE(step->IsLoaded);
    // An event the table has no entry for under the playing clip sounds nothing.
    sounds.TriggerFMODEvent("hello");
    EXPECT_EQ(sounds.FMODEvents.size(), 1u);
}

TEST_F(AnimationEventTriggerTest, AOneOffSoundsOnceUntilSomethingElseHasSounded) {
    TestSounds table;
    auto& sounds = Trigger(table);
    animator->Play(Kid::Wave1.Name, 0);
    // The event is looked up under the playing clip, so the wave has to be under way before the
    // event is fired by hand.
    Frame(2);
    sounds.TriggerFMODEvent("hello");
    ASSERT_EQ(sounds.FMODEvents.count("Wave_1hello"), 1u);
    auto first = sounds.FMODEvents.at("Wave_1hello");
    // Ending the sound by hand shows that it is the memory of the last event served, and not a
    // sound still playing, that holds the repeat back.
    first->Delete();
    sounds.TriggerFMODEvent("hello");
    EXPECT_EQ(sounds.FMODEvents.count("Wave_1hello"), 0u)
        << "a repeated one-off makes no new sound, and the ended one has left the table";
    // An entry without a sound plays nothing but counts as served.
    sounds.TriggerFMODEvent("silent");
    EXPECT_EQ(sounds.FMODEvents.count("Wave_1silent"), 0u);
    sounds.TriggerFMODEvent("hello");
    ASSERT_EQ(sounds.FMODEvents.count("Wave_1hello"), 1u);
    EXPECT_NE(sounds.FMODEvents.at("Wave_1hello"), first);
}

TEST_F(AnimationEventTriggerTest, AnInactiveCharacterIgnoresEventsAndStopsItsSounds) {
    TestSounds table;
    auto& sounds = Trigger(table);
    animator->Play(Kid::Walk.Name, 0);
    // 30 frames are 0.5 s, just past the step at 0.4 s, so exactly one sound has been made.
    Frame(30);
    ASSERT_EQ(sounds.FMODEvents.size(), 1u);
    auto step = sounds.FMODEvents.begin()->second;
    Frame(10);
    animator->Owner().SetActive(false);
    Frame(2);
    EXPECT_FALSE(step->IsPlaying());
    sounds.TriggerFMODEvent("right_footstep");
    // With the character off the result is an empty optional, not an empty list, so callers must
    // test it before they use it.
    EXPECT_FALSE(sounds.GetPlayingClipnames());
}

TEST_F(AnimationEventTriggerTest, TheChildsOwnTableSoundsItsWalk) {
    FMOD::KidFMODEventDict table;
    auto& sounds = Trigger(table);
    animator->Play(Kid::Walk.Name, 0);
    // Half a second again takes the walk past its right step at 0.4 s, this time with the table
    // the child really uses.
    Frame(30);
    ASSERT_FALSE(sounds.FMODEvents.empty());
    auto clips = sounds.GetPlayingClipnames();
    ASSERT_TRUE(clips);
    EXPECT_NE(std::find(clips->begin(), clips->end(), "Walk"), clips->end());
    // Without a parameter list, nothing is set and nothing is made to set it.
    EXPECT_FALSE(Client::Physicals::AnimationFMODEventParameterSetter::CreateSetParameterFunc(std::nullopt));
    // An empty list counts the same as no list: both give an empty function.
    EXPECT_FALSE(Client::Physicals::AnimationFMODEventParameterSetter::CreateSetParameterFunc(
        std::vector<FMODEventDict::Parameter>{}));
}

TEST_F(AnimationEventTriggerTest, AStateTheTableNamesPlaysAClipOfItsNameWhoseEventsItSounds) {
    // The tables name the clips of these states after the states: a state that played a shared
    // clip under another name reached no entry, and its sounds never played.
    FMOD::KidFMODEventDict kid;
    FMOD::StorkFMODEventDict stork;
    FMOD::RobotFMODEventDict robot;
    // Plain pointers into strings and tables that are declared outside the loop, so those must
    // outlive every case. `state` serves both as the state to play and as the clip name expected
    // in the table.
    struct Case {
        const char* node;
        const char* model;
        const char* controller;
        const FMODEventDict* table;
        const char* state;
        const char* event;
    };
    const std::string actors = "Assets/InternalAssets/World/Physicals/Actors/";
    const std::string artClass = actors + "Player/StudentArtClassAnimController.controller";
    const std::string fireworks = actors + "Player/StudentFireworkAnimController.controller";
    const std::string storkModel = actors + "Stork/Models/Stork.glb";
    const std::string storkController = actors + "Stork/StorkController.controller";
    const std::string robotModel = actors + "Robot/Models/Robot.glb";
    const std::string robotController = actors + "Robot/RobotAnimController.controller";
    for (const Case& c : {
             Case{"kid_anim_default", AnimationTests::KidModel, artClass.c_str(), &kid, "Artclass_Yay",
                  "mumble"},
             Case{"kid_anim_default", AnimationTests::KidModel, fireworks.c_str(), &kid, "Firework_Ignite",
                  "bounce_sfx"},
             Case{"stork_anim_default", storkModel.c_str(), storkController.c_str(), &stork, "Artclass_Wow",
                  "Artclass_Wow"},
             Case{"robot_anim_default", robotModel.c_str(), robotController.c_str(), &robot, "Yay",
                  "Robot_Yay"},
         }) {
        SCOPED_TRACE(c.state);
        animator = &Character("Character", c.node, c.model, c.controller);
        relay = &animator->Owner().AddComponent<UiExtensions::AnimationEventTrigger>();
        trigger = Engine::New<AnimationFMODEventTrigger>(*scope, animator->Owner(), *c.table);
        // The clips are noted at the moment the event fires, since the controller may have moved
        // on to another state by the end of the run. The vector lives for one case and the
        // listener refers to it; Frame advances only the current animator, so the relays of
        // earlier cases are not driven again.
        std::vector<std::string> playingAtEvent;
        relay->AddEventTriggerListener(c.event, [&](const std::string&) {
            playingAtEvent = trigger->GetPlayingClipnames().value_or(std::vector<std::string>{});
        });
        animator->Play(c.state, 0);
        // 150 frames are 2.5 s, in which the event of each state listed has to fire.
        Frame(150);
        // The list is empty both when the event never fired and when no clip was playing at that
        // moment.
        ASSERT_FALSE(playingAtEvent.empty()) << "the state's clip fires the event";
        EXPECT_NE(std::find(playingAtEvent.begin(), playingAtEvent.end(), c.state), playingAtEvent.end());
        // Make returns a new table by value, so it is kept in a local for as long as the iterator
        // into it is used.
        const auto entries = c.table->Make();
        const auto clip = entries.find(c.state);
        ASSERT_NE(clip, entries.end());
        EXPECT_TRUE(clip->second.contains(c.event)) << "the table sounds the event under the clip that plays";
        // The trigger is deleted before the next case makes its own, so no two listen at the same
        // time.
        trigger->Delete();
        trigger = nullptr;
    }
}

} // namespace
