/*
 * Checks the reading of karaoke timing from ASS subtitle text: sections and Format line, dialogue
 * fields, then the syllables cut out of the text by tags. Header and Dialogue build valid input
 * that tests vary in one place, and Parts turns syllables into comparable pairs. The last test
 * covers reading from disk and the .txt copy kept beside an .ass file.
 */
#include "framework/text/AssDocument.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Tech::ASS::AssDocument;
using Tech::ASS::AssDocumentPostprocessor;

namespace {
// Ends right after the Format line, so event lines can be appended directly. Text is the last of
// ten fields, which lets it contain commas.
const std::string Header =
    "[Script Info]\nTitle: x\n[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
std::string Dialogue(const std::string& text) {
    return "Dialogue: 2,0:00:01.50,1:02:03.04,Default,Owl,1,2,3.5,fx," + text + "\n";
}
std::vector<std::pair<std::string, int>> Parts(const std::vector<AssDocument::TextPart>& parts) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& p : parts)
        out.emplace_back(p.A, p.B);
    return out;
}
} // namespace

TEST(AssDocumentTest, ReadsDialogueTimingAndSyllables) {
    // Three event lines give one event: the Comment is skipped, and so is the dialogue without any
    // tag block.
    auto document =
        AssDocument::Parse(Header + "Comment: 0,0:00:00.00,0:00:00.00,D,,0,0,0,,{\\k5}no\n" +
                           Dialogue("{\\k25}Twin{\\k30}kle, twin{\\b1\\k40}kle") + Dialogue("plain"));
    ASSERT_EQ(document.Events.size(), 1u);
    const auto& event = document.Events[0];
    EXPECT_EQ(event.Layer, 2);
    EXPECT_EQ(event.Start, 150);
    // Times are in hundredths of a second: 1:02:03.04 is 360000 + 2 * 6000 + 3 * 100 + 4 = 372304.
    EXPECT_EQ(event.End, 360000 + 12000 + 300 + 4);
    EXPECT_EQ(event.Name, "Owl");
    EXPECT_FLOAT_EQ(event.MarginV, 3.5f);
    EXPECT_EQ(event.Effect, "fx");
    using P = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(Parts(event.TextParts), (P{{"Twin", 25}, {"kle, twin", 30}, {"kle", 40}}));
    // Durations become running end times: 25, then 25 + 30 = 55, then 55 + 40 = 95.
    EXPECT_EQ(Parts(AssDocument::CreateTextAndTimeList(event)),
              (P{{"Twin", 25}, {"kle, twin", 55}, {"kle", 95}}));
    EXPECT_EQ(event.ToString(),
              "Format=Dialogue, Layer=2, Start=150, End=372304, Style=Default, Name=Owl, "
              "MarginL=1, MarginR=2, MarginV=3.5, Effect=fx, Texts=Twin(25) kle, twin(30) kle(40)");
}

TEST(AssDocumentTest, OnlyTrailingKaraokeTagsCount) {
    using P = std::vector<std::pair<std::string, int>>;
    // A block without a karaoke tag still ends the syllable before it, and its own text is
    // dropped: the "a" after {\i1} belongs to no part.
    EXPECT_EQ(Parts(AssDocument::ParseTextParts("{\\k20}Up {\\i1}a{\\k15}bove")),
              (P{{"Up ", 20}, {"bove", 15}}));
    // The \k must be the last tag of its block and in lower case; \K, \kf and \ko are not counted.
    EXPECT_EQ(Parts(AssDocument::ParseTextParts("{\\k20\\b1}x{\\K5}y{\\kf5}z{\\ko5}w")), P{});
    // Back-to-back tags keep an empty syllable, so its 5 hundredths are not lost from the running
    // times.
    EXPECT_EQ(Parts(AssDocument::ParseTextParts("{\\k5}{\\k6}a")), (P{{"", 5}, {"a", 6}}));
    auto document = AssDocument::Parse(Header + Dialogue("{\\i1}no karaoke"));
    ASSERT_EQ(document.Events.size(), 1u);
    // Unlike the plain line in the first test, a line with a tag block but no karaoke still makes
    // an event, so callers must expect empty TextParts.
    EXPECT_TRUE(document.Events[0].TextParts.empty());
}

TEST(AssDocumentTest, SectionBoundaries) {
    EXPECT_TRUE(AssDocument::Parse(Dialogue("{\\k1}a")).Events.empty());
    // An empty line closes the section, so the dialogue after it is not read.
    EXPECT_TRUE(AssDocument::Parse("[Events]\n\n" + Dialogue("{\\k1}a")).Events.empty());
    auto crlf =
        AssDocument::Parse("[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                           "Effect, Text\r\n\r\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,{\\k7}la\r\n");
    ASSERT_EQ(crlf.Events.size(), 1u); // a line holding "\r" is not empty
    // Parse splits at "\n" alone, so the carriage return stays in the last syllable.
    EXPECT_EQ(crlf.Events[0].TextParts[0].A, "la\r");
}

TEST(AssDocumentTest, MalformedInputFailsWithItsMessage) {
    // Catches the engine's own errors only; any other exception type escapes and fails the test.
    auto message = [](const std::string& text) {
        try {
            AssDocument::Parse(text);
        } catch (const Engine::Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Three fields where the Format line names ten.
    EXPECT_EQ(message(Header + "Dialogue: 0,1,2\n"), "ASS data is corrupted!");
    // Hours, minutes, seconds and hundredths are all required: this start time lacks the
    // hundredths, the next one the hours.
    EXPECT_EQ(message(Header + "Dialogue: 0,0:00:01,0:00:02.00,D,,0,0,0,,{\\k1}x\n"),
              "Given content is format invalid! expected: 0:00:09.38");
    EXPECT_EQ(message(Header + "Dialogue: 0,0:01.00,0:00:02.00,D,,0,0,0,,{\\k1}x\n"),
              "Given content is format invalid! expected: 0:00:09.38");
    // From here the wording is left open and just the failure is checked: a layer that is no
    // number, a missing Format line, and a duration too large for a 32-bit int.
    EXPECT_NE(message(Header + "Dialogue: x,0:00:01.00,0:00:02.00,D,,0,0,0,,{\\k1}x\n"), "no error");
    EXPECT_NE(message("[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,{\\k1}x\n"), "no error");
    EXPECT_NE(message(Header + Dialogue("{\\k99999999999}x")), "no error");
    // The digits after the point are taken as a whole number: 9 * 100 + 5 = 905, not 950.
    EXPECT_EQ(AssDocument::ParseElapsedTime("0:00:09.5"), 905); // hundredths as written
    EXPECT_THROW(AssDocument::ParseFromFile("/nonexistent/x.ass"), Engine::InvalidArgumentError);
}

TEST(AssDocumentTest, FilesAreReadWithoutLineEndsAndMirroredToText) {
    // The process id keeps parallel runs from sharing a folder.
    auto folder = std::filesystem::temp_directory_path() / ("ass-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto song = (folder / "song.ass").string();
    {
        // Binary mode writes "\r\n" unchanged on every platform.
        std::ofstream out(song, std::ios::binary);
        out << "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
               "Text\r\n"
               "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,{\\k7}la\r\n\r\nDialogue: "
               "0,0:00:01.00,0:00:02.00,D,,0,0,"
               "0,,{\\k7}after\r\n";
    }
    auto document = AssDocument::ParseFromFile(song);
    // Reading from a file strips the "\r", so the blank line is now truly empty and ends the
    // section before "after". The same bytes given to Parse would not stop there.
    ASSERT_EQ(document.Events.size(), 1u);
    EXPECT_EQ(document.Events[0].TextParts[0].A, "la");

    EXPECT_EQ(AssDocumentPostprocessor::GetTxtFile(song), (folder / "song.txt").string());
    // Paths in the first list get their .txt written; paths in the second have it removed.
    AssDocumentPostprocessor::OnPostprocessAllAssets({song, (folder / "x.png").string()}, {}, {}, {});
    EXPECT_TRUE(std::filesystem::exists(folder / "song.txt"));
    AssDocumentPostprocessor::OnPostprocessAllAssets({}, {song}, {}, {});
    EXPECT_FALSE(std::filesystem::exists(folder / "song.txt"));
    std::filesystem::remove_all(folder);
}
