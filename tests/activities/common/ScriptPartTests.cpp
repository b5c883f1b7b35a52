/*
 * Exercises page scripts from text to sound: reading the JSON and binary forms, loading them as
 * assets, timing and playing their parts, and writing them back. Small builders make the input,
 * Page, Clip and Button for JSON and Writer for the binary form, and the tests compare what the
 * readers keep, drop or refuse. The enums must be registered before a script that names their
 * members is read. ScriptPart::Version, the log, the asset store and the frame time are shared by
 * the whole process, so tests compare log counts before and after, and put the store and frame
 * time back.
 */
#include "activities/common/ScriptPart.h"

#include "framework/assets/AssetNames.h"
#include "framework/general/Log.h"

#include "engine/sound/AudioClip.h"
#include "engine/sound/Pcm.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "framework/scene/FrameSteps.h"
#include "framework/scene/Scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Client::Assets::Activities::PageScriptTest {
// Members of this enum and the next are found by name from script text, so renaming one changes
// what the tests' scripts resolve to.
enum class Narrator { Hello = 0, WhatIsIt = 1 };
BOOST_DESCRIBE_ENUM(Narrator, Hello, WhatIsIt)
enum class Pictures { Cat = 0, Dog = 1, Bird = 2 };
BOOST_DESCRIBE_ENUM(Pictures, Cat, Dog, Bird)
} // namespace Client::Assets::Activities::PageScriptTest

namespace {

using Client::Activities::Common::ScriptPart;
using Client::Activities::Common::ScriptPartSpeechData;
namespace Keys = Client::Assets::Activities::PageScriptTest;

// These are the full names that scripts carry as clipType and itemType. They must spell the
// namespace and enum above exactly; the enums themselves are reached through Keys.
const char* Narrator = "Client.Assets.Activities.PageScriptTest.Narrator";
const char* Pictures = "Client.Assets.Activities.PageScriptTest.Pictures";

// The results are discarded because only the lookup's effect is wanted: it makes both enums known,
// so that their names in a script can be resolved.
void Register() {
    (void)Engine::EnumType::Of<Keys::Narrator>();
    (void)Engine::EnumType::Of<Keys::Pictures>();
}

// Counts the messages so far that contain the text. The log may already hold matches from earlier
// tests, so callers take a count first and check the increase.
size_t Logged(const std::string& text) {
    const auto& messages = Tech::General::Log::Messages();
    return std::count_if(messages.begin(), messages.end(),
                         [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

// Parts and buttons are pasted in as ready JSON, with their own commas, and the text goes in
// unescaped, so the caller must escape it. The version is always 7.
std::string Page(const std::string& parts, const std::string& buttons, bool any, const std::string& text) {
    return R"({"speechData": {"version": 7, "speechParts": [)" + parts + R"(]}, "pictureButtons": [)" +
           buttons + R"(], "allowAnyAnswer": )" + (any ? "true" : "false") + R"(, "text": ")" + text +
           R"("})";
}

// The offset is in seconds and is written with six decimals, so 0.5 becomes 0.500000.
std::string Clip(const char* type, const char* value, float offset) {
    return R"({"audioOffset": )" + std::to_string(offset) + R"(, "isPhonospell": false, "clipType": ")" +
           type + R"(", "clipValue": ")" + value + R"("})";
}

std::string Button(const char* type, const char* value) {
    return std::string(R"({"itemType": ")") + type + R"(", "itemValue": ")" + value + R"("})";
}

TEST(PageScript, TheJsonFormReadsItsPartsButtonsAndTextAndLeavesOutWhatDoesNotResolve) {
    Register();
    const auto before = Logged("Phonospell data version of older then 3");
    // The text opens with a UTF-8 byte order mark, which the reader must pass over. Of the five
    // parts two survive: "Goodbye" is no member, one part has an empty type, and the sounded-out
    // one has data version 2, which is logged and dropped.
    auto script = ScriptPart::LoadDataJSON(
        "\xEF\xBB\xBF" +
        Page(Clip(Narrator, "whatisit", 0.5f) + "," + Clip(Narrator, "Goodbye", 0) + "," +
                 Clip("", "Hello", 0) + "," +
                 R"({"audioOffset": 0, "isPhonospell": true, "phonospell": {"version": 2, "wordID": "w"}})" +
                 "," + Clip(Narrator, "Hello", -0.25f),
             Button(Pictures, "Dog") + "," + Button(Pictures, "cat") + "," + Button("No.Such.Type", "Cat") +
                 "," + Button(Pictures, "Bird"),
             false, "A dog.\\\\r\\\\nA bird."));
    ASSERT_TRUE(script);
    // The version is static, so it tells of the script read last and not of this one object.
    EXPECT_EQ(ScriptPart::Version, 7);
    ASSERT_EQ(script->SpeechParts.size(), 2u);
    EXPECT_EQ(script->SpeechParts[0].ClipKey->ToString(),
              Tech::Vexel::Assets::AssetKey(Keys::Narrator::WhatIsIt).ToString())
        << "a clip's member is matched in any case";
    EXPECT_FLOAT_EQ(script->SpeechParts[1].AudioOffset, -0.25f);
    EXPECT_EQ(Logged("Phonospell data version of older then 3"), before + 1);
    EXPECT_EQ(script->PictureButtons,
              (std::vector<Engine::EnumKey>{Keys::Pictures::Dog, Keys::Pictures::Bird}))
        << "a picture's member must match exactly";
    // The first picture button that resolves is the right answer, here Dog out of Dog and Bird.
    EXPECT_EQ(script->ButtonAnswer(), Engine::EnumKey(Keys::Pictures::Dog));
    // After C++ and JSON unescaping the text still holds a literal backslash-r backslash-n, and
    // the reader turns that written-out pair into one real newline.
    EXPECT_EQ(script->Text, "A dog.\nA bird.");
    EXPECT_TRUE(script->SpeechAnswers.empty());

    auto any = ScriptPart::LoadDataJSON(Page("", Button(Pictures, "Cat"), true, ""));
    ASSERT_TRUE(any);
    EXPECT_FALSE(any->ButtonAnswer()) << "any picture is right";
}

// There are two kinds of refusal: text that does not parse, or is JSON null, gives an empty
// script, while a JSON object with a missing or unfit field throws.
TEST(PageScript, TextThatIsNoPageScriptGivesNoneOrAReason) {
    EXPECT_FALSE(ScriptPart::LoadDataJSON("not json"));
    EXPECT_FALSE(ScriptPart::LoadDataJSON("null"));
    // In order: no speechData, no pictureButtons, a part without its offset and clip, a string
    // where a boolean belongs, and version 70000, which is above the 65535 that the binary form's
    // 16-bit version can hold.
    for (const std::string& json :
         {std::string(R"({"pictureButtons": [], "allowAnyAnswer": false, "text": ""})"),
          std::string(
              R"({"speechData": {"version": 1, "speechParts": []}, "allowAnyAnswer": false, "text": ""})"),
          std::string(R"({"speechData": {"version": 1, "speechParts": [{"isPhonospell": false}]},
                          "pictureButtons": [], "allowAnyAnswer": false, "text": ""})"),
          std::string(R"({"speechData": {"version": 1, "speechParts": []}, "pictureButtons": [],
                          "allowAnyAnswer": "yes", "text": ""})"),
          std::string(R"({"speechData": {"version": 70000, "speechParts": []}, "pictureButtons": [],
                          "allowAnyAnswer": false, "text": ""})")})
        EXPECT_THROW(ScriptPart::LoadDataJSON(json), std::runtime_error) << json;
}

/// The binary form, written as the authoring tool writes it.
class Writer {
public:
    // Writes the value's raw bytes in the machine's own order, so the type decides the field's
    // width. Callers name it outright, since a plain 3 would be written as an int and shift all
    // that follows.
    template <class T>
    Writer& Number(T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        _out.write(bytes, sizeof(T));
        return *this;
    }
    Writer& Truth(bool value) { return Number<uint8_t>(value ? 1 : 0); }
    Writer& Text(const std::string& text) {
        // The length goes out in groups of seven bits, lowest first, with the high bit set while
        // more follow. For 200 the bytes are 0xC8 and 0x01. The test sits at the end of the loop
        // so that an empty text still writes its single zero byte.
        for (uint32_t length = static_cast<uint32_t>(text.size());; length >>= 7) {
            const uint8_t byte = (length & 0x7f) | (length > 0x7f ? 0x80 : 0);
            Number(byte);
            if (length <= 0x7f)
                break;
        }
        _out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return *this;
    }
    std::string Bytes() const { return _out.str(); }

private:
    std::ostringstream _out;
};

TEST(PageScript, TheBinaryFormCarriesSpokenAnswersAndSkipsWhatDoesNotResolve) {
    Register();
    const std::string longText(200, 'a'); // a length of two bytes
    Writer w;
    // Field order is the format: version, part count, parts, button count, type and value pairs,
    // the any-answer flag, answer count, answers, and the text last. Counts include the entries
    // that will be dropped.
    w.Number<uint16_t>(3).Number<int32_t>(3);
    w.Number<float>(0.5f).Truth(false).Text(Narrator).Text("Hello");
    // This record ends after its flag, with no clip names. The reader must use up exactly the
    // bytes of a part it drops, or the next one would be read from the wrong place.
    w.Number<float>(0).Truth(true);                               // no sounded-out words here
    w.Number<float>(0).Truth(false).Text(Narrator).Text("hello"); // the exact case only
    // "Fish" is no member of the enum, so only Bird remains.
    w.Number<int32_t>(2).Text(Pictures).Text("Bird").Text(Pictures).Text("Fish");
    w.Truth(false);
    w.Number<int32_t>(2).Text("bird").Text("birdie");
    w.Text(longText);
    std::istringstream stream(w.Bytes());
    auto script = ScriptPart::LoadData(stream);
    ASSERT_TRUE(script);
    EXPECT_EQ(ScriptPart::Version, 3);
    ASSERT_EQ(script->SpeechParts.size(), 1u);
    EXPECT_FLOAT_EQ(script->SpeechParts[0].AudioOffset, 0.5f);
    EXPECT_EQ(script->PictureButtons, std::vector<Engine::EnumKey>{Keys::Pictures::Bird});
    EXPECT_EQ(script->SpeechAnswers, (std::vector<std::string>{"bird", "birdie"}));
    EXPECT_EQ(script->Text, longText);

    // The text is the last field, so cutting ten bytes leaves its length saying 200 with 190 bytes
    // behind it. That must throw and not return a shortened text.
    std::string cut = w.Bytes();
    cut.resize(cut.size() - 10);
    std::istringstream shorter(cut);
    EXPECT_THROW(ScriptPart::LoadData(shorter), std::runtime_error);
}

TEST(PageScript, PartsFollowOneAnotherShiftedByTheirOffsetsAndNeverStartBeforeZero) {
    auto parts = [](std::vector<std::pair<int32_t, float>> timings) {
        std::vector<ScriptPartSpeechData> made;
        for (auto [duration, offset] : timings) {
            ScriptPartSpeechData part;
            part.SetClipDuration(duration);
            part.AudioOffset = offset;
            made.push_back(part);
        }
        return made;
    };
    // Durations are milliseconds and offsets seconds. The second part starts at 1000 + 500 = 1500
    // and ends at 3500, and the third starts 200 earlier, at 3300.
    EXPECT_EQ(ScriptPart::StartTimes(parts({{1000, 0}, {2000, 0.5f}, {500, -0.2f}})),
              (std::vector<int32_t>{0, 1500, 3300}));
    // The first start would be -1000 and is held at 0. The next part counts from that held start,
    // so it begins at 1000 and not at 0.
    EXPECT_EQ(ScriptPart::StartTimes(parts({{1000, -1}, {800, 0}})), (std::vector<int32_t>{0, 1000}));
    ScriptPartSpeechData spelled;
    // The flag must be set before SetClipDuration is called, as it is what makes the call leave
    // the 700 alone.
    spelled.IsPhonospell = true;
    spelled.Duration = 700;
    spelled.SetClipDuration(5);
    EXPECT_EQ(spelled.Duration, 700) << "a sounded-out word keeps the length of its sounds";
}

} // namespace

namespace {

/// The game's scope that a book's page scripts are loaded into.
class BookScope : public Tech::Vexel::Scope {
protected:
    // Nothing to create: the tests need this scope only as the owner of loaded assets and
    // coroutines.
    void CreatePhysicals() override {}
};

/// Frames until the future arrives.
bool Arrives(const Engine::Ref<Tech::Flow::Transient>& future) {
    // A future is deleted once it has finished, and the caller's reference keeps its value
    // readable afterwards. False means that 60 frames were not enough.
    return Tech::Vexel::Testing::FramesUntil([&] { return future->IsDeleted(); }, 60);
}

TEST(PageScript, APageScriptAssetAlwaysArrivesAndOnlyAReadableOneWithAScript) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("wf-page-scripts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "pages");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the folder is mounted.
    std::ofstream(folder / "pages" / "Page1Data.json") << Page("", "", true, "One.");
    std::ofstream(folder / "pages" / "Page2Data.json") << R"({"speechData": {"version": 1}})";
    std::ofstream(folder / "pages" / "Page3Data.json") << "not json";
    // The binary form from a ".bytes" file, with the spoken answers only it carries; a file
    // that ends early is no script.
    Register();
    Writer binary;
    // Version 1, no parts, no buttons and a false flag, then one spoken answer and the text.
    binary.Number<uint16_t>(1).Number<int32_t>(0).Number<int32_t>(0).Truth(false);
    binary.Number<int32_t>(1).Text("sheep").Text("Who says baa?");
    std::ofstream(folder / "pages" / "Page4Data.bytes", std::ios::binary) << binary.Bytes();
    // The version and the part count take six bytes and the button count four more, so nine bytes
    // break off inside the button count.
    std::ofstream(folder / "pages" / "Page5Data.bytes", std::ios::binary) << binary.Bytes().substr(0, 9);
    Engine::AssetStore::Reset();
    Engine::AssetStore::Mount(folder);
    const auto before = Logged("#ScriptPart#");
    struct Case {
        const char* Path;
        bool Read;
    };
    auto book = Engine::New<BookScope>();
    // Page9Data is never written, so it stands for a missing file beside the unreadable ones.
    for (const auto& c : {Case{"pages/Page1Data.json", true}, Case{"pages/Page2Data.json", false},
                          Case{"pages/Page3Data.json", false}, Case{"pages/Page9Data.json", false},
                          Case{"pages/Page4Data.bytes", true}, Case{"pages/Page5Data.bytes", false}}) {
        auto future = ScriptPart::LoadDataVexel(Tech::Vexel::Assets::AssetKey(std::string(c.Path)), *book);
        ASSERT_TRUE(Arrives(future)) << c.Path << ": a page script never leaves its page waiting";
        // A failed load still makes its future available, only with an empty script as the value,
        // so waiting code needs no separate path for failure.
        ASSERT_TRUE(future->Available()) << c.Path;
        EXPECT_EQ(static_cast<bool>(future->Value()), c.Read) << c.Path;
        if (c.Read && std::string_view(c.Path).ends_with(".bytes"))
            EXPECT_EQ(future->Value()->SpeechAnswers, std::vector<std::string>{"sheep"});
    }
    // Pages 2, 3, 9 and 5 cannot be read, and each adds one message.
    EXPECT_EQ(Logged("#ScriptPart#"), before + 4);
    // The book's scope holds the texts while it lasts and gives them back when it goes.
    EXPECT_EQ(Engine::AssetStore::Count("pages/page1data.json"), 1);
    book->Delete();
    // The texts are looked for only after a frame has run since the scope's deletion.
    Tech::Vexel::Testing::Frame();
    EXPECT_EQ(Engine::AssetStore::Count("pages/page1data.json"), 0);
    // The store lets go of the folder before the folder is removed from disk.
    Engine::AssetStore::Reset();
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

std::shared_ptr<Engine::Sound::Pcm> Silence(int milliseconds) {
    auto pcm = std::make_shared<Engine::Sound::Pcm>();
    // At 1000 samples a second one sample lasts one millisecond, so the sample count equals the
    // length asked for.
    pcm->SampleRate = 1000;
    pcm->Samples.assign(static_cast<size_t>(milliseconds), 0.0f);
    return pcm;
}

// The page's parts are said on one timeline: each after the one before, shifted by its offset;
// the page's audio ends with its last part, and ends at once when its parent goes.
TEST(PageScript, ThePagesAudioFollowsItsTimelineAndStopsWithItsParent) {
    Register();
    auto book = Engine::New<BookScope>();
    auto script = Engine::New<ScriptPart>();
    const std::pair<Keys::Narrator, int> clips[] = {{Keys::Narrator::Hello, 1000},
                                                    {Keys::Narrator::WhatIsIt, 2000}};
    for (const auto& [key, length] : clips)
        book->Assets.Add(Tech::Vexel::Assets::AssetKey(key),
                         Engine::New<Engine::Sound::AudioClip>("clip", Silence(length)));
    // The durations are given as 0 and get their real values from the clips in LoadAudio. Cat has
    // no clip among the book's assets, so that part is logged and left out of playback.
    script->SpeechParts = {
        ScriptPartSpeechData(Tech::Vexel::Assets::AssetKey(Keys::Narrator::Hello), 0, 0),
        ScriptPartSpeechData(Tech::Vexel::Assets::AssetKey(Keys::Narrator::WhatIsIt), 0, 0.5f),
        ScriptPartSpeechData(Tech::Vexel::Assets::AssetKey(Keys::Narrator::Hello), 0, -0.2f),
        ScriptPartSpeechData(Tech::Vexel::Assets::AssetKey(Keys::Pictures::Cat), 0, 0)};
    const auto missing = Logged("is not loaded");
    auto loading =
        book->NewCoroutine(&ScriptPart::LoadAudio, script.Get(), Engine::Ref<Tech::Vexel::Scope>(book));
    ASSERT_TRUE(Arrives(loading));
    ASSERT_EQ(script->AudioPlayback().size(), 3u) << "a clip the page does not hold is left out";
    EXPECT_EQ(Logged("is not loaded"), missing + 1);
    EXPECT_EQ(script->SpeechParts[1].Duration, 2000);

    // This must agree with the 0.1 seconds passed to Frame below, so that one counted frame is a
    // tenth of a second on the timeline. The value is process-wide and is set back at the end.
    Tech::Flow::Transient::DeltaTimeMS = 100;
    // Plays the script and returns how many frames it lasted. A given parent is deleted before the
    // eleventh frame, and 200 frames is the limit should the audio never end.
    auto frames = [&](Engine::Ref<Tech::Flow::Transient> parent) {
        auto playing = book->NewCoroutine(&ScriptPart::PlayAudio, script.Get(),
                                          Engine::Ref<Tech::Vexel::Scope>(book), parent);
        int count = 0;
        while (!playing->IsDeleted() && count < 200) {
            if (count == 10 && parent)
                parent->Delete();
            Tech::Vexel::Testing::Frame(0.1);
            ++count;
        }
        return count;
    };
    // The parts start at 0, 1.5 and 3.3 s, and the last ends at 4.3 s; all at once would end at 2 s.
    EXPECT_NEAR(frames(book->NewTransient("page")), 11, 1) << "the parent went after a second";
    // The second run shows that a script cut short can be played again from the start.
    EXPECT_NEAR(frames(book->NewTransient("page")), 11, 1);
    // With no parent nothing cuts the audio short: 4.3 seconds are 43 frames, and the margin
    // leaves room for starting and ending.
    EXPECT_NEAR(frames(nullptr), 44, 3);
    Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 60;
    book->Delete();
    Tech::Vexel::Testing::Frame();
}

// The writers give back what the readers read: the JSON form's speech data and pictures, and
// the binary form byte for byte as the authoring tool wrote it, spoken answers after them.
TEST(PageScript, TheWritersGiveBackWhatTheReadersRead) {
    Register();
    // WriteSpeechData takes no version argument and writes this static one, which must match the 3
    // in the expected bytes.
    ScriptPart::Version = 3;
    // The 1200 has no place in the binary form, where a part is its offset, flag, type and value.
    std::vector<ScriptPartSpeechData> parts{
        ScriptPartSpeechData(Tech::Vexel::Assets::AssetKey(Keys::Narrator::WhatIsIt), 1200, 0.25f),
        ScriptPartSpeechData(Tech::Vexel::Assets::AssetKey(Keys::Narrator::Hello), 0, -0.5f)};
    const std::vector<Engine::EnumKey> buttons{Keys::Pictures::Bird, Keys::Pictures::Cat};

    std::ostringstream out;
    ScriptPart::WriteSpeechData(parts, out);
    ScriptPart::WriteEnumList(buttons, out);
    // The any-answer flag lies between the buttons and the answers and belongs to neither writer,
    // so the test puts the zero byte in itself.
    out.put(0);
    Writer rest;
    rest.Number<int32_t>(1).Text("bird").Text("Which one flies?");
    const std::string bytes = out.str() + rest.Bytes();
    Writer tool;
    tool.Number<uint16_t>(3).Number<int32_t>(2);
    tool.Number<float>(0.25f).Truth(false).Text(Narrator).Text("WhatIsIt");
    tool.Number<float>(-0.5f).Truth(false).Text(Narrator).Text("Hello");
    tool.Number<int32_t>(2).Text(Pictures).Text("Bird").Text(Pictures).Text("Cat").Truth(false);
    EXPECT_EQ(bytes, tool.Bytes() + rest.Bytes());
    std::istringstream in(bytes);
    auto binary = ScriptPart::LoadData(in);
    ASSERT_EQ(binary->SpeechParts.size(), 2u);
    EXPECT_EQ(binary->SpeechParts[0].ClipKey->ToString(), parts[0].ClipKey->ToString());
    EXPECT_EQ(binary->PictureButtons, buttons);
    EXPECT_EQ(binary->SpeechAnswers, std::vector<std::string>{"bird"});

    // The two dump functions give only their own pieces, so the rest of the page object is put
    // together here.
    auto json = nlohmann::json{{"speechData", ScriptPart::DumpSpeechDataToObject(parts)},
                               {"pictureButtons", ScriptPart::DumpEnumListToObject(buttons)},
                               {"allowAnyAnswer", false},
                               {"text", "Look!"}};
    auto read = ScriptPart::LoadDataJSON(json.dump());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->SpeechParts.size(), 2u);
    EXPECT_FLOAT_EQ(read->SpeechParts[1].AudioOffset, -0.5f);
    EXPECT_EQ(read->SpeechParts[1].ClipKey->ToString(), parts[1].ClipKey->ToString());
    EXPECT_EQ(read->PictureButtons, buttons);
    EXPECT_EQ(read->ButtonAnswer(), Engine::EnumKey(Keys::Pictures::Bird));
}

// A recorded clip is named after its voice's folder and its file, as the voice-over keys are,
// and the automatic offset fills the gap to the next half second.
TEST(PageScript, ARecordedClipIsNamedByItsVoiceAndFileAndPadsToTheHalfSecond) {
    // The path uses backslashes, which are not separators on a POSIX system, so the voice and name
    // must be split out with that in mind. The name stops at the first dot: cutting at the last
    // would leave "what is it.take2".
    ScriptPartSpeechData recorded(std::string("C:\\Recordings\\Narrator\\what is it.take2.wav"), 1200, 0);
    EXPECT_EQ(recorded.ClipFileLocationVoice(), "Narrator");
    EXPECT_EQ(recorded.ClipFileLocationName(), "what is it");
    const auto dumped = ScriptPart::DumpSpeechDataToObject({recorded});
    const auto& entry = dumped.at("speechParts").at(0);
    // The type is a fixed prefix followed by the voice's folder name.
    EXPECT_EQ(entry.at("clipType"), "Client.Assets.Activities.VoiceOver.Narrator");
    EXPECT_EQ(entry.at("clipValue"), Tech::General::AssetHelper::SanitizeMemberName("what is it"));
    // A part without a recording has no name at all, as opposed to an empty one.
    EXPECT_FALSE(ScriptPartSpeechData().ClipFileLocationName());
    struct Case {
        int32_t Duration;
        float Offset;
    };
    // 1200 ms needs 0.3 s to reach 1500, and 10 ms needs 0.49 s to reach 500. Lengths already on a
    // half second, 0 included, get no padding rather than another 0.5.
    for (const auto& c : {Case{1200, 0.3f}, Case{1500, 0}, Case{0, 0}, Case{10, 0.49f}}) {
        ScriptPartSpeechData part(Tech::Vexel::Assets::AssetKey(std::string("clip")), c.Duration, 0);
        EXPECT_NEAR(part.AudioAutoOffset(), c.Offset, 1e-5) << c.Duration;
    }
}

} // namespace
