#include "activities/storybook/StorybookActivity.h"

#include "activities/common/ScriptPart.h"
#include "assets/Activities.h"

#include "engine/core/Enum.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using Client::Activities::Storybook::Button;
using Client::Activities::Storybook::StorybookActivity;
namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// At most four buttons a row: each row centred on the text's place and the grid raised by the
// text's height.
TEST(PageButtons, RowsHoldAtMostFourAndAreCentred) {
    struct Case {
        int Count;
        std::vector<int> Rows;
    };
    for (const auto& c :
         {Case{1, {1}}, Case{3, {3}}, Case{4, {4}}, Case{5, {3, 2}}, Case{8, {4, 4}}, Case{9, {3, 3, 3}}}) {
        SCOPED_TRACE(c.Count);
        std::map<float, std::vector<float>> rows;
        for (int i = 0; i < c.Count; ++i) {
            const auto at = Button::GridOffset(i, c.Count);
            rows[-at.y].push_back(at.x);
        }
        ASSERT_EQ(rows.size(), c.Rows.size());
        size_t row = 0;
        float lastY = 0;
        for (const auto& [negativeY, xs] : rows) {
            EXPECT_EQ(static_cast<int>(xs.size()), c.Rows[row]);
            EXPECT_FLOAT_EQ(xs.front(), -xs.back()) << "a row is centred";
            if (xs.size() > 1)
                EXPECT_FLOAT_EQ(xs[1] - xs[0], Button::Xspacing);
            if (row > 0)
                EXPECT_FLOAT_EQ(lastY - -negativeY, Button::Yspacing);
            lastY = -negativeY;
            ++row;
        }
        const float top = -rows.begin()->first;
        const float bottom = -rows.rbegin()->first;
        EXPECT_FLOAT_EQ((top + bottom) / 2, Button::TextHeight) << "the grid is centred, then raised";
    }
}

// Forward turns go one page on; a back turn from a right page lands on the left page of the
// spread before, and no turn leaves the book.
TEST(PageTurns, EveryTurnLandsWithinTheBook) {
    struct Case {
        int Index;
        bool Forward;
        int Lands;
    };
    const int pageCount = 7;
    for (const auto& c : {Case{-1, true, 0}, Case{0, true, 1}, Case{1, true, 2}, Case{5, true, 6},
                          Case{6, true, 6}, Case{3, false, 0}, Case{2, false, 0}, Case{5, false, 2},
                          Case{1, false, -1}, Case{0, false, -1}, Case{-1, false, -1}}) {
        EXPECT_EQ(StorybookActivity::NextIndex(c.Index, c.Forward, pageCount), c.Lands)
            << c.Index << (c.Forward ? " forward" : " back");
    }
}

// Every built-in book reads whole: each page script, in either form, names narration that
// exists, pictures that exist with their words, and a text; its page template has a clip for
// the title page and for every page with a script. Spoken answers come from the binary form.
TEST(BuiltInPageBooks, EveryPageScriptAndClipIsThere) {
    (void)Engine::EnumType::Of<Client::Assets::Activities::Common::Content::Pictures>();
    (void)Engine::EnumType::Of<Client::Assets::Activities::VoiceOver::Storybook>();
    const fs::path root = fs::path(WF_TEST_ASSETS) / "Assets/InternalAssets/Activities/Storybook";
    ASSERT_TRUE(fs::is_directory(root / "JSON"));
    size_t books = 0;
    size_t spoken = 0;
    for (const auto& folder : fs::directory_iterator(root / "JSON")) {
        const std::string book = folder.path().filename().string();
        SCOPED_TRACE(book);
        ++books;
        const auto controller = nlohmann::json::parse(Read(root / book / (book + "Pages.controller")));
        std::set<std::string> clips;
        for (const auto& [state, _] : controller["Layers"][0]["States"].items())
            clips.insert(state);
        EXPECT_TRUE(clips.contains("TitlePage"));
        size_t pages = 0;
        for (int page = 1;; ++page) {
            SCOPED_TRACE(page);
            const fs::path stem = folder.path() / ("Page" + std::to_string(page) + "Data");
            const bool json = fs::exists(stem.string() + ".json");
            if (!json && !fs::exists(stem.string() + ".bytes"))
                break;
            ++pages;
            Engine::Ref<Client::Activities::Common::ScriptPart> script;
            size_t written = 0;
            if (json) {
                const auto text = Read(stem.string() + ".json");
                script = Client::Activities::Common::ScriptPart::LoadDataJSON(text);
                written = nlohmann::json::parse(text)["pictureButtons"].size();
            } else {
                std::ifstream bytes(stem.string() + ".bytes", std::ios::binary);
                script = Client::Activities::Common::ScriptPart::LoadData(bytes);
            }
            ASSERT_TRUE(script);
            EXPECT_FALSE(script->SpeechParts.empty()) << "every page is read aloud";
            EXPECT_FALSE(script->Text.empty());
            if (json)
                EXPECT_EQ(script->PictureButtons.size(), written) << "every picture button names a picture";
            spoken += !script->SpeechAnswers.empty();
            for (const auto& picture : script->PictureButtons)
                EXPECT_TRUE(Engine::EnumType::Of<Client::Assets::Activities::VoiceOver::Narrator>().ValueOf(
                    picture.ToString()))
                    << picture.ToString() << " has no word to say";
            EXPECT_TRUE(clips.contains("Page" + std::to_string(page)));
        }
        EXPECT_GE(pages, 2U);
        EXPECT_EQ(clips.size(), pages + 1) << "a clip for the title page and each page, no more";
    }
    EXPECT_GE(books, 1U);
    EXPECT_GE(spoken, 1U) << "a page asks for its answer aloud";
}

// A book the game does not hold is known before its pages are asked for, so the run ends with
// the reason instead of failing on a missing template.
TEST(BuiltInPageBooks, OnlyABookWithItsTemplateAndScriptsIsRead) {
    (void)Engine::EnumType::Of<Client::Assets::Activities::Storybook::Animals1>();
    (void)Engine::EnumType::Of<Client::Assets::Activities::Storybook::JSON::Animals1>();
    EXPECT_TRUE(StorybookActivity::HasBook("Animals1"));
    EXPECT_TRUE(StorybookActivity::HasBook("animals1"));
    for (const char* missing : {"", "Numbers7_12", "Misc", "JSON"})
        EXPECT_FALSE(StorybookActivity::HasBook(missing)) << missing;
}

} // namespace
