/*
 * Builds a legacy show from a small JSON document and checks two things: a node that names an
 * absent id, or asks a physical for an action it does not support, throws during construction, and
 * the board's selection event fills the show's variables. Each test first loads a document into
 * the shared SongsDocuments store and only then calls Build, which makes the show from the
 * fixture's activity and chunk. The chunk's Song, "Farm", is also the document's top key.
 */
#include "activities/songs/SongsActivity.h"
#include "activities/songs/SongsGame.h"
#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/legacy/SongsDocument.h"
#include "activities/songs/legacy/SongsSequence.h"

#include "SoundKeys.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/GameConfiguration.h"

#include "framework/scene/Screen.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace Client::Activities::Songs;
using namespace Client::Activities::Songs::Legacy;

namespace {

// Board and Music are the ids of the document's two physicals and Chosen that of its group, so a
// node built from them resolves.
constexpr const char* Board = "11111111-1111-1111-1111-111111111111";
constexpr const char* Music = "22222222-2222-2222-2222-222222222222";
constexpr const char* Chosen = "33333333-3333-3333-3333-333333333333";

/// A farm show with its picture board, the music and one group; `node` is the group's node.
std::string Farm(const std::string& node) {
    // The raw string is closed and reopened around each id, and the node goes in unquoted, so it
    // has to be a complete JSON object.
    return std::string(R"({"Farm": {"name": "Farm", "directory": "Farm",
        "song": "Client.FMOD.Banks.OldMacdonald.bgm.Songs.bgm_OldMacdonald",
        "physicals": [{"id": ")") +
           Board + R"(", "name": "Board", "type": "SelectionUI"},
                      {"id": ")" +
           Music + R"(", "name": "Music", "type": "FMODSetter"}],
        "sequence": [{"id": ")" +
           Chosen + R"(", "name": "go on", "section": "Marker_2__Interaction",
                      "timeline": 1.3, "nodes": [)" +
           node + R"(]}]}})";
}

// The node's own id is fixed, which is enough while a document holds one node.
std::string Node(const char* group, const char* physical, const char* action) {
    return std::string(R"({"id": "44444444-4444-4444-4444-444444444444", "group_id": ")") + group +
           R"(", "physical_id": ")" + physical + R"(", "action": {"type": ")" + action +
           R"(", "param": {"key": "ChosenBool", "value": true}}})";
}

/// A songs run that is never loaded, for the shows to be built in.
class SongsSequenceTest : public testing::Test {
protected:
    void SetUp() override {
        Tech::Vexel::ScreenManager::Initialize();
        Client::Activities::ActivityManager::Initialize();
        Client::FMOD::RegisterSoundCatalogue();
        auto configuration = Engine::New<Client::Activities::GameConfiguration<SongsGame>>();
        _data = Engine::New<Client::Activities::SongActivityData>(Engine::Guid::New());
        _sequence = Engine::New<Client::Activities::ActivitySequence>(configuration, _data);
        _game = Engine::New<SongsActivity>(
            Client::Activities::ActivityBlueprint(_data, _sequence.Get(), nullptr, nullptr));
        // Positions in Item1 are the indexes that ChosenItems uses: 0 is Cow, 2 is Duck, 5 is Dog.
        _chunk.Song = "Farm";
        _chunk.Param1 = "Animal Type";
        _chunk.Item1 = {"Cow", "Pig", "Duck", "Sheep", "Horse", "Dog"};
    }
    void TearDown() override {
        if (!_game->IsDeleted())
            _game->Delete();
        if (!_sequence->IsDeleted())
            _sequence->Delete();
        // The store outlives a single test, so it is emptied here to keep one test's document from
        // the next.
        SongsDocuments::Clear();
        Engine::Object::FreePending();
    }
    Engine::Ref<SongsSequence> Build() { return Engine::New<SongsSequence>(*_game, _chunk); }

    Engine::Ref<Client::Activities::SongActivityData> _data;
    Engine::Ref<Client::Activities::ActivitySequence> _sequence;
    Engine::Ref<SongsActivity> _game;
    LegacySongSerializableChunk _chunk;
};

} // namespace

/// Every node is checked as the show is built, so a document the show cannot carry never starts.
TEST_F(SongsSequenceTest, ANodeTheDocumentCannotCarryFailsTheShowAsItIsBuilt) {
    const std::string unknown = "99999999-9999-9999-9999-999999999999";
    struct Case {
        std::string Node, Message;
    } cases[] = {
        {Node(Chosen, unknown.c_str(), "SetBool"), "physical  of Id=" + unknown + " does not exist!"},
        {Node(Chosen, Board, "SetBool"),
         "physical=Boardof type=SelectionUI is using unsupported action=SetBool"},
        {Node(unknown.c_str(), Music, "SetBool"), "group of Id=" + unknown + " does not exist!"},
    };
    // The song's key is the same in every pass, so each Load has to replace the document before
    // it.
    for (const auto& c : cases) {
        SongsDocuments::Load(Farm(c.Node));
        try {
            Build();
            ADD_FAILURE() << "built with " << c.Node;
        } catch (const Engine::InvalidOperationError& e) {
            // The whole text is compared, spacing included.
            EXPECT_EQ(e.what(), c.Message);
        }
    }
    // Each case above differs from this node in one argument, so building this one shows that the
    // changed argument caused the failure.
    SongsDocuments::Load(Farm(Node(Chosen, Music, "SetBool")));
    EXPECT_NO_THROW(Build());
}

/// The choice on the board becomes the show's variables, slot by slot, for the scripts and the
/// sung items to read.
TEST_F(SongsSequenceTest, TheBoardsChoiceSetsTheItemsAndTheirPlacesSlotBySlot) {
    SongsDocuments::Load(Farm(Node(Chosen, Music, "SetBool")));
    auto show = Build();
    auto* board = dynamic_cast<SelectionUIExtended*>(show->GetPhysical("Board"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Items.size(), 6u) << "each of the chunk's animals has its picture";
    // One index for each slot; Cow is picked twice, to show that a repeat keeps its own slot.
    board->ChosenItems = {2, 0, 5, 0};
    // No frame is stepped before the variables are read, so the show has to set them within this
    // call.
    board->OnSelected.Raise();
    const auto& variables = show->Variables();
    // Slot 2 holds index 5, so item2 is Dog and itemIndex2 is 5, compared as text through
    // ValueText.
    const std::pair<std::string, std::string> want[] = {
        {"item0", "Duck"}, {"itemIndex0", "2"}, {"item1", "Cow"}, {"itemIndex1", "0"},
        {"item2", "Dog"},  {"itemIndex2", "5"}, {"item3", "Cow"}, {"itemIndex3", "0"}};
    for (const auto& [name, value] : want)
        EXPECT_EQ(ValueText(variables.at(name)), value) << name;
    EXPECT_EQ(show->ContentSelectedIndexes(), (std::vector<int>{2, 0, 5, 0}));
}
