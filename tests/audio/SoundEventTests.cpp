// The sound layer over an offline render: banks shared by scopes, mutes, bunches and the
// failures that must not hang or leak.

#include "AudioFixture.h"
#include "audio/FMODEventBunch.h"
#include "audio/FMODListener.h"
#include "audio/FMODListenerObjects.h"
#include "audio/FMODUtils.h"
#include "audio/TestScope.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "engine/sound/SoundAssets.h"

#include <filesystem>
#include <fstream>

namespace AudioTests {
namespace {

using Engine::Sound::Testing::LevelAt;
using Engine::Sound::Testing::Rms;

// LoadCount is a running total that unloading does not take back, so it reads 1 while both scopes
// share the bank and 2 after the reload at the end. Beep and Song are two events of the same bank,
// "Effects", which is why two scopes with different keys still make a single request.
TEST_F(AudioTest, TwoScopesAskingForOneBankLoadItOnceAndItUnloadsWhenBothAreGone) {
    auto a = Tech::FMOD::Testing::NewScope("a"), b = Tech::FMOD::Testing::NewScope("b");
    auto first = Engine::New<FMODEvent>(TestKeys::Beep, a.Get(), false, false, true);
    auto second = Engine::New<FMODEvent>(TestKeys::Song, b.Get(), false, false, true);
    // Loading finishes over frames, not inside the constructor, so IsLoaded has meaning here only
    // after a run.
    Run(0.1);
    EXPECT_TRUE(first->IsLoaded);
    EXPECT_TRUE(second->IsLoaded);
    EXPECT_EQ(FMODBank::LoadCount("Effects"), 1);
    EXPECT_EQ(std::count(Requests.begin(), Requests.end(), "Effects"), 1);
    a->Delete();
    Run(0.1);
    EXPECT_TRUE(FMODBank::IsBankLoaded("Effects")) << "b still uses it";
    b->Delete();
    Run(0.1);
    EXPECT_FALSE(FMODBank::IsBankLoaded("Effects"));
    auto again = Tech::FMOD::Testing::NewScope("c");
    auto third = Engine::New<FMODEvent>(TestKeys::Beep, again.Get(), false, false, true);
    Run(0.1);
    EXPECT_TRUE(third->IsLoaded);
    EXPECT_EQ(FMODBank::LoadCount("Effects"), 2) << "a later request loads it anew";
    again->Delete();
}

TEST_F(AudioTest, ABankReadFromTheAssetStoreIsLeftToTheSoundSystemOnceLoaded) {
    // The bank's file goes to the sound system, which decodes it: the scope that asked and the
    // store keep no copy of the file while the bank stays loaded.
    auto folder = std::filesystem::temp_directory_path() / "wrenfold-bank-files";
    // The folder is "Banks" while the store is asked below for "banks/effects.bank", in lower
    // case. Just two files are written, so the bank behind TestKeys::Gone has no file and stands
    // for the missing one.
    std::filesystem::create_directories(folder / "Banks");
    for (const char* name : {"Effects", "Broken"}) {
        std::ofstream out(folder / "Banks" / (std::string(name) + ".bank"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(Banks[name].data()), std::streamsize(Banks[name].size()));
    }
    // The reset comes before the mount, so the zero counts checked below cannot be touched by what
    // an earlier test left in the store.
    Engine::AssetStore::Reset();
    Engine::AssetStore::Mount(folder);
    Engine::Sound::SoundAssets::Register();
    FMODBank::Source = FMODBank::FromAssetStore;
    CollectErrors();
    auto scope = Tech::FMOD::Testing::NewScope("area");
    auto beep = Engine::New<FMODEvent>(TestKeys::Beep, scope.Get(), false, false, true);
    auto bad = Engine::New<FMODEvent>(TestKeys::Bad, scope.Get(), false, false, true);
    auto gone = Engine::New<FMODEvent>(TestKeys::Gone, scope.Get(), false, false, true);
    Run(0.1);
    // The sink goes back before the first ASSERT. A failed ASSERT returns from the test at once,
    // and a sink set later in the body would then stay in place after the test.
    Engine::Diagnostics::SetSink(nullptr);
    ASSERT_TRUE(beep->IsLoaded);
    EXPECT_TRUE(FMODBank::IsBankLoaded("Effects"));
    EXPECT_EQ(Engine::AssetStore::Count("banks/effects.bank"), 0);
    EXPECT_EQ(Engine::AssetStore::Count("banks/broken.bank"), 0);
    EXPECT_TRUE(bad->IsSilent()) << "a damaged file leaves its events silent";
    EXPECT_TRUE(gone->IsSilent()) << "so does a missing one";
    // One error is due for the damaged file and one for the missing file. More are allowed, since
    // a single failure may be reported at more than one level.
    EXPECT_GE(Errors.size(), 2u) << "each failure is logged";
    beep->Play();
    auto audio = Run(0.3);
    // The samples of two channels are interleaved, so size() / 2 is the number of frames: about
    // 14400 for 0.3 s at 48000 a second.
    EXPECT_GT(Rms(audio, 0, audio.size() / 2), 0.01) << "the bank plays from the sound system's own copy";
    scope->Delete();
    Run(0.1);
    EXPECT_FALSE(FMODBank::IsBankLoaded("Effects"));
    // The store lets go of the folder before the folder is removed from disk.
    Engine::AssetStore::Reset();
    std::filesystem::remove_all(folder);
}

// The world scope has the bank loaded first, so the game scope joins a bank that is already there.
// The weak handle then shows whether the bank still holds the game scope after its deletion.
TEST_F(AudioTest, AScopeThatJoinsALoadedBankIsLetGoOnceDeleted) {
    auto world = Tech::FMOD::Testing::NewScope("world");
    auto song = Engine::New<FMODEvent>(TestKeys::Song, world.Get(), false, false, true);
    Run(0.1);
    ASSERT_TRUE(song->IsLoaded);
    Engine::Weak<Tech::FMOD::Testing::TestScope> game;
    {
        // The strong references to the scope and to its event live in this inner block. Both must
        // be gone before the weak handle is tested, or the test itself would keep the scope alive.
        auto scope = Tech::FMOD::Testing::NewScope("game");
        game = Engine::Weak<Tech::FMOD::Testing::TestScope>(scope.Get());
        auto beep = Engine::New<FMODEvent>(TestKeys::Beep, scope.Get(), false, false, true);
        Run(0.1);
        EXPECT_TRUE(beep->IsLoaded);
        scope->Delete();
    }
    Run(0.1);
    EXPECT_FALSE(game) << "the bank let the deleted scope go";
    EXPECT_TRUE(FMODBank::IsBankLoaded("Effects")) << "the world still uses it";
    world->Delete();
    Run(0.1);
    EXPECT_FALSE(FMODBank::IsBankLoaded("Effects"));
}

// The counterpart of the test above: here the deleted scope is the one the bank was first
// requested for, and the world joins later. The second half deletes the sole requester before the
// load is done.
TEST_F(AudioTest, AScopeABankWasAskedForIsFreedOnceDeleted) {
    using Tech::FMOD::Testing::TestScope;
    auto world = Tech::FMOD::Testing::NewScope("world");
    Engine::Weak<TestScope> first;
    {
        // The scope that asked first: the loaded bank follows it until it goes.
        auto scope = Tech::FMOD::Testing::NewScope("first");
        first = Engine::Weak<TestScope>(scope.Get());
        auto beep = Engine::New<FMODEvent>(TestKeys::Beep, scope.Get(), false, false, true);
        Run(0.1);
        // The world's event is made after the first run, when the bank is already loaded, so
        // "first" stays the scope that caused the load.
        auto song = Engine::New<FMODEvent>(TestKeys::Song, world.Get(), false, false, true);
        Run(0.1);
        ASSERT_TRUE(beep->IsLoaded);
        ASSERT_TRUE(song->IsLoaded);
        scope->Delete();
    }
    Run(0.1);
    EXPECT_FALSE(first) << "the bank follows its scopes and owns none";
    EXPECT_TRUE(FMODBank::IsBankLoaded("Effects")) << "the world still uses it";
    world->Delete();
    Run(0.1);
    EXPECT_FALSE(FMODBank::IsBankLoaded("Effects"));

    // Deleted while its bank still loads: the load finishes, and with nobody left the bank goes.
    Engine::Weak<TestScope> loading;
    {
        auto scope = Tech::FMOD::Testing::NewScope("loading");
        loading = Engine::Weak<TestScope>(scope.Get());
        auto beep = Engine::New<FMODEvent>(TestKeys::Beep, scope.Get(), false, false, true);
        // No frame has run since the event was made, so the load is still under way. This guards
        // the case: if loading finished at once, the delete below would test nothing new.
        ASSERT_FALSE(FMODBank::IsBankLoaded("Effects"));
        scope->Delete();
    }
    Run(0.1);
    EXPECT_FALSE(loading);
    EXPECT_FALSE(FMODBank::IsBankLoaded("Effects"));
    // The first half loaded the bank once for both of its scopes, and the abandoned load counts
    // too, which makes 2.
    EXPECT_EQ(FMODBank::LoadCount("Effects"), 2);
}

TEST_F(AudioTest, EffectsMuteSilencesEffectsAndNotMusic) {
    auto scope = Tech::FMOD::Testing::NewScope("screen");
    // The fourth argument makes the event start by itself once its bank is loaded. With false
    // there, as in the tests that call Play, it loads and waits.
    auto effect = Engine::New<FMODEvent>(TestKeys::Loop, scope.Get(), false, true, true);
    auto music = Engine::New<FMODEvent>(TestKeys::Song, scope.Get(), false, true, true);
    // Both loops play the same tone: the effect is told apart by stopping the music later.
    Run(0.2);
    auto both = Run(0.3);
    // Each loop has a level of 0.5 at 660 Hz, and the two add up to 1.0 as they start together.
    // The window skips the first 2400 frames (0.05 s) and measures the next 9600 (0.2 s), which
    // fits in the 14400 frames of a 0.3 s run.
    EXPECT_NEAR(LevelAt(both, 0, 660, 2400, 9600), 1.0, 0.1);
    Controller().SetSfxMute(true);
    EXPECT_TRUE(Controller().IsSfxMuted);
    // This run's audio is thrown away, so that the change from unmuted to muted does not fall into
    // the measured window. The same pause follows each later switch.
    Run(0.1);
    auto musicOnly = Run(0.3);
    EXPECT_NEAR(LevelAt(musicOnly, 0, 660, 2400, 9600), 0.5, 0.05);
    Controller().SetMusicMute(true);
    Run(0.1);
    EXPECT_LT(Rms(Run(0.3), 0, 9600), 1e-4);
    Controller().SetSfxMute(false);
    Run(0.1);
    // Nobody calls Play again after the unmute, so a level of 0.5 here shows that the effect went
    // on running while it was silent.
    auto effectOnly = Run(0.3);
    EXPECT_NEAR(LevelAt(effectOnly, 0, 660, 2400, 9600), 0.5, 0.05);
    EXPECT_TRUE(effect->IsPlaying() && music->IsPlaying()) << "muting never stops an event";
    scope->Delete();
}

TEST_F(AudioTest, BunchStartsItsClipsOneAfterAnother) {
    auto scope = Tech::FMOD::Testing::NewScope("story");
    std::vector<Ref<Engine::Sound::AudioClip>> clips;
    // Only the first element spells out std::pair. It fixes the element type of the list, and the
    // bare braces after it are converted to that type.
    for (auto [hz, seconds] : {std::pair{300.0, 2.0}, {500.0, 3.0}, {700.0, 1.0}})
        clips.push_back(Engine::New<Engine::Sound::AudioClip>(
            "", std::make_shared<Engine::Sound::Pcm>(Tone(hz, seconds))));
    auto bunch = Engine::New<FMODEventBunch>(scope.Get(), true, true, nullptr, clips);
    // The test gives up its own reference, so whatever keeps the bunch alive while it plays must
    // be elsewhere. The weak handle lets the end of the test see whether it has finished.
    Weak<FMODEventBunch> alive(bunch);
    bunch = nullptr;
    // The clips last 2 + 3 + 1 = 6 s, so 6.5 s leaves half a second for starting up and for the
    // bunch to end.
    auto audio = Run(6.5);
    // Finds when a tone is first heard by sliding a window of 2400 frames (50 ms) in steps of 240
    // (5 ms); at frame 96000 it returns 2.0. A window can pass the 0.2 threshold while it still
    // begins before the tone, so a result may be early by less than 50 ms. It returns -1 for a
    // tone that never sounds.
    auto onset = [&](double hz) {
        // The window length is added to the left side rather than taken from the right, because
        // the sizes are unsigned and a short recording would wrap round to a huge limit.
        for (size_t at = 0; at + 2400 < audio.size() / 2; at += 240)
            if (LevelAt(audio, 0, hz, at, 2400) > 0.2)
                return double(at) / 48000;
        return -1.0;
    };
    double first = onset(300);
    ASSERT_GE(first, 0);
    // Differences to the first onset are compared, so the delay before the bunch starts drops out.
    // The 500 Hz clip is due after 2 s and the 700 Hz clip after 2 + 3 = 5 s.
    EXPECT_NEAR(onset(500) - first, 2.0, 0.06);
    EXPECT_NEAR(onset(700) - first, 5.0, 0.06);
    EXPECT_TRUE(!alive || alive->IsDeleted()) << "the bunch ends after its last clip";
    scope->Delete();
}

TEST_F(AudioTest, ABankWhoseScopeGoesWhileItsFileIsReadIsLeftWithoutAnError) {
    // The area that asked is left while the bank's file is still being read.
    FMODBank::Source = [](const Engine::EnumKey&, Scope* scope) {
        // This future is never given a value, so the read stays unfinished for as long as the test
        // runs. Its dependence on the scope is what ends it when the scope is deleted.
        auto future = Engine::New<Tech::Flow::Future<Ref<BankAsset>>>("slow bank");
        if (scope)
            future->DependsOn(scope);
        return future;
    };
    CollectErrors();
    auto scope = Tech::FMOD::Testing::NewScope("area");
    auto beep = Engine::New<FMODEvent>(TestKeys::Beep, scope.Get(), false, false, true);
    Run(0.1);
    ASSERT_FALSE(beep->IsLoaded);
    scope->Delete();
    Run(0.1);
    Engine::Diagnostics::SetSink(nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_FALSE(FMODBank::IsBankLoaded("Effects"));
}

TEST_F(AudioTest, AFailedBankLeavesItsEventsSilentInsteadOfWaitingForEver) {
    auto scope = Tech::FMOD::Testing::NewScope("broken");
    auto loop = Engine::New<FMODEvent>(TestKeys::Bad, scope.Get(), false, true, true);
    auto oneShot = FMODEvent::PlayOneShot(scope.Get(), TestKeys::Gone);
    Run(0.1);
    // A failed load ends Loading by deleting it, not by completing it. Code that waits for it has
    // to take deletion as an end as well.
    EXPECT_TRUE(loop->Loading->IsDeleted());
    EXPECT_TRUE(loop->IsSilent());
    EXPECT_FALSE(loop->IsLoaded);
    EXPECT_TRUE(oneShot->IsDeleted()) << "a silent one-shot ends by itself";
    // Play on a silent event is allowed and leaves it not playing.
    loop->Play();
    EXPECT_FALSE(loop->IsPlaying());

    // A programmer sound whose bank fails still hands its event to whoever waits for it.
    Controller().ProgrammerSoundEventKey = TestKeys::Bad;
    auto clip =
        Engine::New<Engine::Sound::AudioClip>("", std::make_shared<Engine::Sound::Pcm>(Tone(500, 0.5)));
    auto future = FMODEvent::LoadProgrammerSound(scope.Get(), clip, nullptr, true);
    Run(0.1);
    ASSERT_TRUE(future->Available());
    auto silent = future->Value();
    // The silent event is already deleted when PlayOneShot returns, before any frame runs. The
    // returned wait is checked after a run, so a caller waiting on it is released too.
    auto wait = silent->PlayOneShot();
    EXPECT_TRUE(silent->IsDeleted());
    Run(0.1);
    EXPECT_TRUE(wait->IsDeleted());
    scope->Delete();
}

TEST_F(AudioTest, DeletingAnEventEndsWhatItStarted) {
    auto scope = Tech::FMOD::Testing::NewScope("screen");
    // Deleted while its bank is still loading: no instance is made afterwards.
    auto early = Engine::New<FMODEvent>(TestKeys::Loop, scope.Get(), false, true, true);
    early->Delete();
    // The bank gets time to finish loading, so an instance made late for the deleted event would
    // be heard in the next measurement.
    Run(0.2);
    EXPECT_FALSE(early->IsLoaded);
    EXPECT_LT(Rms(Run(0.2), 0, 9600), 1e-4);

    // A loop deleted in the same frame as it was started stops with it.
    auto loop = Engine::New<FMODEvent>(TestKeys::Loop, scope.Get(), false, false, true);
    Run(0.1);
    // No frame runs between Play and Delete, so the start and the stop reach the sound system in
    // the same update.
    loop->Play();
    loop->Delete();
    Run(0.1);
    EXPECT_LT(Rms(Run(0.2), 0, 9600), 1e-4);
    scope->Delete();
}

// A listener position that never moves and never dies, so a slot is freed here by deleting the
// listener and not by losing its transform.
class FixedTransform : public ISoundTransform {
public:
    explicit FixedTransform(Engine::Sound::Vector at) { _at.Position = at; }
    bool Alive() const override { return true; }
    Engine::Sound::Attributes3D Attributes() const override { return _at; }
    Engine::Sound::Attributes3D _at;
};

// ListenerID is a slot in the controller, while the sound system numbers its listeners without
// gaps. After the middle one of 0, 1, 2 is deleted, the third keeps ListenerID 2 but is index 1 in
// the sound system, and the next listener made takes the free slot 1.
TEST_F(AudioTest, OnlyLiveListenersTakeSlots) {
    auto scope = Tech::FMOD::Testing::NewScope("world");
    auto one =
        Engine::New<FMODListener>(Engine::New<FixedTransform>(Engine::Sound::Vector{1, 0, 0}), scope.Get());
    auto two =
        Engine::New<FMODListener>(Engine::New<FixedTransform>(Engine::Sound::Vector{2, 0, 0}), scope.Get());
    auto three =
        Engine::New<FMODListener>(Engine::New<FixedTransform>(Engine::Sound::Vector{3, 0, 0}), scope.Get());
    EXPECT_EQ(one->ListenerID, 0);
    EXPECT_EQ(three->ListenerID, 2);
    two->Delete();
    // The sound system's listener count and attributes are read after a frame, which passes the
    // changed set on to it.
    Frame();
    EXPECT_FALSE(Controller().ActiveListeners[1]);
    int count = 0;
    Controller().StudioSystem().GetNumListeners(&count);
    EXPECT_EQ(count, 2);
    Engine::Sound::Attributes3D heard;
    Controller().StudioSystem().GetListenerAttributes(1, &heard);
    EXPECT_EQ(heard.Position.X, 3) << "the listener after the gap is heard";
    auto again = Engine::New<FMODListener>(Engine::New<FixedTransform>(Engine::Sound::Vector{}), scope.Get());
    EXPECT_EQ(again->ListenerID, 1);
    scope->Delete();
    // No frame runs after the scope is deleted, so the slots must be given back during the
    // deletion itself.
    EXPECT_FALSE(Controller().ActiveListeners[0] || Controller().ActiveListeners[1] ||
                 Controller().ActiveListeners[2]);
}

TEST_F(AudioTest, PausingTheApplicationPausesTheMixAndQuittingReleasesIt) {
    auto scope = Tech::FMOD::Testing::NewScope("screen");
    auto music = Engine::New<FMODEvent>(TestKeys::Song, scope.Get(), false, true, true);
    Run(0.2);
    int before = music->TimelinePositionInMilliSeconds();
    Engine::Application::NotifyPause(true);
    Run(0.3);
    // The timeline may move by up to 20 ms although 300 ms were run, which leaves room for the mix
    // already under way when the pause came.
    EXPECT_NEAR(music->TimelinePositionInMilliSeconds(), before, 20);
    EXPECT_LT(Rms(Controller().StudioSystem().TakeRendered(), 0, 4800), 1e-6);
    Engine::Application::NotifyPause(false);
    Run(0.3);
    // Playback goes on from where it was paused: 300 ms more are run and at least 200 of them must
    // show in the position.
    EXPECT_GT(music->TimelinePositionInMilliSeconds(), before + 200);
    scope->Delete();
    // Quitting removes the controller instance, so the scope is deleted before it and Controller()
    // is not used after it.
    Controller().ApplicationQuitting();
    EXPECT_EQ(FMODController::Instance(), nullptr);
    // The exception has to come out of making the coroutine, as no frame is run here. The start is
    // therefore refused in the coroutine's first step.
    EXPECT_THROW(Engine::New<Tech::Flow::Coroutine>([] {
                     return FMODController::InitialiseAndLoad(TestBanks::MasterBankStrings, TestKeys::sfxMute,
                                                              TestKeys::bgmMute, TestKeys::MuteAll,
                                                              TestKeys::voProgrammerSound);
                 }),
                 Engine::Error)
        << "no second start after the quit";
}

// Reading the switch also stores its key, which is why HasKey is true before anything was set. The
// key is deleted at the end, so the stored value does not carry over to later runs.
TEST(LiveUpdateSwitch, IsOffUntilTurnedOn) {
    EXPECT_FALSE(FMODUtils::IsLiveUpdateEnabled());
    EXPECT_TRUE(Engine::Preferences::HasKey(FMODUtils::LiveUpdateEnabledPlayerPrefsKey()));
    FMODUtils::EnableLiveUpdate();
    EXPECT_TRUE(FMODUtils::CanDisableLiveUpdate());
    FMODUtils::DisableLiveUpdate();
    EXPECT_TRUE(FMODUtils::CanEnableLiveUpdate());
    Engine::Preferences::DeleteKey(FMODUtils::LiveUpdateEnabledPlayerPrefsKey());
}

// A safe name is "Marker_" plus the raw name with each space as "_" and each dot as "__". On the
// way back the double underscore has to be handled first, or "1__2" would come out with two spaces
// instead of a dot. An underscore in the raw name is not kept, since it reads back as a space, and
// "Marker_" is removed wherever it occurs.
TEST(MarkerNames, ConvertBothWays) {
    EXPECT_EQ(FMODEvent::RawMarkerNameToSafe("Verse 1.2"), "Marker_Verse_1__2");
    EXPECT_EQ(FMODEvent::SafeMarkerNameToRaw("Marker_Verse_1__2"), "Verse 1.2");
    EXPECT_EQ(FMODEvent::SafeMarkerNameToRaw(FMODEvent::RawMarkerNameToSafe("Outro_b")), "Outro b");
    EXPECT_EQ(FMODEvent::SafeMarkerNameToRaw("AMarker_Marker_x"), "Ax");
}

} // namespace
} // namespace AudioTests

namespace AudioTests {
namespace {

TEST_F(AudioTest, PlayerListenerFacesAlongTheLineFromTheCamera) {
    auto world = Tech::FMOD::Testing::NewScope("world");
    CameraFMODListener::Camera = [] {
        Engine::Sound::Attributes3D camera;
        // From the camera at (0, 3, -4) to the player at the origin the line is (0, -3, 4), of
        // length 5. This gives the forward direction (0, -0.6, 0.8) expected below.
        camera.Position = {0, 3, -4}; // behind and above the player
        return std::optional(camera);
    };
    auto listener = Engine::New<PlayerListener>([] { return std::optional(Engine::Sound::Vector{0, 0, 0}); },
                                                world.Get());
    Frame();
    EXPECT_FALSE(Controller().ActiveListeners[0]) << "not heard before it is placed";
    listener->Instantiate();
    Frame();
    Frame();
    auto at = listener->Transform()->Attributes();
    EXPECT_NEAR(at.Forward.Y, -0.6f, 1e-5) << "tilted down by the camera's elevation";
    EXPECT_NEAR(at.Forward.Z, 0.8f, 1e-5);
    // The up direction at right angles to that forward is (0, 0.8, 0.6), so its Y must be well
    // above 0.7.
    EXPECT_GT(at.Up.Y, 0.7f);
    Engine::Sound::Attributes3D heard;
    Controller().StudioSystem().GetListenerAttributes(0, &heard);
    EXPECT_NEAR(heard.Forward.Y, -0.6f, 1e-5);

    auto camera = CameraFMODListener::Create(world.Get());
    CameraFMODListener::Dispose();
    EXPECT_TRUE(camera->IsDeleted());
    EXPECT_EQ(CameraFMODListener::Current(), nullptr);
    // A second Dispose with no current listener must do nothing.
    CameraFMODListener::Dispose();
    // Camera is static and outlives the test, so it is cleared for the tests that follow.
    CameraFMODListener::Camera = nullptr;
    world->Delete();
    EXPECT_FALSE(Controller().ActiveListeners[0]);
}

} // namespace
} // namespace AudioTests

namespace AudioTests {
namespace {

TEST(ProgrammerSoundTest, BeforeTheSoundSystemStartsTheWaiterIsLetGoWithNoEvent) {
    // The case needs a process state with no controller. A controller left by an earlier test
    // stops it here instead of giving a misleading result.
    ASSERT_EQ(Tech::FMOD::FMODController::Instance(), nullptr);
    auto scope = Tech::FMOD::Testing::NewScope("before sound");
    Engine::Sound::Pcm pcm;
    pcm.Samples.assign(4800, 0.0f);
    auto clip = Engine::New<Engine::Sound::AudioClip>("line", std::make_shared<Engine::Sound::Pcm>(pcm));
    auto future = Tech::FMOD::FMODEvent::LoadProgrammerSound(scope.Get(), clip, nullptr, true);
    // The future ends as deleted without a value, so a waiter that checks only Available() would
    // never see the end.
    EXPECT_TRUE(future->IsDeleted());
    EXPECT_FALSE(future->Available());
    scope->Delete();
    // There is no fixture to run frames in this test, so the deleted objects are freed by hand.
    Engine::Object::FreePending();
}

TEST(OneShotIfRunning, BeforeTheSoundSystemStartsNothingIsMadeOrPlayed) {
    ASSERT_EQ(Tech::FMOD::FMODController::Instance(), nullptr);
    auto scope = Tech::FMOD::Testing::NewScope("before sound");
    auto clip = Engine::New<Engine::Sound::AudioClip>("line", std::make_shared<Engine::Sound::Pcm>());
    // Both overloads, by key and by clip, return an empty reference when there is no controller,
    // so callers must check the result before using it.
    EXPECT_FALSE(FMODController::PlayOneShotIfRunning(scope.Get(), TestKeys::Beep));
    EXPECT_FALSE(FMODController::PlayOneShotIfRunning(scope.Get(), clip));
    scope->Delete();
    Engine::Object::FreePending();
}

TEST_F(AudioTest, OneShotIfRunningPlaysOnceTheSoundSystemRuns) {
    auto scope = Tech::FMOD::Testing::NewScope("screen");
    // The callback holds a reference to this counter, so the counter is declared outside the call
    // and outlives the event.
    int set = 0;
    auto beep = FMODController::PlayOneShotIfRunning(scope.Get(), TestKeys::Beep, [&](FMODEvent&) { ++set; });
    ASSERT_TRUE(beep);
    EXPECT_GT(Rms(Run(0.2), 0, 4800), 0.01);
    EXPECT_EQ(set, 1) << "the parameters are set on the event before it starts";
    scope->Delete();
}

} // namespace
} // namespace AudioTests
