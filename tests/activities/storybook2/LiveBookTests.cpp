#include "../../app/startup/StartupFixture.h"

#include "activities/storybook2/LiveStorybookData.h"
#include "support/sound/BankBuilder.h"

#include "framework/general/Log.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

using Client::Activities::Storybook2::LiveStorybookData;
using namespace Wrenfold::Testing;

// Encodes a blank picture of the given size, so the loader gets real PNG bytes to decode and a
// test can recognise a picture by its width.
std::string Png(int width, int height) {
    Engine::Texture2D texture(width, height);
    auto bytes = texture.EncodeToPng();
    return std::string(bytes.begin(), bytes.end());
}

/// A short silent clip.
std::string Wav() {
    Engine::Sound::Pcm pcm;
    pcm.Samples.assign(480, 0.0f);
    auto bytes = Engine::Sound::Testing::WavBytes(pcm);
    return std::string(bytes.begin(), bytes.end());
}

// Counts the messages that contain the text anywhere. The log may already hold earlier ones, so a
// test that repeats a message has to compare counts before and after.
size_t Logged(const std::string& text) {
    const auto& messages = Tech::General::Log::Messages();
    return std::count_if(messages.begin(), messages.end(),
                         [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

/// Three spreads; the line "Hop." of the second and third spread reads the same clip, and a
/// line of the first names a file outside the folder.
const char* ThreeSpreads = R"({
    "TitleImage": "title.png",
    "Spreads": [
        {"leftpage": {"sentences": [{"text": "A frog.", "AudioClips": ["frog.wav", "../../secret.wav"]},
                                    {"text": "Quiet."}]},
         "rightpage": {"sentences": []}, "image": "one.png"},
        {"leftpage": {"sentences": [{"text": "Hop.", "audioclips": ["hop.wav"]}]},
         "rightpage": {}, "image": "two.png"},
        {"leftpage": {"sentences": [{"text": "<link=\"LeftLink0\">Hop</link> again.<br>", "audioclips": ["hop.wav"]}]},
         "rightpage": {"sentences": [{"text": "The end.", "audioclips": []}]}, "image": "three.png"}
    ]})";

/// The scope a book is loaded into; it owns what the book downloads.
class BookScope : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

// Sets up a fresh scope for each test. The scope is made after the base fixture is up and deleted
// before it goes down, so downloads never outlive what they run on.
class LiveBook : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        Scope = Engine::New<BookScope>();
    }
    void TearDown() override {
        // A test may already have deleted the scope itself, to see a load end with it.
        if (!Scope->IsDeleted())
            Scope->Delete();
        StartupFixture::TearDown();
    }
    /// Serves the book's files below "books/frog/" of the stand-in network.
    void ServeBook(const std::string& json) {
        Service->ServeFile("books/frog/BookData.json", json);
        for (const char* picture : {"title.png", "one.png", "two.png", "three.png"})
            Service->ServeFile(std::string("books/frog/") + picture, Png(4, 2));
        for (const char* clip : {"frog.wav", "hop.wav"})
            Service->ServeFile(std::string("books/frog/") + clip, Wav());
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure it
    // returns null, so callers assert the book before they look into it.
    Engine::Ref<LiveStorybookData> Await(const LiveStorybookData::Result& result) {
        EXPECT_TRUE(RunUntilDeleted(result)) << "the load never ended";
        EXPECT_TRUE(result->Available()) << "the future ended without a value";
        return result->Available() ? result->Value() : nullptr;
    }
    size_t Gets(const std::string& file) { return Service->Requests("GET", "books/frog/" + file).size(); }
    // Ends in a slash because file names are added straight onto it.
    std::string Base() const { return Service->CdnAddress() + "books/frog/"; }

    Engine::Ref<BookScope> Scope;
};

TEST_F(LiveBook, SpreadsArriveInBookOrderWhateverOrderTheirPicturesComeIn) {
    ServeBook(ThreeSpreads);
    // The first two pictures fail at first and come only on a later attempt: the third arrives
    // first, then the first, then the second.
    Service->ScriptStatuses("GET books/frog/one.png", {503});
    // Three refusals and then the picture make four requests, the number checked at the end.
    Service->ScriptStatuses("GET books/frog/two.png", {503, 503, 503});
    auto book = Await(LiveStorybookData::Load(*Scope, Base()));
    ASSERT_TRUE(book);
    ASSERT_EQ(book->Spreads.size(), 3u);
    for (int32_t j = 0; j < 3; ++j) {
        // Downloaded spreads are numbered from 1, in the order of the file; those read from a
        // device folder start at 0.
        EXPECT_EQ(book->Spreads[j].PageNumber, j + 1);
        EXPECT_TRUE(book->Spreads[j].SpreadSprite) << "spread " << j + 1;
        EXPECT_TRUE(book->Spreads[j].UseSpread());
    }
    EXPECT_EQ(*book->Spreads[0].LeftPage.Text, (std::vector<std::string>{"A frog.", "Quiet."}));
    EXPECT_EQ(*book->Spreads[1].LeftPage.Text, std::vector<std::string>{"Hop."});
    // The link tags are stripped from the line while its <br> stays.
    EXPECT_EQ(*book->Spreads[2].LeftPage.Text, std::vector<std::string>{"Hop again.<br>"})
        << "a downloaded line brings no link of its own";
    EXPECT_TRUE(book->TitleImage);
    EXPECT_EQ(Gets("two.png"), 4u) << "the retries the test relies on happened";
}

TEST_F(LiveBook, EachClipIsFetchedOnceAndEveryClipWaits200MsBeforeItsLine) {
    ServeBook(ThreeSpreads);
    auto book = Await(LiveStorybookData::Load(*Scope, Base()));
    ASSERT_TRUE(book);
    // Two lines name hop.wav, yet it is requested once. The file spells the key both "AudioClips"
    // and "audioclips", and clips under either spelling are fetched.
    EXPECT_EQ(Gets("hop.wav"), 1u);
    EXPECT_EQ(Gets("frog.wav"), 1u);
    EXPECT_TRUE(Service->Requests("GET", "secret.wav").empty()) << "nothing outside the folder is asked for";
    EXPECT_EQ(Logged("names the file '../../secret.wav'"), 1u);

    const auto& first = book->Spreads[0].LeftPage;
    // The first line names two clips and the second none. Only frog.wav remains, so Clips,
    // ClipsIndex and AudioClipDelays hold one entry each, and index 0 ties the clip to "A frog.".
    ASSERT_EQ(first.Clips->size(), 1u) << "the refused clip is left out";
    EXPECT_TRUE((*first.Clips)[0]);
    EXPECT_EQ(*first.ClipsIndex, std::vector<int32_t>{0});
    EXPECT_EQ(*first.AudioClipDelays, std::vector<int32_t>{200});
    // Compares the references: the two spreads share one clip object, not two equal copies.
    EXPECT_EQ((*book->Spreads[1].LeftPage.Clips)[0], (*book->Spreads[2].LeftPage.Clips)[0])
        << "both lines play the one clip";
    // An absent page, an empty line list and an empty clip list read as pages without clips.
    EXPECT_TRUE(book->Spreads[1].RightPage.Text->empty());
    EXPECT_EQ(book->Spreads[2].RightPage.Text->size(), 1u);
    EXPECT_TRUE(book->Spreads[2].RightPage.Clips->empty());
    EXPECT_FALSE(book->Spreads[0].LeftPage.PageRecord);
}

TEST_F(LiveBook, AFileThatGivesNoBookArrivesEmptyWithALogLine) {
    struct Case {
        const char* Json; // none: the folder has no book file
        const char* Logged;
    };
    // An empty string is served as an empty file, while a null pointer serves nothing; both end in
    // the same message. In the last case a clip list written as plain text makes the whole book
    // unreadable, not just that line.
    const Case cases[] = {
        {"", "null or empty json string: "},
        {nullptr, "null or empty json string: "},
        {"{\"spreads\": [", "cannot be read"},
        {"null", "has no spreads"},
        {R"({"titleimage": "title.png"})", "has no spreads"},
        {R"({"spreads": [{"leftpage": {"sentences": [{"audioclips": "frog.wav"}]}}]})", "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json ? c.Json : "(missing)");
        // The position in the array names the folder, books/case0/ to books/case5/, so no case
        // finds a file served for another. This needs the loop variable to be a reference into the
        // array.
        const std::string folder = "books/case" + std::to_string(&c - cases) + "/";
        if (c.Json)
            Service->ServeFile(folder + "BookData.json", c.Json);
        // Some cases share a message, so only the increase by one shows that this case logged it.
        const size_t before = Logged(c.Logged);
        auto result = LiveStorybookData::Load(*Scope, Service->CdnAddress() + folder);
        ASSERT_TRUE(RunUntilDeleted(result)) << "a bad book never leaves the reader waiting";
        ASSERT_TRUE(result->Available());
        // The result is available but holds null: the load has ended and there is no book.
        EXPECT_FALSE(result->Value());
        EXPECT_EQ(Logged(c.Logged), before + 1);
    }
}

TEST_F(LiveBook, PicturesAndClipsThatDoNotLoadAreLeftOutOfABookThatStillArrives) {
    ServeBook(ThreeSpreads);
    // Replaces the picture ServeBook put there, so it has to come after that call. The bytes
    // arrive but do not decode.
    Service->ServeFile("books/frog/two.png", "not a picture");
    Service->ScriptStatuses("GET books/frog/hop.wav", {404, 404, 404, 404, 404});
    auto book = Await(LiveStorybookData::Load(*Scope, Base()));
    ASSERT_TRUE(book);
    ASSERT_EQ(book->Spreads.size(), 3u);
    EXPECT_FALSE(book->Spreads[1].SpreadSprite);
    EXPECT_TRUE(book->Spreads[2].SpreadSprite);
    ASSERT_EQ(book->Spreads[1].LeftPage.Clips->size(), 1u);
    // A clip that fails to load keeps its place as a null entry, unlike one refused for its name,
    // which gets no entry at all.
    EXPECT_FALSE((*book->Spreads[1].LeftPage.Clips)[0]) << "the line is there, read silently";
}

TEST_F(LiveBook, ALoadWhoseScopeEndsStopsWithIt) {
    ServeBook(ThreeSpreads);
    // Replies are held back before the load starts, so it is still under way when the scope is
    // deleted.
    Service->Hold();
    auto result = LiveStorybookData::Load(*Scope, Base());
    for (int i = 0; i < 5; ++i)
        Frame();
    Scope->Delete();
    Service->Release();
    // Gives the released replies time to arrive, so that one wrongly reaching the ended load would
    // show.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_TRUE(result->IsDeleted());
    // An abandoned load is deleted just like a finished one; only the missing value tells them
    // apart.
    EXPECT_FALSE(result->Available());
}

TEST_F(LiveBook, AFolderOfTheDeviceIsReadInBookOrder) {
    const auto folder = Root / "book";
    std::filesystem::create_directories(folder);
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    };
    // two.png is left unwritten on purpose, to see that a missing picture costs only its own
    // spread's sprite.
    write("BookData.json", ThreeSpreads);
    for (const char* picture : {"title.png", "one.png", "three.png"})
        write(picture, Png(6, 3));
    write("frog.wav", Wav());
    write("hop.wav", Wav());
    auto book = Await(LiveStorybookData::LocalLoad(*Scope, folder.string() + "/"));
    ASSERT_TRUE(book);
    ASSERT_EQ(book->Spreads.size(), 3u);
    EXPECT_EQ(*book->Spreads[0].LeftPage.Text, (std::vector<std::string>{"A frog.", "Quiet."}));
    EXPECT_EQ(book->Spreads[0].PageNumber, 0);
    ASSERT_TRUE(book->Spreads[0].SpreadSprite);
    // The width of 6 shows that the sprite was made from the file on disk at its own size.
    EXPECT_EQ(book->Spreads[0].SpreadSprite->GetTexture()->Width(), 6);
    EXPECT_EQ(book->Spreads[0].SpreadSprite->Pivot(), glm::vec2(0, 0));
    EXPECT_FALSE(book->Spreads[1].SpreadSprite) << "the missing picture is left out";
    EXPECT_TRUE((*book->Spreads[1].LeftPage.Clips)[0]);
    EXPECT_EQ((*book->Spreads[1].LeftPage.Clips)[0], (*book->Spreads[2].LeftPage.Clips)[0]);
    EXPECT_TRUE(book->TitleImage);

    // Await still expects an available result here, so a folder that does not exist ends the load
    // with a null book and does not leave it hanging.
    auto missing = Await(LiveStorybookData::LocalLoad(*Scope, (Root / "nothing").string() + "/"));
    EXPECT_FALSE(missing);
}

} // namespace
