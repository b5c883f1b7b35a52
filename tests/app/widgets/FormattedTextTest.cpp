/*
 * Checks the steps that turn a marked-up dialogue line into typed text with highlighted words:
 * cutting and searching words, finding a picture and a recording for a word, placing boxes and
 * bubbles over laid-out characters, and timing the typing. Apart from the lookup in the real
 * content, which mounts the test assets first, the tests use plain strings, numbers and a layout
 * built by hand. Words and characters are counted from 0, and -1 stands for no place.
 */
#include "app/widgets/FormattedText.h"
#include "app/widgets/DialogueTyping.h"
#include "app/widgets/FormattedTextGeometry.h"
#include "assets/Screens.h"
#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"

#include "framework/assets/Asset.h"

#include <gtest/gtest.h>

namespace NameRules {
// The order is part of the tests, because the first matching name wins: Apple stands before Apples
// and Big2 before Big. Sorting the list would change the expected names.
enum class NamedPictures { Apple, Apples, Big2, Big, ChocolateIceCream, IceCreams, Icecream, Dog };
// The lookup reads the names from this description, so a new enumerator has to be added here as
// well.
BOOST_DESCRIBE_ENUM(NamedPictures, Apple, Apples, Big2, Big, ChocolateIceCream, IceCreams, Icecream, Dog)
} // namespace NameRules

namespace {

using namespace Client::UIs::FormattedText;
using NameRules::NamedPictures;
using M = FormattedTextMarkup;
using Words = std::vector<std::string>;

TEST(FormattedTextMarkupTest, WordsAreSplitAndTrimmedOfRepeatedEndPunctuation) {
    // A run of one and the same mark is taken off the end: dogs!! loses both, while yes?! loses
    // the ! and keeps the ?. The lone ! ends up empty and is dropped, as is the gap of two spaces.
    EXPECT_EQ(M::SplitWords("I  like dogs!! ! yes?! ok"), (Words{"I", "like", "dogs", "yes?", "ok"}));
    EXPECT_EQ(M::SplitWords(""), Words{});
    EXPECT_EQ(M::TrimEndPunctuation("Cat."), "Cat");
    // Tags and the image marker go, but the spaces around them stay: 1 + 2 + 2 leave five before
    // the final mark.
    EXPECT_EQ(M::StripMarkup("Hi <b>Sam Lee</b> and the <b>cat</b> <#00000000>  [X]</color>  !"),
              "Hi Sam Lee and the cat     !");
}

TEST(FormattedTextMarkupTest, APhraseIsFoundAfterAFalseStartAndNotAcrossABreak) {
    struct Case {
        Words Line;
        const char* Phrase;
        int Expected;
    };
    // A word that breaks a run may itself begin the next one: in "ice ice cream" the second ice
    // ends the first try and starts the match at 1. Case and end punctuation do not count, so
    // "Cat." answers to cat.
    const Case cases[] = {
        {{"I", "like", "ice", "and", "ice", "cream"}, "ice cream", 4}, // the run starts again
        {{"a", "Cat."}, "cat", 1},
        {{"ice", "ice", "cream"}, "ice cream", 1},
        {{"ice", "and", "cream"}, "ice cream", -1},
        {{"the", "dog", "the", "dog"}, "dog", 1}, // the first occurrence
        {{"a", "big", "red", "ball"}, "big red ball", 1},
        {{"nothing", "here"}, "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M::FindPhrase(c.Line, c.Phrase), c.Expected) << c.Phrase;
}

TEST(FormattedTextMarkupTest, ColourTagsOfSixOrEightDigitsAreTrimmedAndOtherTagsStay) {
    // Unlike StripMarkup, this leaves the image marker and the bold tag where they are.
    EXPECT_EQ(M::TrimColourTags("a <#00000000>  [X]</color> <#ff0000>b</color> </b>"), "a   [X] b </b>");
    EXPECT_EQ(M::TrimColourTags("<#12>x"), "<#12>x") << "too short to be a colour tag";
    // A bracket at the very end has nothing behind it to look at and must come through unchanged.
    EXPECT_EQ(M::TrimColourTags("end <"), "end <");
}

TEST(TargetWordNamesTest, NamesAreTriedInDeclarationOrderWithPluralsAndDigits) {
    EXPECT_TRUE(TargetWordNames::DoesImageMatchWord("Icecream", "ice cream"));
    // The plural is formed from the picture's name and not from the word: Apple answers to apples,
    // but IceCreams does not answer to ice cream.
    EXPECT_FALSE(TargetWordNames::DoesImageMatchWord("IceCreams", "ice cream"));
    // The whole name has to match; ending in the word is not enough.
    EXPECT_FALSE(TargetWordNames::DoesImageMatchWord("ChocolateIceCream", "ice cream"));
    const auto& names = Engine::EnumType::Of<NamedPictures>();
    auto name = [&](const char* word) {
        auto key = TargetWordNames::FindIn(&names, word);
        return key ? key->ToString() : std::string("none");
    };
    EXPECT_EQ(name("ice cream"), "Icecream");
    // Apples would match as well, but Apple is declared first.
    EXPECT_EQ(name("apples"), "Apple") << "the plural of apple is apples";
    EXPECT_EQ(name("big"), "Big2") << "big2 splits into big and 2";
    EXPECT_EQ(name("zebra"), "none");
    // Without an enumeration there is nothing to search, and the result is empty.
    EXPECT_FALSE(TargetWordNames::FindIn(nullptr, "apple"));
}

TEST(TargetWordNamesTest, TheContentsPicturesAndRecordingsAreFoundByTheWord) {
    // The enumerations and the mapping table as start-up installs them.
    Client::Testing::MountTestAssets();
    Client::Testing::InstallAssetMappings();
    auto picture = [](const char* word) {
        auto key = TargetWordNames::FindPictureForTargetWord(word);
        return key && key->Type() ? key->Type()->FullName() + "." + key->ToString() : std::string("none");
    };
    EXPECT_EQ(picture("three"), "Client.Assets.Activities.Common.Content.Pictures.Three");
    EXPECT_EQ(picture("rainbows"), "Client.Assets.Common.Pictures.Rainbow");
    EXPECT_EQ(picture("Stella"), "Client.Assets.Screens.Common_.QuestLog.ActorNames.Stella")
        << "then the characters' portraits";
    EXPECT_EQ(picture("xylophone"), "none");
    // Every enumeration that is searched must also be registered under its own full name, as the
    // same object.
    for (const auto* type : TargetWordNames::PictureEnums())
        EXPECT_EQ(Engine::EnumRegistry::Find(type->FullName()), type) << type->FullName();

    FormattedWordData rainbow("rainbow");
    // Both must be there before they are dereferenced below, so this is an assertion that ends the
    // test.
    ASSERT_TRUE(rainbow.Picture && rainbow.Audio);
    EXPECT_TRUE(rainbow.Picture->Is<Client::Assets::Common::Pictures>());
    EXPECT_TRUE(rainbow.Audio->Is<Client::Assets::Stories::Narrator>());
    FormattedWordData seven("seven");
    ASSERT_TRUE(seven.Audio);
    EXPECT_TRUE(seven.Audio->Is<Client::Assets::Activities::VoiceOver::Narrator>());
    // Each one is a file of the baked content.
    ASSERT_TRUE(seven.Picture);
    // Finding a key is not enough: it must also map to at least one path, and the first path must
    // exist in the store.
    for (const auto& key : {*rainbow.Picture, *rainbow.Audio, *seven.Audio, *seven.Picture}) {
        const auto* paths = Tech::Vexel::Assets::Asset::MappingPaths(key);
        ASSERT_TRUE(paths && !paths->empty()) << key.ToString();
        EXPECT_TRUE(Engine::AssetStore::Exists(paths->front())) << paths->front();
    }
}

TEST(WorldRectTest, CentreAndSizeComeFromTheCorners) {
    // The corners are given as top left, top right, bottom left and bottom right. The depth of
    // 0.05 does not come from them, since all four lie at z = 0.
    WorldRect rect({0, 1, 0}, {2, 1, 0}, {0, 0, 0}, {2, 0, 0});
    EXPECT_EQ(rect.Centre, glm::vec3(1, 0.5f, 0));
    EXPECT_EQ(rect.Size, glm::vec3(2, 1, 0.05f));
}

/// A laid-out line of single-character-wide words: word i spans characters [3i, 3i + 1].
Engine::Text::TextInfo Line(int words, int wordsPerLine) {
    Engine::Text::TextInfo info;
    for (int w = 0; w < words; ++w) {
        for (int c = 0; c < 3; ++c) {
            Engine::Text::CharacterInfo ch;
            // A word takes three columns of ten units, the third being the space after it. With
            // three words a line, word 4 starts at column 3, so its left edge is at 30.
            int column = (w % wordsPerLine) * 3 + c;
            ch.Left = column * 10.0f;
            ch.Right = ch.Left + 10;
            // Whole-number division gives the line, and each line lies 40 below the one before.
            float base = -(w / wordsPerLine) * 40.0f;
            ch.Ascender = base + 20;
            ch.Descender = base - 5;
            info.Characters.push_back(ch);
        }
        info.Words.push_back({w * 3, w * 3 + 1, 2});
    }
    for (int first = 0; first < words; first += wordsPerLine) {
        // The last line may be shorter, so its end is limited by the number of words.
        int last = std::min(first + wordsPerLine, words) - 1;
        info.Lines.push_back({first * 3, last * 3 + 2, (last - first + 1) * 3});
    }
    return info;
}

TEST(FormattedTextGeometryTest, APhraseOnOneLineGetsOneBoxAndABrokenOneTwo) {
    // Words 0 to 2 are on the first line and 3 to 5 on the second.
    auto info = Line(6, 3);
    auto one = FormattedTextGeometry::CreateBoundingBoxes(info, 0, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].TopLeft.x, 0);
    // Word 1 ends at character 4. Character 5 after it spans 50 to 60, and 15 more gives 75.
    EXPECT_FLOAT_EQ(one[0].TopRight.x, 50 + 10 + 15) << "to the character after the end word, plus 15";
    EXPECT_FLOAT_EQ(one[0].TopLeft.y, 20 + 80);
    EXPECT_FLOAT_EQ(one[0].BottomLeft.y, -5 + 15);
    auto two = FormattedTextGeometry::CreateBoundingBoxes(info, 2, 3);
    // Word 2 closes the first line and word 3 opens the second, so the phrase is split there. Word
    // 3 starts at character 9, and character 8 before it has its left edge at 80.
    ASSERT_EQ(two.size(), 2u);
    // From the character before the end word (the last of the line above), widened to the left.
    EXPECT_FLOAT_EQ(two[1].TopLeft.x, 80 - FormattedTextGeometry::LeftPadding);
    EXPECT_EQ(FormattedTextGeometry::LineOfWord(info, 4), 1);
}

TEST(FormattedTextGeometryTest, PlacesBeyondTheLaidOutWordsAndMissingBubblesAreSkipped) {
    using E = FormattedTextGeometry::Entry;
    // "the cat [X] sat" : the pictured cat at word 1; then a phrase whose bubble was never made.
    auto plan = FormattedTextGeometry::Plan(
        {E{1, 1, true, true, true}, E{2, 1, true, true, false}, E{9, 2, false, true, false}}, 5);
    // An entry that cannot be placed keeps its slot, so the plan lines up with the entries by
    // index.
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].BoxStart, 1);
    EXPECT_EQ(plan[0].BoxEnd, 2) << "the box reaches over the image marker";
    EXPECT_EQ(plan[0].BubbleWord, 2);
    EXPECT_EQ(plan[1].BubbleWord, -1) << "no bubble was made, so none is placed";
    // The entry was given word 2 but lands on 3, because the image marker of the first entry takes
    // up a word of its own.
    EXPECT_EQ(plan[1].BoxStart, 3);
    EXPECT_EQ(plan[2].BoxStart, -1) << "past the laid-out words";
}

TEST(FormattedTextGeometryTest, BubblesAreRevealedWhereTheirMarkedWordsAreTyped) {
    auto has = [](const std::string& word) { return word == "cat" || word == "red hat"; };
    auto reveals = FormattedTextGeometry::RevealPositions(
        "A <b>cat!</b> <#00000000>  [X]</color>  in a <b>red hat</b> [X]", "A cat! in a red hat", has);
    ASSERT_EQ(reveals.size(), 2u);
    // "cat!" covers characters 2 to 5 of the typed text, so 6 is the place just behind it. The
    // word is looked up without its exclamation mark.
    EXPECT_EQ(reveals[0], (std::pair<int, std::string>{1 + 2 + 3, "cat"}));
    EXPECT_EQ(reveals[1].second, "red hat");
    EXPECT_TRUE(FormattedTextGeometry::RevealPositions("no marks", "no marks", has).empty());
}

} // namespace

namespace {

using Client::UIs::DialogueTyping;
using S = DialogueTyping::Sound;

TEST(DialogueTypingTest, HiIsTypedWithTheTypingSoundThenTheEndOfSentenceSound) {
    std::string typing = DialogueTyping::TypingString("Hi.");
    ASSERT_EQ(typing, "Hi.");
    // The delay of one step is passed into the next, which lets a space keep the pause that came
    // before it.
    int delay = 0;
    std::vector<std::pair<S, int>> steps;
    for (size_t i = 0; i < typing.size(); ++i) {
        auto step = DialogueTyping::StepAt(typing, i, delay);
        delay = step.DelayMs;
        steps.emplace_back(step.Sound, step.DelayMs);
    }
    EXPECT_EQ(steps, (std::vector<std::pair<S, int>>{{S::Typing, 50}, {S::Typing, 50}, {S::TypingEnd, 100}}));
    // In a row of full stops just the last one brings the long pause; the earlier ones are typed
    // like letters.
    std::string dots = "...";
    EXPECT_EQ(DialogueTyping::StepAt(dots, 0, 0).Sound, S::Typing);
    EXPECT_EQ(DialogueTyping::StepAt(dots, 1, 0).Sound, S::Typing);
    EXPECT_EQ(DialogueTyping::StepAt(dots, 2, 0).DelayMs, 100);
    EXPECT_EQ(DialogueTyping::StepAt(" a", 0, 0).DelayMs, 0) << "a leading space waits nothing";
    EXPECT_EQ(DialogueTyping::StepAt("a! b", 2, 100).DelayMs, 100) << "a space keeps the pause";
}

TEST(DialogueTypingTest, TheTypingStringHidesMarkersAndColourButKeepsTargetMarks) {
    // The colour tags vanish, but the three characters of the marker become spaces: 1 + 2 + 3 + 2
    // = 8.
    EXPECT_EQ(DialogueTyping::TypingString("a <b>cat</b> <#00000000>  [X]</color>  ."),
              std::string("a <b>cat</b>") + std::string(8, ' ') + ".");
}

TEST(DialogueTypingTest, AVoiceSetsThePaceOnlyWhenItLastsSomeTime) {
    // One of three seconds has passed, so a third of the 30 characters is shown.
    EXPECT_EQ(DialogueTyping::VoicedCharacters(1.0f, 3.0f, 30), 10) << "ten characters a second";
    // Past the end of the voice the count stays at the full 30.
    EXPECT_EQ(DialogueTyping::VoicedCharacters(5.0f, 3.0f, 30), 30);
    EXPECT_TRUE(DialogueTyping::TypesWithVoice(true, 3.0f, 30));
    EXPECT_FALSE(DialogueTyping::TypesWithVoice(true, 0.0f, 30))
        << "a voice of no length is typed as unvoiced";
    // A line without characters has no pace to set, even with a voice that lasts.
    EXPECT_FALSE(DialogueTyping::TypesWithVoice(true, 2.0f, 0));
    EXPECT_FALSE(DialogueTyping::TypesWithVoice(false, 2.0f, 30));
}

} // namespace
