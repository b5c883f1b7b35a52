/*
 * Feeds JSON texts to the song documents and checks what is read, reported, edited and written
 * back. Document, WithSong and Collection build the texts, SongsDocuments::Load files each
 * document under its own name, and the tests then work on the result or on a copy of it. The
 * collection is static, so the fixture clears it after each test. Further tests cover variable
 * substitution, the actions each kind of physical accepts and the link from a song to the sound
 * catalogue.
 */
#include "activities/songs/legacy/SongsDocument.h"

#include "audio/BankEventsRegistry.h"

#include "SoundKeys.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace Client::Activities::Songs::Legacy;

namespace {

constexpr const char* Stage = "11111111-1111-1111-1111-111111111111";
constexpr const char* Kid = "22222222-2222-2222-2222-222222222222";
constexpr const char* Chorus = "33333333-3333-3333-3333-333333333333";

/// A document with a kid, the stage and one group that seats the kid on the stage.
std::string Document(std::string_view name, std::string_view extra = "") {
    // The text mixes forms on purpose: GUIDs with braces and without hyphens, a number and a truth
    // value given as strings, and coordinates as both numbers and strings. The song names no known
    // sound event, so it loads as empty. The extra text goes in just before the closing brace and
    // so must begin with a comma.
    return std::string(R"({"name": ")") + std::string(name) +
           R"(", "directory": "Shows", "song": "Client.FMOD.Banks.Missing.bgm.Songs.bgm_Missing",
        "physicals": [
            {"id": ")" +
           Stage + R"(", "name": "Stage", "type": "stagecontroller"},
            {"id": "{)" +
           Kid + R"(}", "name": "Kid_${item0}", "type": "Generic", "asset": "Kid_${item0}"}],
        "sequence": [{"id": ")" +
           Chorus + R"(", "name": "sit", "section": "Marker_Chorus", "timeline": "2.3",
            "repeat": "TRUE", "nodes": [
                {"id": "44444444444444444444444444444444", "group_id": ")" +
           Chorus + R"(",
                 "physical_id": ")" +
           Kid + R"(",
                 "action": {"type": "setparent", "param": {"parent": ")" +
           Stage + R"(", "bone": "root"}}},
                {"id": "55555555-5555-5555-5555-555555555555", "group_id": ")" +
           Chorus + R"(",
                 "physical_id": ")" +
           Kid + R"(",
                 "action": {"type": "setposition", "param": {"x": 1, "y": "0.5", "z": -2}}}]}])" +
           std::string(extra) + "}";
}

std::string WithSong(std::string document, std::string_view song) {
    const std::string missing = "Client.FMOD.Banks.Missing.bgm.Songs.bgm_Missing";
    // The default song must still be in the document: if find misses it, replace throws
    // std::out_of_range.
    return document.replace(document.find(missing), missing.size(), song);
}

std::string Collection(std::initializer_list<std::string> documents) {
    std::string text = "{";
    int i = 0;
    for (const auto& document : documents) {
        // The keys are "key0", "key1" and so on, unlike any document name, so a lookup by name
        // shows that the key is not what files a document.
        text += (i ? ", " : "") + std::string("\"key") + std::to_string(i) + "\": " + document;
        ++i;
    }
    return text + "}";
}

class SongsDocumentTest : public ::testing::Test {
protected:
    void TearDown() override { SongsDocuments::Clear(); }
};

} // namespace

TEST_F(SongsDocumentTest, ReadsADocumentByItsOwnNameAndALaterOneOfTheSameNameWins) {
    // The text starts with a UTF-8 byte order mark, which the loader has to skip before parsing.
    SongsDocuments::Load("\xEF\xBB\xBF" + Collection({Document("OldMac"), Document("Hello"),
                                                      Document("OldMac", R"(, "variables": [])")}));
    EXPECT_EQ(SongsDocuments::DocumentNames(), (std::vector<std::string>{"Hello", "OldMac"}));
    const auto* document = SongsDocuments::GetByName("OldMac");
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->Song);
    ASSERT_EQ(document->Physicals.Nodes.size(), 2u);
    EXPECT_EQ(document->Physicals.Nodes[0].Type, PhysicalNodeType::StageController);
    EXPECT_EQ(document->Physicals.Nodes[1].Id.ToString(), Kid);
    const auto& group = document->Sequence.Groups.at(0);
    EXPECT_FLOAT_EQ(group.Timeline, 2.3f);
    EXPECT_TRUE(group.Repeat);
    // The document has no "script" entry, and that reads as an empty text rather than as no value.
    EXPECT_EQ(group.Script, std::string());
    EXPECT_EQ(group.Nodes[0].Action.Type, ActionNodeType::SetParent);
    // The parent is stored as a GUID; DisplayParam needs the document to turn it into the name
    // "Stage".
    EXPECT_EQ(group.Nodes[0].Action.DisplayParam(*document), "parent=Stage, bone=root");
    EXPECT_EQ(group.Nodes[1].Action.Type, ActionNodeType::SetPosition) << "action types ignore case";
    EXPECT_EQ(group.Nodes[1].Action.DisplayParam(*document), "x=1, y=0.5, z=-2");
    EXPECT_EQ(ActionNode::ObjectToVector3(group.Nodes[1].Action.Param), glm::vec3(1, 0.5f, -2));
    EXPECT_TRUE(group.Nodes[0].Action.ContainsReference(document->Physicals.Nodes[0]));
    // These are the built-in variables, present even when the document lists none.
    EXPECT_EQ(document->Variables.Nodes().size(), 8u);

    // What is written reads back the same.
    std::string saved = SongsDocuments::Save();
    // Clearing first makes sure the second Save can only come from the saved text.
    SongsDocuments::Clear();
    SongsDocuments::Load(saved);
    EXPECT_EQ(SongsDocuments::Save(), saved);
}

TEST_F(SongsDocumentTest, ABadFileIsReportedAndLeavesTheCollectionOrWhatWasFiledBeforeIt) {
    SongsDocuments::Load(Collection({Document("Hello")}));
    struct Case {
        const char* Name;
        std::string Text;
        const char* Message;
        std::vector<std::string> After;
    };
    std::string teleport = Document("Bad");
    // This text has one action type nobody knows; the rest stays valid.
    teleport.replace(teleport.find("setposition"), 11, "Teleport");
    std::string badGuid = Document("Bad");
    badGuid.replace(badGuid.find("55555555-5555"), 13, "55555555-zzzz");
    // After holds the names expected once the load has failed. A text that is not a JSON object is
    // refused before the old collection is dropped, so "Hello" stays. Once documents are being
    // read the old collection is gone, and those filed before the bad one remain: "OldMac" in the
    // third case, none in those after it.
    const Case cases[] = {
        {"not JSON", "{\"a\": ", "not JSON", {"Hello"}},
        {"an array", "[1, 2]", "top level", {"Hello"}},
        {"an unknown action",
         Collection({Document("OldMac"), teleport}),
         "\"Teleport\" is no action type",
         {"OldMac"}},
        {"a bad GUID", Collection({badGuid}), "no GUID", {}},
        {"a song without a point", Collection({WithSong(Document("X"), "Songs")}), "not a sound event", {}},
        {"a missing sequence",
         R"({"a": {"name": "A", "directory": "", "song": "", "physicals": []}})",
         "\"sequence\" is missing",
         {}},
    };
    for (const auto& c : cases) {
        // Each case starts again from "Hello", since an earlier one may have emptied the
        // collection.
        SongsDocuments::Load(Collection({Document("Hello")}));
        try {
            SongsDocuments::Load(c.Text);
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const Engine::InvalidOperationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << c.Name << ": " << e.what();
        }
        EXPECT_EQ(SongsDocuments::DocumentNames(), c.After) << c.Name;
    }
}

TEST_F(SongsDocumentTest, VariablesStartWithTheBuiltInsAndARedefinedOneKeepsItsPlace) {
    SongsDocuments::Load(Collection({Document("Hello", R"(, "variables": [
        {"name": "item0", "type": "bool", "default_value": "true", "locked": "False"},
        {"name": "speed", "type": "FLOAT", "default_value": "1.5", "locked": "false"},
        {"name": "mood", "type": "colour", "default_value": "", "locked": "false"}])")}));
    auto nodes = SongsDocuments::GetByName("Hello")->Variables.Nodes();
    // Eight built-ins plus "speed" and "mood" make ten; "item0" redefines a built-in and so adds
    // no entry.
    ASSERT_EQ(nodes.size(), 10u);
    EXPECT_EQ(nodes[0].Name, "item0");
    EXPECT_EQ(nodes[0].Type, VariableNodeSupportType::BOOL);
    EXPECT_EQ(nodes[4].Name, "itemIndex0");
    EXPECT_EQ(nodes[9].Type, VariableNodeSupportType::STRING) << "an unknown type is a text";
    auto table = SongsDocuments::GetByName("Hello")->Variables.CreateTable();
    // The table holds typed values: the text "true" becomes a bool and "1.5" a float. Built-ins
    // left alone start as an empty text or as 0.
    EXPECT_EQ(table.at("item0"), VariableValue(true));
    EXPECT_EQ(table.at("item1"), VariableValue(std::string()));
    EXPECT_EQ(table.at("itemIndex1"), VariableValue(0.0f));
    EXPECT_EQ(table.at("speed"), VariableValue(1.5f));
}

TEST_F(SongsDocumentTest, ReferencesAreSubstitutedUntilNoneIsLeftOrReportedWhenThatCannotBe) {
    VariableTable variables{{"item0", std::string("ben")},
                            {"n", 2.0f},
                            {"self", std::string("a${self}")},
                            {"flag", true},
                            {"none", VariableValue{}}};
    std::string text = "Kid_${item0}_${item0}";
    // The last argument asks for a capital first letter in the inserted value, so "ben" goes in as
    // "Ben"; without it the value goes in as it is.
    VariableNode::InjectVariableValue(text, variables, true);
    EXPECT_EQ(text, "Kid_Ben_Ben");
    text = "Kid_${item0}_${item0}";
    VariableNode::InjectVariableValue(text, variables, false);
    EXPECT_EQ(text, "Kid_ben_ben");
    text = "${n}-${flag}";
    VariableNode::InjectVariableValue(text, variables, false);
    EXPECT_EQ(text, "2-True");
    // The search returns the innermost reference, from the last "$" before the closing brace. In
    // the next call the brace comes before the "$", so there is no reference.
    EXPECT_EQ(VariableNode::FindEnclosedVariable("x$a$b}"), "$b}");
    EXPECT_EQ(VariableNode::FindEnclosedVariable("} $a"), std::nullopt);

    struct Case {
        const char* Text;
        const char* Message;
    };
    // In order: a "$" without braces, a name missing from the table, a value that contains its own
    // reference and so brings back a new one at each substitution, and a variable that exists but
    // holds nothing.
    const Case cases[] = {
        {"a$b", "For some reason, it failed to disclose a variable name from \"a$b\""},
        {"${missing}", "Variable missing does not exist!"},
        {"${self}", "did not settle"},
        {"${none}", "has no value"},
    };
    for (const auto& c : cases) {
        std::string t = c.Text;
        try {
            VariableNode::InjectVariableValue(t, variables, true);
            ADD_FAILURE() << c.Text;
        } catch (const Engine::InvalidOperationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

TEST_F(SongsDocumentTest, EachKindOfPhysicalTakesItsOwnActions) {
    EXPECT_FALSE(PhysicalActionMap::IsSupported(PhysicalNodeType::Camera, ActionNodeType::SetPosition));
    EXPECT_TRUE(PhysicalActionMap::IsSupported(PhysicalNodeType::Camera, ActionNodeType::SetShoot));
    EXPECT_TRUE(
        PhysicalActionMap::IsSupported(PhysicalNodeType::StageController, ActionNodeType::CloseCurtains));
    // FMODSetter is not a real physical type, as the last check shows, and it does not take Load
    // either.
    EXPECT_FALSE(PhysicalActionMap::IsSupported(PhysicalNodeType::FMODSetter, ActionNodeType::Load));
    EXPECT_TRUE(PhysicalActionMap::IsSupported(PhysicalNodeType::Student, ActionNodeType::PlayAnimation));
    EXPECT_FALSE(PhysicalActionMap::IsSupported(PhysicalNodeType::Generic, ActionNodeType::SetSing));
    EXPECT_TRUE(PhysicalActionMap::IsARealPhysicalType(PhysicalNodeType::SelectionUI));
    EXPECT_FALSE(PhysicalActionMap::IsARealPhysicalType(PhysicalNodeType::FMODSetter));

    ActionNode setBool{ActionNodeType::SetBool, ActionNode::CreateSetBoolParam("ChosenBool", true)};
    // Replaces the bool with a text, to show that both forms are displayed as "True".
    setBool.Param["value"] = "true";
    SongsDocument document;
    EXPECT_EQ(setBool.DisplayParam(document), "key=ChosenBool, value=True");
    ActionNode sing{ActionNodeType::SetSing, Json{{"sing", "$item1"}}};
    EXPECT_EQ(sing.DisplayParam(document), "sing=$item1");
    EXPECT_EQ((ActionNode{ActionNodeType::StopBand, Json()}).DisplayParam(document), "Stop the band");
    // A missing coordinate is displayed as a blank instead of failing.
    EXPECT_EQ((ActionNode{ActionNodeType::SetScale, Json{{"x", 2}}}).DisplayParam(document), "x=2, y=, z=");
}

TEST_F(SongsDocumentTest, EditingMovesNodesBetweenGroupsAndSortsBySectionTimeAndName) {
    SongsDocuments::Load(Collection({Document("Hello")}));
    // A copy is edited, because GetByName gives access to the stored document only as const.
    SongsDocument document = *SongsDocuments::GetByName("Hello");
    auto& sequence = document.Sequence;
    SequenceGroup b{*Engine::Guid::Parse("aaaaaaaa-0000-0000-0000-000000000001"), "b", "chorus", 2.3f};
    SequenceGroup intro{*Engine::Guid::Parse("aaaaaaaa-0000-0000-0000-000000000002"), "z", "intro", 1.0f};
    SequenceGroup a{*Engine::Guid::Parse("aaaaaaaa-0000-0000-0000-000000000003"), "a", "chorus", 2.3f};
    // The braces copy the first group before the assignment replaces the vector, so reading from
    // the same vector here is sound. The order is deliberately unsorted.
    sequence.Groups = {sequence.Groups[0], b, intro, a};
    sequence.Groups[0].Section = "verse";

    SequenceNode moved = sequence.Groups[0].Nodes[0];
    moved.GroupId = b.Id;
    // Upsert finds the node by its ID, takes it out of its old group and puts it into the one
    // GroupId names.
    sequence.Upsert(moved);
    EXPECT_EQ(sequence.Groups[0].Nodes.size(), 1u);
    ASSERT_EQ(sequence.Groups[1].Nodes.size(), 1u);
    EXPECT_EQ(sequence.Groups[1].Nodes[0].Id, moved.Id);

    SequenceNode lost = sequence.Groups[0].Nodes[0];
    lost.GroupId = Engine::Guid::New();
    // The old copy is removed before the target group is looked up, so a node with an unknown
    // group is lost from the sequence when this throws.
    EXPECT_THROW(sequence.Upsert(lost), Engine::InvalidOperationError);
    EXPECT_TRUE(sequence.Groups[0].Nodes.empty()) << "its old copy is gone";

    document.SortSequences();
    std::vector<std::string> order;
    for (const auto& group : sequence.Groups)
        order.push_back(group.Name);
    // The section is compared first, then the time, then the name. "a" and "b" share "chorus" and
    // 2.3, so the name decides; "z" follows in "intro" despite its earlier time of 1.0, and "sit"
    // is last in "verse".
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "z", "sit"}));

    // The moved node acts on the kid, but its parameter names the stage as parent, and that
    // reference is enough to remove it.
    sequence.RemoveAllAssociated(document.Physicals.Nodes[0]);
    EXPECT_EQ(sequence.GetNode(moved.Id), nullptr) << "it named the stage as its parent";

    SequenceGroup scripted;
    scripted.Repeat = true;
    scripted.Script = std::nullopt;
    // No script value at all gives the "[S]" mark, while an empty script gives none.
    EXPECT_EQ(scripted.Remarks(), "[S] [R] ");
    scripted.Script = "";
    EXPECT_EQ(scripted.Remarks(), "[R] ");
    document.Directory.clear();
    EXPECT_EQ(document.Validate(), "Please select Director!");
}

TEST_F(SongsDocumentTest, ASongNamesItsMarkersAndParametersInTheSoundCatalogue) {
    // The catalogue and the bank events are registered before the load, so that the song's path
    // can be resolved to an event.
    Client::FMOD::RegisterSoundCatalogue();
    Client::FMOD::Generated::BankEvents::RegisterBankEvents();
    SongsDocuments::Load(
        Collection({WithSong(Document("Hello"), "Client.FMOD.Banks.HelloSong.bgm.Songs.BGM_HELLOSONG")}));
    const auto* document = SongsDocuments::GetByName("Hello");
    ASSERT_TRUE(document->Song);
    // The path was given as "BGM_HELLOSONG"; the match ignores case, and the event reports its own
    // spelling.
    EXPECT_EQ(document->Song->ToString(), "bgm_HelloSong");
    EXPECT_EQ(SongsDocument::FMODMarkerFormatter(*document->Song),
              "Client.FMOD.Generated.BankEvents.FMODBanks+HelloSong_Bank+bgm_HelloSong+Markers");
    auto markers = document->Markers();
    EXPECT_NE(std::find(markers.begin(), markers.end(), "Marker_2__Interaction"), markers.end());
    EXPECT_FALSE(document->FMODParameters().empty());
}
