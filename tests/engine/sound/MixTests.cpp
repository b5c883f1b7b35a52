// What the mix sounds like, rendered offline through the loopback device.

#include "Fixture.h"

#include <tuple>

namespace Engine::Sound::Testing {
namespace {

using nlohmann::json;

class MixTest : public SoundTest {};

/// A swelling tone's Ogg Vorbis bytes, and its samples as decoding them whole gives them (none
/// when they do not decode), to mix beside the same sound decoded as it plays.
std::pair<std::vector<uint8_t>, Pcm> EncodedTone(double seconds, double swell) {
    Pcm source = Tone(300, seconds, 0.5f, 22050);
    for (size_t i = 0; i < source.Samples.size(); ++i)
        source.Samples[i] *= 0.5f + 0.5f * float(std::sin(double(i) * swell));
    auto ogg = OggBytes(source);
    Pcm decoded;
    if (auto whole = DecodeAudio16(ogg)) {
        decoded.SampleRate = whole->SampleRate;
        for (size_t i = 0; i < whole->Count(); ++i)
            decoded.Samples.push_back(whole->At(i));
    }
    return {std::move(ogg), std::move(decoded)};
}

TEST_F(MixTest, EffectsMuteSilencesEffectsButNotMusic) {
    BankBuilder bank("Master");
    bank.Bus(Master, "bus:/").Bus(SfxBus, "bus:/sfx", Master).Bus(MusicBus, "bus:/bgm", Master);
    bank.Sound("beep", Tone(440, 1.0)).Sound("song", Tone(660, 1.0));
    bank.Event({{"id", Id(1)},
                {"bus", SfxBus},
                {"length", 1000},
                {"loops", {{{"start", 0}, {"end", 1000}}}},
                {"instruments", {{{"sounds", {"beep"}}}}}});
    bank.Event({{"id", Id(2)},
                {"bus", MusicBus},
                {"length", 1000},
                {"loops", {{{"start", 0}, {"end", 1000}}}},
                {"instruments", {{{"sounds", {"song"}}}}}});
    bank.Event({{"id", Id(3)},
                {"path", "event:/sfx/Utility/sfxMute"},
                {"snapshot", {{{"bus", SfxBus}, {"volume", 0}}}}});
    Load(bank);
    auto sfx = Make(1), music = Make(2), mute = Make(3);
    sfx.Start();
    music.Start();
    auto before = Run(0.5);
    mute.Start();
    Run(0.1);
    auto after = Run(0.5);
    size_t n = 12000;
    EXPECT_NEAR(LevelAt(before, 0, 440, 6000, n), 0.5, 0.05);
    EXPECT_NEAR(LevelAt(before, 0, 660, 6000, n), 0.5, 0.05);
    EXPECT_LT(LevelAt(after, 0, 440, 6000, n), 0.005);
    EXPECT_NEAR(LevelAt(after, 0, 660, 6000, n), 0.5, 0.05);
    // The buses say what they play at: the effects' silenced under their set volume.
    Bus effects, musicBus;
    ASSERT_EQ(system.GetBus("bus:/sfx", &effects), Result::Ok);
    ASSERT_EQ(system.GetBus("bus:/bgm", &musicBus), Result::Ok);
    float set = 0, heard = 1;
    effects.GetVolume(&set, &heard);
    EXPECT_FLOAT_EQ(set, 1.0f);
    EXPECT_LT(heard, 0.01f);
    musicBus.GetVolume(&set, &heard);
    EXPECT_FLOAT_EQ(heard, 1.0f);
    PlaybackState state;
    sfx.GetPlaybackState(&state);
    EXPECT_EQ(state, PlaybackState::Playing) << "muted effects go on running";

    mute.Stop(StopMode::Immediate);
    Run(0.1);
    auto restored = Run(0.5);
    EXPECT_NEAR(LevelAt(restored, 0, 440, 6000, n), 0.5, 0.05);
}

TEST_F(MixTest, ThreeDimensionalSoundFadesWithDistance) {
    BankBuilder bank("World");
    bank.Sound("hum", Tone(300, 1.0));
    bank.Event({{"id", Id(1)},
                {"3d", true},
                {"min_distance", 1},
                {"max_distance", 20},
                {"length", 1000},
                {"loops", {{{"start", 0}, {"end", 1000}}}},
                {"instruments", {{{"sounds", {"hum"}}}}},
                {"parameters", {{{"name", "Distance"}, {"min", 0}, {"max", 50}, {"type", "distance"}}}}});
    Load(bank);
    auto hum = Make(1);
    hum.Start();
    double previous = 1e9;
    for (float distance : {0.5f, 3.0f, 8.0f, 15.0f, 19.5f}) {
        Attributes3D at;
        at.Position = {0, 0, distance};
        hum.Set3DAttributes(at);
        Run(0.1);
        auto heard = Run(0.2);
        double level = Rms(heard, 0, heard.size() / 2);
        EXPECT_LT(level, previous) << "at " << distance << " m";
        previous = level;
        float reported = 0;
        hum.GetParameterByName("Distance", &reported);
        EXPECT_NEAR(reported, distance, 1e-3);
    }
    Attributes3D far;
    far.Position = {0, 0, 25};
    hum.Set3DAttributes(far);
    Run(0.1);
    EXPECT_LT(Rms(Run(0.2), 0, 9600), 1e-4) << "silent beyond the maximum distance";

    // A second listener near the source makes it heard again; a source to the right pans right.
    system.SetNumListeners(2);
    Attributes3D listener;
    listener.Position = {-2, 0, 25};
    system.SetListenerAttributes(1, listener);
    Run(0.1);
    auto near = Run(0.2);
    EXPECT_GT(Rms(near, 0, 9600), 0.1);
    EXPECT_GT(LevelAt(near, 1, 300, 0, 9600), 1.5 * LevelAt(near, 0, 300, 0, 9600));
}

// Banks decode a sound they both carry once; a sound of the same name with other bytes is
// another sound.
TEST_F(MixTest, BanksPlayTheirOwnSoundOfANameTheyShareAndASharedOneOutlivesTheFirstBank) {
    auto looping = [](int id, const char* sound) {
        return json{{"id", Id(id)},
                    {"bus", Master},
                    {"length", 1000},
                    {"loops", {{{"start", 0}, {"end", 1000}}}},
                    {"instruments", {{{"sounds", {sound}}}}}};
    };
    BankBuilder first("First"), second("Second");
    first.Bus(Master, "bus:/").Sound("shared", Tone(440, 1.0)).Sound("named", Tone(660, 1.0));
    first.Event(looping(1, "named"));
    second.Bus(Master, "bus:/").Sound("shared", Tone(440, 1.0)).Sound("named", Tone(880, 1.0));
    second.Event(looping(2, "named")).Event(looping(3, "shared"));
    Bank firstBank = Load(first);
    Load(second);
    const size_t n = 12000;
    for (auto [id, hz, other] : {std::tuple{1, 660.0, 880.0}, std::tuple{2, 880.0, 660.0}}) {
        auto named = Make(id);
        named.Start();
        auto heard = Run(0.5);
        EXPECT_NEAR(LevelAt(heard, 0, hz, 6000, n), 0.5, 0.05) << "event " << id;
        EXPECT_LT(LevelAt(heard, 0, other, 6000, n), 0.005) << "event " << id;
        named.Stop(StopMode::Immediate);
        Run(0.1);
    }
    ASSERT_EQ(firstBank.Unload(), Result::Ok);
    Run(0.1);
    auto shared = Make(3);
    shared.Start();
    EXPECT_NEAR(LevelAt(Run(0.5), 0, 440, 6000, n), 0.5, 0.05);
}

// A long compressed sound is decoded as it plays: through a jump of the timeline near its end,
// its loop back to its start and a second instance started in its middle at the same time, the
// mix is the same, sample for sample, as that of its samples decoded whole.
TEST_F(MixTest, ALongCompressedSoundMixesAsItsSamplesDecodedWhole) {
    const auto [ogg, decoded] = EncodedTone(StreamedFromSeconds + 1, 1e-4);
    ASSERT_FALSE(ogg.empty());
    ASSERT_TRUE(!decoded.Samples.empty() && DecodeAudioForPlaying(ogg)->IsEncoded());
    const int lengthMs = int(1000 * (StreamedFromSeconds + 1));
    auto song = [&](int id, const char* sound) {
        return json{{"id", Id(id)},
                    {"bus", Master},
                    {"length", lengthMs},
                    {"loops", {{{"start", 0}, {"end", lengthMs}}}},
                    {"instruments", {{{"sounds", {sound}}}}}};
    };
    BankBuilder bank("Songs");
    bank.Bus(Master, "bus:/").Sound("kept", ogg).Sound("whole", decoded);
    bank.Event(song(1, "kept")).Event(song(2, "kept")).Event(song(3, "whole")).Event(song(4, "whole"));
    Load(bank);
    auto play = [&](int first, int second) {
        auto a = Make(first), b = Make(second);
        a.Start();
        auto heard = Run(StreamedFromSeconds - 0.5);
        a.SetTimelinePosition(lengthMs - 1000);
        b.SetTimelinePosition(1000);
        b.Start();
        auto rest = Run(3);
        heard.insert(heard.end(), rest.begin(), rest.end());
        a.Stop(StopMode::Immediate);
        b.Stop(StopMode::Immediate);
        Run(0.1);
        return heard;
    };
    const auto kept = play(1, 2), reference = play(3, 4);
    ASSERT_EQ(kept.size(), reference.size());
    EXPECT_GT(Rms(reference, 0, reference.size() / 2), 0.05);
    size_t differ = 0;
    for (size_t i = 0; i < kept.size(); ++i)
        differ += kept[i] != reference[i];
    EXPECT_EQ(differ, 0u);
}

// A compressed place's loop opens its decoder only while it is heard: started out of earshot,
// brought near in its middle, heard on through its loop back to the start, taken out of earshot
// for longer than a second and brought back, it mixes as its samples decoded whole do, sample for
// sample.
TEST_F(MixTest, ACompressedLoopFirstHeardInItsMiddleMixesAsItsSamplesDecodedWhole) {
    // A frame short of the loop and a frame past it, where the voice ends at the turn and where
    // the turn's new voice shares its decoder.
    for (int round = 0; round < 2; ++round) {
        const double seconds = round == 0 ? 3.95 : 3.9501;
        SCOPED_TRACE(seconds);
        const auto [ogg, decoded] = EncodedTone(seconds, 3e-4);
        ASSERT_FALSE(ogg.empty());
        ASSERT_TRUE(!decoded.Samples.empty() && DecodeAudioForPlaying(ogg)->IsEncoded());
        const int lengthMs = 3950;
        auto loop = [&](int id, const char* sound) {
            return json{{"id", Id(id)},
                        {"bus", Master},
                        {"3d", true},
                        {"min_distance", 1},
                        {"max_distance", 20},
                        {"length", lengthMs},
                        {"loops", {{{"start", 0}, {"end", lengthMs}}}},
                        {"instruments", {{{"sounds", {sound}}}}}};
        };
        BankBuilder bank("World" + std::to_string(round));
        bank.Bus(Master, "bus:/").Sound("kept", ogg).Sound("whole", decoded);
        bank.Event(loop(2 * round + 1, "kept")).Event(loop(2 * round + 2, "whole"));
        Load(bank);
        auto play = [&](int id) {
            auto place = Make(id);
            Attributes3D at;
            at.Position = {0, 0, 30};
            place.Set3DAttributes(at);
            place.Start();
            auto heard = Run(1.5);
            at.Position = {0, 0, 3};
            place.Set3DAttributes(at);
            auto rest = Run(4);
            heard.insert(heard.end(), rest.begin(), rest.end());
            // Out of earshot long enough to give its decoder up, and back in the middle of a turn.
            at.Position = {0, 0, 30};
            place.Set3DAttributes(at);
            rest = Run(1.7);
            heard.insert(heard.end(), rest.begin(), rest.end());
            at.Position = {0, 0, 2};
            place.Set3DAttributes(at);
            rest = Run(1);
            heard.insert(heard.end(), rest.begin(), rest.end());
            place.Stop(StopMode::Immediate);
            Run(0.1);
            return heard;
        };
        const auto kept = play(2 * round + 1), reference = play(2 * round + 2);
        ASSERT_EQ(kept.size(), reference.size());
        const size_t second = 48000; // frames of the mix
        EXPECT_LT(Rms(reference, 0, second), 1e-4) << "out of earshot at first";
        EXPECT_GT(Rms(reference, 2 * second, second), 0.02) << "heard once near";
        // The tone is a frame shorter than the loop (3.95 s of 22,050 Hz is 87,097.5 frames): the
        // loop turns all the same.
        EXPECT_GT(Rms(reference, size_t(4.5 * second), second / 2), 0.02) << "heard after the loop's turn";
        EXPECT_LT(Rms(reference, size_t(6.5 * second), second / 2), 1e-4) << "out of earshot again";
        EXPECT_GT(Rms(kept, size_t(7.6 * second), second / 2), 0.02) << "heard once back";
        size_t differ = 0;
        for (size_t i = 0; i < kept.size(); ++i)
            differ += kept[i] != reference[i];
        EXPECT_EQ(differ, 0u);
    }
}

TEST_F(MixTest, LoopHasNoClickAndLeavesAtItsMarkerWhenTheParameterChanges) {
    BankBuilder bank("Songs");
    // 440 Hz fits 440 whole cycles in a second, so the loop is seamless; the outro starts at
    // the loop's end on a rising zero crossing as well.
    bank.Sound("verse", Tone(440, 1.0)).Sound("outro", Tone(220, 0.5));
    bank.Event(
        {{"id", Id(1)},
         {"length", 1500},
         {"parameters", {{{"name", "IsOver"}, {"min", 0}, {"max", 1}}}},
         {"loops", {{{"start", 0}, {"end", 1000}, {"param", "IsOver"}, {"max", 0.5}}}},
         {"markers", {{{"name", "Intro"}, {"at", 0}}, {{"name", "Outro"}, {"at", 1000}}}},
         {"instruments", {{{"start", 0}, {"sounds", {"verse"}}}, {{"start", 1000}, {"sounds", {"outro"}}}}}});
    Load(bank);
    auto song = Make(1);
    std::vector<std::pair<std::string, double>> markers;
    song.SetCallback(
        [&](uint32_t type, EventInstance, void* p) {
            if (type == CallbackType::TimelineMarker)
                markers.emplace_back(static_cast<TimelineMarkerProperties*>(p)->Name, system.Time());
        },
        CallbackType::TimelineMarker);
    song.Start();
    auto audio = Run(2.3);
    EXPECT_EQ(markers.size(), 3u) << "the intro marker comes round with every pass of the loop";
    song.SetParameterByName("IsOver", 1);
    auto rest = Run(1.5);
    audio.insert(audio.end(), rest.begin(), rest.end());

    ASSERT_FALSE(markers.empty());
    EXPECT_EQ(markers.back().first, "Outro");
    EXPECT_NEAR(markers.back().second, 3.0, 0.02) << "leaves at the end of the pass it was in";
    float steepest = 0;
    for (size_t i = 2; i < audio.size(); i += 2)
        steepest = std::max(steepest, std::abs(audio[i] - audio[i - 2]));
    EXPECT_LT(steepest, 0.5f * 2 * float(M_PI) * 440 / 48000 * 1.2f) << "no step in the wave anywhere";
    EXPECT_NEAR(LevelAt(audio, 0, 220, 48000 * 3, 12000), 0.5, 0.05) << "the outro follows";
    PlaybackState state;
    song.GetPlaybackState(&state);
    EXPECT_EQ(state, PlaybackState::Stopped);
}

TEST_F(MixTest, ParameterPicksTheVariationAndJumpsFollowIt) {
    BankBuilder bank("Kid");
    bank.Sound("low", Tone(200, 0.3)).Sound("high", Tone(800, 0.3));
    bank.Event({{"id", Id(1)},
                {"length", 300},
                {"parameters", {{{"name", "KidVOVariations"}, {"min", 0}, {"max", 13}}}},
                {"instruments", {{{"sounds", {"low", "high"}}, {"select", "KidVOVariations"}}}}});
    bank.Event({{"id", Id(2)},
                {"length", 600},
                {"parameters", {{{"name", "Number"}, {"min", 1}, {"max", 20}, {"default", 1}}}},
                {"jumps", {{{"at", 0}, {"to", 300}, {"param", "Number"}, {"min", 2}}}},
                {"instruments",
                 {{{"start", 0}, {"length", 300}, {"sounds", {"low"}}},
                  {{"start", 300}, {"length", 300}, {"sounds", {"high"}}}}}});
    Load(bank);
    auto vo = Make(1);
    vo.SetParameterByName("KidVOVariations", 1);
    vo.Start();
    auto heard = Run(0.25);
    EXPECT_GT(LevelAt(heard, 0, 800, 0, 9600), 0.4);
    EXPECT_LT(LevelAt(heard, 0, 200, 0, 9600), 0.05);

    auto song = Make(2);
    song.SetParameterByName("Number", 2);
    song.Start();
    auto jumped = Run(0.25);
    EXPECT_GT(LevelAt(jumped, 0, 800, 0, 9600), 0.4);
    EXPECT_LT(LevelAt(jumped, 0, 200, 0, 9600), 0.05);
}

// A letter's word: the letter picks a block of the sounds and the word's number one within it,
// so the second word of the second letter is the fourth sound of two letters with two words.
TEST_F(MixTest, TwoParametersPickASoundWithinTheFirstOnesBlock) {
    BankBuilder bank("Letters");
    const std::vector<std::pair<std::string, double>> tones = {
        {"a0", 200}, {"a1", 300}, {"b0", 500}, {"b1", 800}};
    for (const auto& [name, hz] : tones)
        bank.Sound(name, Tone(hz, 0.3));
    bank.Event({{"id", Id(1)},
                {"length", 300},
                {"parameters",
                 {{{"name", "Letter"}, {"min", 0}, {"max", 1}}, {{"name", "Item"}, {"min", 0}, {"max", 1}}}},
                {"instruments", {{{"sounds", {"a0", "a1", "b0", "b1"}}, {"select", {"Letter", "Item"}}}}}});
    Load(bank);
    const struct {
        float letter, item;
        double heard;
    } cases[] = {{0, 0, 200}, {0, 1, 300}, {1, 0, 500}, {1, 1, 800}, {5, 9, 800}};
    for (const auto& c : cases) {
        auto word = Make(1);
        word.SetParameterByName("Letter", c.letter);
        word.SetParameterByName("Item", c.item);
        word.Start();
        auto heard = Run(0.25);
        EXPECT_GT(LevelAt(heard, 0, c.heard, 0, 9600), 0.4) << c.letter << " " << c.item;
        word.Stop(StopMode::Immediate);
        word.Release();
        Run(0.1);
    }
}

} // namespace
} // namespace Engine::Sound::Testing
