/*
 * Checks how links between curriculum documents are read, resolved, written and compared, and how
 * the store behind them registers documents. JSON goes through the static loader into fresh
 * stores, and links then find their targets there by identity. The loader keeps the stores it was
 * last given, so a test that reads sets up its own first. The equality and store tests skip the
 * loader and build links and documents directly.
 */
#include "TestSupport.h"
#include "curriculum/CurriculumDocuments.h"

#include <gtest/gtest.h>

using namespace Orvane::Curriculum::Data;
using namespace Orvane::Curriculum::Data::Documents;
using namespace CurriculumTests;

TEST(Links, TheLinkTextCarriesAWeightAnIdentityAndAComment) {
    Stores stores;
    auto documents = stores.Read(R"([
        {"$type": "ActivityGroup, Orvane", "Activities": ["#1.5#abc //Some name", "def", "#0#ghi"], "ID": "g"},
        {"$type": "Level, Orvane", "Lessons": ["abc //x", " abc ", " abc //x"], "ID": "l"}])");
    auto group = Engine::Cast<ActivityGroupDocument>(documents[0]);
    ASSERT_EQ(group->Activities->size(), 3u);
    EXPECT_EQ((*group->Activities)[0]->ID().ToString(), "abc");
    EXPECT_FLOAT_EQ((*group->Activities)[0]->Weight, 1.5f);
    // A link with no weight reads as 0, the same as one that states #0#.
    EXPECT_FLOAT_EQ((*group->Activities)[1]->Weight, 0.0f);
    auto level = Engine::Cast<LevelDocument>(documents[1]);
    EXPECT_EQ((*level->Lessons)[0]->ID().ToString(), "abc");
    // Without a comment the text is kept with its spaces; once a // comment is cut off, the rest
    // is trimmed, so " abc //x" gives "abc".
    EXPECT_EQ((*level->Lessons)[1]->ID().ToString(), " abc ");
    EXPECT_EQ((*level->Lessons)[2]->ID().ToString(), "abc");

    // Created after the read, so it collects just what writing reports.
    ErrorLines log;
    std::string json = CurriculumDocumentLoader::SerializeDocument(*group);
    // The closing quote right after abc shows that the comment from the input is not carried over.
    EXPECT_NE(json.find("\"#1.5#abc\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"#0#ghi\""), std::string::npos) << json;
    // Unknown identities get no comment, and each says so once.
    EXPECT_EQ(log.Lines.size(), 3u);
    EXPECT_EQ(log.Lines[0], "documents [LinkCollection] document id not known: abc");
}

TEST(Links, ALinkToAKnownDocumentIsWrittenWithItsName) {
    Stores stores;
    auto documents = stores.Read(R"([{"$type": "Lesson, Orvane", "ID": "abc", "Name": "First lesson"},
        {"$type": "Level, Orvane", "Lessons": ["abc"], "ID": "l"}])");
    auto level = Engine::Cast<LevelDocument>(documents[1]);
    EXPECT_TRUE((*level->Lessons)[0]->IsValid());
    EXPECT_EQ((*level->Lessons)[0]->Get(), documents[0]);
    EXPECT_NE(CurriculumDocumentLoader::SerializeDocument(*level).find("\"abc //First lesson\""),
              std::string::npos);
}

TEST(Links, ReadingWithoutStoresLeavesLinksUnbound) {
    CurriculumDocumentLoader::Initialize(nullptr, nullptr, true);
    auto level = CurriculumDocumentLoader::DeserializeDocument<LevelDocument>(R"({"Lessons": ["abc"]})");
    auto link = (*level->Lessons)[0];
    EXPECT_FALSE(link->IsValid());
    EXPECT_EQ(link->ToString(), "abc");
    EXPECT_FALSE(link->Get());
}

TEST(Links, EqualityIgnoresWeightsAndStoresButTypedLinksOnlyEqualTheirOwnKind) {
    auto store = Engine::New<DocumentLinkCollection>("s");
    auto plain = Engine::New<DocumentLink>(DocumentID("x"));
    auto typed = Engine::New<DocumentLinkT<LessonDocument>>(DocumentID("x"), store);
    auto weighted = Engine::New<WeightedDocumentLink<LessonDocument>>(DocumentID("x"), 2.0f);
    EXPECT_TRUE(typed->EqualsObject(weighted.Get()));
    // Equality is not symmetric: the typed link rejects the plain one, while the plain link
    // accepts the typed one with the same identity.
    EXPECT_FALSE(typed->EqualsObject(plain.Get()));
    EXPECT_TRUE(plain->EqualsObject(typed.Get()));
    EXPECT_TRUE(LinksEqual(nullptr, nullptr));
    EXPECT_FALSE(LinksEqual(plain.Get(), nullptr));
    auto empty1 = Engine::New<DocumentLink>(), empty2 = Engine::New<DocumentLink>();
    EXPECT_NE(empty1->Hash(), empty2->Hash());
}

TEST(LinkStore, RegistrationReplacesInPlaceAndAnswersByType) {
    auto store = Engine::New<DocumentLinkCollection>("documents");
    auto first = Engine::New<LessonDocument>();
    first->ID = "a";
    first->Tags = Engine::New<TagCollection>(std::vector<std::string>{"One"});
    auto other = Engine::New<LevelDocument>();
    other->ID = "b";
    auto second = Engine::New<LessonDocument>();
    second->ID = "a";
    int replaced = 0;
    // Despite its name, the event stays silent for the two new identities and is raised when "a"
    // is registered again.
    store->DocumentRegistered.Add([&](const Engine::Ref<ICurriculumDocument>&) { ++replaced; });
    store->Register(first);
    store->Register(other);
    EXPECT_EQ(replaced, 0);
    store->Register(second);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(store->Count(), 2u);
    EXPECT_EQ(store->Documents()[0], Engine::Ref<ICurriculumDocument>(second));
    // The tag came from the lesson now replaced, in lower case. The store's tags outlive both
    // replacement and removal, so the last count is still 1.
    EXPECT_EQ(store->Tags()->ToString(), "one");
    Engine::Ref<LevelDocument> asLevel;
    // True means the identity is known; the reference stays empty because "a" is a lesson, so
    // callers must test both.
    EXPECT_TRUE(store->TryGet(DocumentID("a"), asLevel));
    EXPECT_FALSE(asLevel);
    EXPECT_FALSE(store->Contains(DocumentID()));
    EXPECT_FALSE(store->Contains(DocumentID("")));
    store->Remove(*second);
    EXPECT_THROW(store->Remove(*second), Engine::Error);
    EXPECT_EQ(store->Tags()->Count(), 1u);
}
