/*
 * Covers the translated texts and tags that curriculum documents carry: fallback lookups,
 * ordering, removal of redundant translations, and tag normalisation. Most tests work on the
 * containers directly; one reads a lesson through the loader to see how a bad language key is
 * handled.
 */
#include "TestSupport.h"
#include "curriculum/CurriculumDocuments.h"

#include <gtest/gtest.h>

using namespace Orvane::Curriculum::Data;
using namespace Orvane::Curriculum::Data::Translatables;
using namespace CurriculumTests;

TEST(Translatables, LookupsFallBackToTheFallbackKey) {
    Translatable<std::string> hello("Hello");
    EXPECT_EQ(*hello.GetValue(Language::Thai), "Hello");
    // GetValue may answer from the fallback entry, but HasValue looks at the key's own entry
    // alone.
    EXPECT_FALSE(hello.HasValue(Language::Thai));
    TeachingTranslatable<std::string> onlyUs;
    EXPECT_FALSE(onlyUs.GetValue(TeachingCulture::EnglishUs));
    onlyUs.SetValue(TeachingCulture::EnglishUs, "color");
    EXPECT_EQ(*onlyUs.GetValue(TeachingCulture::EnglishUs), "color");
    // Fallback runs one way: a text stored for EnglishUs does not answer for EnglishUk.
    EXPECT_FALSE(onlyUs.GetValue(TeachingCulture::EnglishUk));
    Translatable<std::string> three;
    three.SetValue(Language::Thai, "t");
    three.SetValue(Language::English, "e");
    three.SetValue(Language::Chinese, "c");
    std::vector<Language> order;
    for (const auto& [key, value] : three.Pairs())
        order.push_back(key);
    // Pairs come out in key order, not in the order they were set.
    EXPECT_EQ(order, (std::vector<Language>{Language::Chinese, Language::English, Language::Thai}));
    three.Clear();
    EXPECT_FALSE(three.GetValue(Language::English));
}

TEST(Translatables, CleanDuplicatesKeepsOnlyWhatDiffersFromTheFallback) {
    Translatable<std::string> words("cat");
    words.SetValue(Language::Thai, "cat");
    words.SetValue(Language::Japanese, "neko");
    CleanDuplicates(words);
    EXPECT_TRUE(words.HasValue(Language::English));
    EXPECT_TRUE(words.HasValue(Language::Japanese));
    // Thai repeated the English "cat" and is dropped; a lookup for Thai would still give "cat"
    // through the fallback.
    EXPECT_FALSE(words.HasValue(Language::Thai));
}

TEST(Translatables, AnUnknownKeyLosesOnlyTheTable) {
    Stores stores;
    // The error is printed to standard output, so capturing has to start before the read.
    testing::internal::CaptureStdout();
    auto lesson = CurriculumDocumentLoader::DeserializeDocument<Documents::LessonDocument>(
        R"({"DisplayName": {"English": "Hi", "Klingon": "x"}, "Materials": {"English": "paper"}})");
    std::string out = testing::internal::GetCapturedStdout();
    // One unknown key discards the whole table, including its valid English entry, while the
    // neighbouring Materials table survives.
    EXPECT_FALSE(lesson->DisplayName);
    EXPECT_EQ(*lesson->Materials->GetValue(Language::English), "paper");
    EXPECT_NE(out.find("Klingon"), std::string::npos);
    Translatable<std::string> fallback("Hello");
    auto written = Engine::New<Documents::IconDocument>();
    EXPECT_NE(CurriculumDocumentLoader::SerializeDocument(*written).find("\"Tags\": []"), std::string::npos);
}

TEST(TagCollections, AddingNormalisesAndSetCollectionDoesNot) {
    TagCollection tags({" Animals ", "", "   ", "ANIMALS"});
    // Blank entries are dropped and the rest trimmed and lowercased, but duplicates stay.
    EXPECT_EQ(tags.Items(), (std::vector<std::string>{"animals", "animals"}));
    EXPECT_TRUE(tags.Contains("Animals"));
    tags.Remove("Animals");
    EXPECT_EQ(tags.Count(), 2u);
    tags.SetCollection({" A "});
    EXPECT_EQ(tags.Items()[0], " A ");
    EXPECT_EQ(TagCollection({"a", "b"}).ToString(), "a, b");
}
