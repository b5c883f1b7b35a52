/*
 * Walks the storybooks folder of the curriculum on disk, parses each level's book for two cultures
 * and checks that the files it names exist. Totals counted along the way are compared at the end,
 * so a book or hot spot that goes missing fails the test even when all the others are whole. An
 * ASSERT inside the loops ends the whole test, while an EXPECT lets it go on to the next item.
 */
#include "curriculum/storybook/SpreadBook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Orvane::Curriculum::Storybook::BookData;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, which is why the test asserts that the
// path exists first.
std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

// Every book of the built-in curriculum reads whole in both cultures: a title read aloud over
// its picture, and spreads whose every line has its narration and whose pictures and bubble
// clips are there.
TEST(BuiltInBooks, EveryLevelsBookIsWholeInBothCultures) {
    const fs::path root(WF_CURRICULUM_DIR);
    ASSERT_TRUE(fs::is_directory(root / "storybooks"));
    size_t books = 0;
    size_t spots = 0;
    for (const auto& level : fs::directory_iterator(root / "storybooks")) {
        for (const char* culture : {"en-GB.json", "en-US.json"}) {
            const auto path = level.path() / culture;
            SCOPED_TRACE(path.string());
            ASSERT_TRUE(fs::exists(path));
            auto book = BookData::FromJson(Read(path));
            ++books;
            EXPECT_TRUE(book.Refused.empty());
            EXPECT_FALSE(book.Title.empty());
            // Both are dereferenced just below, so a missing one has to stop the test here.
            ASSERT_TRUE(book.TitleAudio && book.TitleImageAssetReference);
            EXPECT_TRUE(fs::exists(root / *book.TitleAudio));
            EXPECT_TRUE(fs::exists(root / *book.TitleImageAssetReference));
            EXPECT_GE(book.SpreadDatas.size(), 2u);
            for (const auto& spread : book.SpreadDatas) {
                for (const auto* page : {&spread.LeftPage, &spread.RightPage}) {
                    ASSERT_FALSE(page->Text.empty());
                    ASSERT_TRUE(page->PageSprite);
                    EXPECT_TRUE(fs::exists(root / *page->PageSprite));
                    // Counts the clips of each line. ClipsIndex runs parallel to Clips and names
                    // the line a clip belongs to: for three lines, indices 0, 1, 2 give 1, 1, 1
                    // and pass, while 0, 0, 2 give 2, 0, 1 and fail for the first two lines.
                    std::vector<int> clipsPerLine(page->Text.size(), 0);
                    for (size_t i = 0; i < page->Clips.size(); ++i) {
                        ASSERT_TRUE(page->Clips[i]);
                        EXPECT_TRUE(fs::exists(root / *page->Clips[i])) << *page->Clips[i];
                        // at() throws on an index beyond the page's lines, so a clip that points
                        // at no line fails the test.
                        ++clipsPerLine.at(page->ClipsIndex[i]);
                    }
                    for (int count : clipsPerLine)
                        EXPECT_EQ(count, 1);
                }
                for (const auto& bubble : spread.SpeechBubbles) {
                    ASSERT_FALSE(bubble.AudioClips.empty());
                    for (const auto& clip : bubble.AudioClips)
                        EXPECT_TRUE(fs::exists(root / clip));
                    // Minimum strictly below maximum on both axes means the bubble covers some
                    // area.
                    EXPECT_LT(bubble.AnchorMin[0], bubble.AnchorMax[0]);
                    EXPECT_LT(bubble.AnchorMin[1], bubble.AnchorMax[1]);
                }
                for (const auto& spot : spread.Interactables) {
                    ++spots;
                    ASSERT_TRUE(spot.AudioClip);
                    EXPECT_TRUE(fs::exists(root / *spot.AudioClip)) << *spot.AudioClip;
                    EXPECT_LT(spot.AnchorMin[0], spot.AnchorMax[0]);
                    EXPECT_LT(spot.AnchorMin[1], spot.AnchorMax[1]);
                }
            }
        }
    }
    // Two cultures for each of 11 level folders. Adding a level raises this by two.
    EXPECT_EQ(books, 22u);
    // Every hot spot that the books' source gives, in both cultures.
    EXPECT_EQ(spots, 20u);
}
