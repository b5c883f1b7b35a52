// Scene components and timeline clips that play sounds, over the baked banks.

#include "SoundKeys.h"
#include "audio/FMODBank.h"
#include "audio/FMODController.h"
#include "audio/FMODListenerObjects.h"
#include "audio/FMODSoundBanks.h"
#include "audio/TestScope.h"
#include "audio/components/FMODTimelineBehaviour.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/sound/SoundAssets.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/Timeline.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace Client::FMOD;
using Tech::FMOD::FMODBank;
using Tech::FMOD::FMODController;

// Drives sound components and timeline clips frame by frame with an output that makes no sound,
// and checks the events they hold. The fixture starts the sound controller, installs a runtime
// scope and activates an empty scene before each of its tests, then takes these down again. Tests
// act on a component, step frames so that loads, coroutines and updates can run, and look at the
// event's state. The controller, scenes, bank list and scrub handlers are process-wide, so
// whatever a test leaves in them would reach the next one.
class ComponentTest : public testing::Test {
protected:
    void SetUp() override {
        // The event table is static and survives from test to test; it is emptied so that the
        // registration below starts from nothing.
        FMODSoundBanks::FMODEvents().clear();
        RegisterSoundCatalogue();
        Engine::AssetStore::Mount(WF_TEST_ASSETS);
        Engine::Sound::SoundAssets::Register();
        // Set before the controller initialises, which is when the output is chosen; TearDown
        // resets it.
        FMODController::OutputOverride = Engine::Sound::OutputType::NoSound;
        using Utility = Banks::Master_Bank::sfx::Utility;
        Engine::New<Tech::Flow::Coroutine>([] {
            return FMODController::InitialiseAndLoad(
                SoundKey(Client::Assets::FMODBanks_::Desktop::MasterBankStrings), SoundKey(Utility::sfxMute),
                SoundKey(Utility::bgmMute), SoundKey(Utility::MuteAll),
                SoundKey(Banks::Master_Bank::vo::voProgrammerSound));
        });
        // Initialisation is a coroutine and moves on only as Frame steps it. The bound of 20
        // frames turns a stuck start into the failed assertion below instead of an endless loop.
        for (int i = 0; i < 20 && !FMODController::IsInitialised(); ++i)
            Frame();
        ASSERT_TRUE(FMODController::IsInitialised());
        Runtime = Tech::FMOD::Testing::NewScope("runtime");
        Engine::Timeline::RegisterComponentKinds();
        RegisterSoundComponents();
        auto scene = Engine::SceneManager::CreateScene("Sounds");
        Engine::SceneManager::SetActiveScene(*scene);
        // Hands out the fixture's own runtime scope as the current one. It holds a reference, so
        // the scope object outlives its deletion until TearDown installs null.
        struct Installed : Tech::Vexel::RuntimeScope {
            Engine::Ref<Tech::Vexel::Scope> scope;
            Tech::Vexel::Scope* Current() override { return scope.Get(); }
        };
        auto installed = std::make_shared<Installed>();
        installed->scope = Runtime;
        Tech::Vexel::RuntimeScope::Install(installed);
    }
    // The runtime scope goes first, while the controller its sounds belong to still exists.
    // Pending objects are freed last, to take in what the earlier steps released.
    void TearDown() override {
        Runtime->Delete();
        Tech::Vexel::RuntimeScope::Install(nullptr);
        FMODController::Instance()->Delete();
        FMODController::OutputOverride.reset();
        Engine::SceneManager::Reset();
        Engine::Object::FreePending();
    }
    // Steps the game by frames of 1000/60 ms, about 16.7 ms, so 30 frames make half a second and
    // 60 a full one. Waiting for bank loads first keeps frame counts independent of disk speed.
    // Destroyed objects are flushed after the update, so an object destroyed before or during a
    // frame is gone when it returns.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            FMODBank::WaitForAllLoads();
            Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 60;
            Tech::Flow::Transient::StepAll();
            Engine::SceneManager::RunUpdate();
            Engine::SceneManager::FlushDestroyed();
            Engine::Object::FreePending();
        }
    }
    Engine::Ref<Tech::FMOD::Testing::TestScope> Runtime;
};

// Stands in for the timeline's side of a clip: a test sets the local time in seconds, or clears
// Valid to say that the timeline has ended.
class Playable : public ITimelinePlayable {
public:
    bool IsValid() const override { return Valid; }
    double LocalTime() const override { return Time; }
    bool Valid = true;
    double Time = 0;
};

TEST(TimelineTimes, ConvertBetweenSecondsAndMilliseconds) {
    // Fractions are cut towards zero: 1.2345 s is 1234.5 ms and gives 1234, and -0.0015 s is -1.5
    // ms and gives -1, where rounding down would give -2.
    EXPECT_EQ(FMODTimelineBehaviour::ToMilliseconds(1.2345), 1234);
    EXPECT_EQ(FMODTimelineBehaviour::ToMilliseconds(-0.0015), -1);
    EXPECT_EQ(FMODTimelineBehaviour::ToSeconds(1500), 1.5);
}

TEST_F(ComponentTest, TimelineClipFollowsPlayPauseAndJumps) {
    auto clip = Engine::New<FMODTimelineBehaviour>();
    clip->EnumPath = "Client.FMOD.Banks.World.bgm.World.bgm_OverworldMap";
    // Start and end are seconds on the whole timeline, while the playable's time counts from the
    // clip's start. So 1.5 begins the sound at 1500 ms, a jump to 10.0 goes to 0 ms, and 14.001
    // lies just past the end.
    clip->ClipStart = 10;
    clip->ClipEnd = 14;
    auto playable = Engine::New<Playable>();
    playable->Time = 1.5;
    clip->OnBehaviourPlay(playable);
    Frame(10);
    ASSERT_TRUE(clip->EventIsValid());
    EXPECT_TRUE(clip->CurrentEvent()->IsPlaying());
    EXPECT_NEAR(clip->CurrentEvent()->TimelinePositionInMilliSeconds(), 1500, 150)
        << "starts at the clip's time";

    clip->OnBehaviourPause();
    EXPECT_TRUE(clip->CurrentEvent()->IsPaused());
    clip->OnBehaviourPlay(playable);
    EXPECT_FALSE(clip->CurrentEvent()->IsPaused()) << "resumed where it paused";
    // Playing a clip that already plays must not subscribe to the jump event again, or one jump
    // would be handled twice.
    clip->OnBehaviourPlay(playable);
    Frame(2);
    EXPECT_EQ(TimelineScrub::PostScrub().Count(), 1u) << "one jump handler however often it plays";

    TimelineScrub::PostScrub().Raise(10.0);
    Frame();
    EXPECT_NEAR(clip->CurrentEvent()->TimelinePositionInMilliSeconds(), 0, 20);
    TimelineScrub::PostScrub().Raise(14.001);
    Frame();
    EXPECT_FALSE(clip->CurrentEvent()->IsPlaying()) << "a jump past the clip's end stops it";

    // Destroying the playable must both release the event and unsubscribe, as the handler list is
    // shared by every clip.
    clip->OnPlayableDestroy();
    EXPECT_FALSE(clip->EventIsValid());
    EXPECT_EQ(TimelineScrub::PostScrub().Count(), 0u);
}

TEST_F(ComponentTest, ATimelineClipsSoundGoesWithTheScopeItWasPlayedFor) {
    auto game = Tech::FMOD::Testing::NewScope("game");
    auto clip = Engine::New<FMODTimelineBehaviour>();
    clip->EnumPath = "Client.FMOD.Banks.World.bgm.World.bgm_OverworldMap";
    // The clip plays for this scope instead of the runtime one, so deleting it has to end the
    // sound while the runtime scope lives on.
    clip->SetOwner(game.Get());
    auto playable = Engine::New<Playable>();
    clip->OnBehaviourPlay(playable);
    Frame(10);
    ASSERT_TRUE(clip->EventIsValid());
    EXPECT_TRUE(FMODBank::IsBankLoaded("World"));
    game->Delete();
    Frame(10);
    EXPECT_FALSE(clip->EventIsValid()) << "the game's sound ends with the game";
    EXPECT_FALSE(FMODBank::IsBankLoaded("World")) << "and nothing else keeps its bank";

    // A timeline that ends while its sound loads leaves no sound behind.
    auto other = Engine::New<FMODTimelineBehaviour>();
    other->EnumPath = clip->EnumPath;
    auto gone = Engine::New<Playable>();
    other->OnBehaviourPlay(gone);
    // Cleared before any frame has run, so the load can complete only after the timeline is gone;
    // the clip has to look at validity again then.
    gone->Valid = false;
    Frame(10);
    EXPECT_FALSE(other->EventIsValid());
}

/// A scene object made from a template document in the active scene, as the game makes them.
Engine::Ref<Engine::SceneObject> FromTemplate(const nlohmann::json& document) {
    auto mould = Engine::TemplateReader::ReadTemplate(document, "test.mould");
    return Engine::SceneObject::Instantiate(*mould);
}

TEST_F(ComponentTest, AnimationEventPlaysTheDogAndSetsItsParameters) {
    auto object =
        FromTemplate({{"Name", "Dog"},
                      {"Components",
                       {{{"Type", "AnimationEventFMODPlayer"},
                         {"fmodEventKeyRootFullName", "Client.FMOD.Banks.World.sfx.World._Misc_"}}}}});
    auto* player = object->GetComponent<AnimationEventFMODPlayer>();
    ASSERT_NE(player, nullptr);
    // The first field is the event's name under the root set in the template, the second the name
    // it is held by. Further fields are ignored, as the "extra" below shows.
    player->PlayFMODEvent("sfx_IW_dog_idle,dog");
    EXPECT_TRUE(player->Held().empty()) << "nothing plays before a scope is assigned";
    auto scope = Tech::FMOD::Testing::NewScope("interactable");
    AnimationEventFMODPlayer::AssignScope(*object, scope.Get());
    player->PlayFMODEvent("sfx_IW_cow_idle,cow");
    EXPECT_TRUE(player->Held().empty()) << "only the dog plays this way";
    player->PlayFMODEvent("sfx_IW_dog_idle,dog,extra");
    ASSERT_EQ(player->Held().count("dog"), 1u);
    // Kept apart from the player's table, so the event can still be examined once the player has
    // let it go.
    auto dog = player->Held().at("dog");
    // Half a second, short of the one second delay. The 35 frames further down bring the total to
    // 65, about 1083 ms, just past it.
    Frame(30);
    EXPECT_FALSE(dog->IsPlaying()) << "it waits a second";
    // An unknown parameter, a piece without "=" and a name that is not held must all pass without
    // an exception.
    player->SetFMODEventParam("dog,NoSuchParameter=0.5,nothing");
    player->SetFMODEventParam("cat,Anything=1");
    Frame(35);
    // The sound may already have ended and been deleted by this frame, so either state shows that
    // it was started.
    EXPECT_TRUE(dog->IsPlaying() || dog->IsDeleted());
    player->SetEnabled(false);
    EXPECT_TRUE(player->Held().empty()) << "disabling lets the held events go";
    scope->Delete();
}

TEST_F(ComponentTest, SmallComponentsBehaveAsTheirSettingsSay) {
    PlaySound obsolete;
    obsolete.Play(false);
    EXPECT_THROW(obsolete.Play(true), Engine::InvalidOperationError);

    FMODEventReference reference;
    // The last part is written in lower case here and still finds Waterfall. Below, an unknown
    // bank gives an empty key, while an unknown sound in a known bank throws.
    reference._FMODEventKeyName = "Client.FMOD.Banks.World.sfx.Ambience.waterfall";
    EXPECT_EQ(reference.FMODEventKey(), SoundKey(Banks::World::sfx::Ambience::Waterfall));
    reference._FMODEventKeyName = "Client.FMOD.Banks.Nowhere.Waterfall";
    EXPECT_TRUE(reference.FMODEventKey().Empty());
    reference._FMODEventKeyName = "Client.FMOD.Banks.World.sfx.Ambience.NoSuchSound";
    EXPECT_THROW(reference.FMODEventKey(), Engine::InvalidArgumentError);

    // This component takes the bare sound name, without bank or folder, and resolves it as the
    // object is made; a name that matches nothing makes that fail.
    auto misc = FromTemplate(
        {{"Name", "Bell"},
         {"Components", {{{"Type", "MiscSound"}, {"fmodEventKey", "sfx_IW_dog_idle"}, {"mute", true}}}}});
    EXPECT_EQ(misc->GetComponent<MiscSound>()->FmodEventKey,
              SoundKey(Banks::World::sfx::World::_Misc_::sfx_IW_dog_idle));
    EXPECT_TRUE(misc->GetComponent<MiscSound>()->Mute);
    EXPECT_THROW(
        FromTemplate({{"Name", "Bell"}, {"Components", {{{"Type", "MiscSound"}, {"fmodEventKey", "nope"}}}}}),
        Engine::Error);
}

TEST_F(ComponentTest, AnEventComponentPlaysAtItsObjectWhileTheObjectIsActive) {
    auto object = FromTemplate(
        {{"Name", "Waterfall"},
         {"Position", {3, 0, 4}},
         {"Components",
          {{{"Type", "PlayFMODEvent"}, {"event", "Client.FMOD.Banks.World.sfx.Ambience.Waterfall"}}}}});
    auto* component = object->GetComponent<PlayFMODEvent>();
    ASSERT_NE(component, nullptr);
    // Deactivated before its first frame, so the component has had no chance to start.
    object->SetActive(false);
    Frame(3);
    EXPECT_FALSE(component->Event()) << "an inactive object has not started";
    object->SetActive(true);
    Frame(10);
    ASSERT_TRUE(component->Event());
    EXPECT_TRUE(component->Event()->IsPlaying());
    object->SetActive(false);
    Frame(60); // it fades out
    EXPECT_FALSE(component->Event()->IsPlaying());
    object->SetActive(true);
    Frame();
    EXPECT_TRUE(component->Event()->IsPlaying());
    // Held separately because the component goes with its object, and the event's deletion is
    // checked after that.
    auto event = component->Event();
    Engine::SceneObject::Destroy(*object);
    Frame();
    EXPECT_TRUE(event->IsDeleted());
}

TEST_F(ComponentTest, TheCameraListenerHearsFromTheMainCamera) {
    EXPECT_FALSE(Tech::FMOD::CameraFMODListener::Camera()) << "no camera, no place";
    auto object = Engine::SceneObject::Create("MainCamera");
    object->SetTag("MainCamera");
    object->AddComponent<Engine::Camera>();
    object->GetTransform().SetPosition({1, 2, -10});
    auto place = Tech::FMOD::CameraFMODListener::Camera();
    ASSERT_TRUE(place);
    EXPECT_FLOAT_EQ(place->Position.Y, 2);
    // An unrotated camera looks along positive Z.
    EXPECT_FLOAT_EQ(place->Forward.Z, 1);
    Engine::SceneObject::Destroy(*object);
    Frame();
}

TEST_F(ComponentTest, ATimelinesAudioClipPlaysPausesAndEndsWithTheClip) {
    auto timeline = Engine::New<Engine::TimelineAsset>("Cutscene");
    auto& track = timeline->AddTrack("audio", "Sounds");
    Engine::TimelineClip clip;
    clip.duration = 2;
    clip.sound = "Client.FMOD.Banks.World.sfx.Ambience.Waterfall";
    track.clips.push_back(clip);
    timeline->SetDuration(4);
    auto object = Engine::SceneObject::Create("Director");
    auto& director = object->AddComponent<Engine::PlayableDirector>();
    // In manual mode the timeline moves only through Advance, so Frame steps the sound without
    // moving the clip.
    director.SetTimeUpdateMode(Engine::DirectorUpdateMode::Manual);
    director.Play(timeline);
    director.Advance(0.1);
    Frame(5);
    // The director gives out no handle to the sound, so it is looked up by key among all live
    // events; entries whose event is already freed are skipped.
    FMODEvent* playing = nullptr;
    for (auto& [id, weak] : FMODEvent::AllEvents())
        if (auto* event = weak.Get();
            event && event->EventKey == SoundKey(Banks::World::sfx::Ambience::Waterfall))
            playing = event;
    ASSERT_NE(playing, nullptr);
    // The event may be freed during the frames below, which would leave the raw pointer dangling;
    // the weak reference turns null instead.
    Engine::Weak<FMODEvent> sound(playing);
    EXPECT_TRUE(playing->IsPlaying());
    director.Pause();
    Frame();
    EXPECT_TRUE(playing->IsPaused());
    director.Resume();
    Frame();
    EXPECT_FALSE(playing->IsPaused());
    // From 0.1 s to 2.6 s: past the clip's two seconds but inside the timeline's four, so it is
    // the clip's end that stops the sound. The 90 frames then give the fade 1.5 s.
    director.Advance(2.5); // past the clip's end: the sound fades out and goes
    Frame(90);
    EXPECT_TRUE(!sound.Get() || sound->IsDeleted());
    Engine::SceneObject::Destroy(*object);
    Frame();
}

} // namespace
