/*
 * Builds hello shows from hand-made chunks and checks the lists, street names, rounds and answers
 * that come out of them. The song's lists live in the global Data, where stars, names and answers
 * are looked up, so LoadLists runs before each test and TearDown clears them again. Chunk writes
 * the parameters a show is made from, and the fixture provides the activity that a show is built
 * on.
 */
#include "activities/songs/SongsActivity.h"
#include "activities/songs/SongsGame.h"
#include "activities/songs/legacy/HelloShow.h"
#include "activities/songs/legacy/HelloShowPhysicals.h"
#include "activities/songs/legacy/SongsData.h"

#include "SongsStoreFile.h"

#include "SoundKeys.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/GameConfiguration.h"
#include "world/data/ActorNames.h"

#include "framework/scene/Screen.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Client::Activities::Songs;
using namespace Client::Activities::Songs::Legacy;
using Client::Activities::Songs::Testing::StoreFile;
using Names = std::vector<std::string>;

namespace {

// The order matters: expected street lists follow it, and answers are picked by place, so that
// place 6 is Tom.
const Names AllNames = {"Ben", "Sam", "May", "Ann", "Kim", "Tom"};

/// The hello song's lists, as a store without chunks holds them.
void LoadLists() {
    StoreFile file;
    file.Out.Int32(0);
    file.Out.Int32(1);
    file.Song("Hello",
              {{"Name", AllNames}, {"Age", {"Four", "Five", "Six"}}, {"Description", {"Apple", "Ball"}}});
    Data::Load(file.Bytes());
}

// An empty parameter name means the parameter is not set. Item lists may be shorter than the
// chunk's arrays.
LegacySongSerializableChunk Chunk(std::string param1, Names items1, std::string param2, Names items2,
                                  std::string param3 = "", Names items3 = {}) {
    LegacySongSerializableChunk chunk;
    chunk.Song = "Hello";
    chunk.Param1 = std::move(param1);
    chunk.Param2 = std::move(param2);
    chunk.Param3 = std::move(param3);
    // Stops at whichever of the two ends first: slots without an item keep their default, and
    // surplus items are dropped.
    auto fill = [](auto& into, const Names& items) {
        for (size_t i = 0; i < into.size() && i < items.size(); ++i)
            into[i] = items[i];
    };
    fill(chunk.Item1, items1);
    fill(chunk.Item2, items2);
    fill(chunk.Item3, items3);
    return chunk;
}

class HelloShowTest : public testing::Test {
protected:
    // The order follows what each step needs: configuration and data make the sequence, and the
    // sequence makes the activity. The blueprint is given the sequence as a bare pointer, so the
    // fixture holds the reference that keeps it alive.
    void SetUp() override {
        LoadLists();
        Tech::Vexel::ScreenManager::Initialize();
        Client::Activities::ActivityManager::Initialize();
        Client::FMOD::RegisterSoundCatalogue();
        auto configuration = Engine::New<Client::Activities::GameConfiguration<SongsGame>>();
        _data = Engine::New<Client::Activities::SongActivityData>(Engine::Guid::New());
        _sequence = Engine::New<Client::Activities::ActivitySequence>(configuration, _data);
        _game = Engine::New<SongsActivity>(
            Client::Activities::ActivityBlueprint(_data, _sequence.Get(), nullptr, nullptr));
    }
    // Deletes the activity before the sequence it was built with, skipping what is deleted
    // already. Pending objects are freed last, once both deletions have been asked for.
    void TearDown() override {
        if (!_game->IsDeleted())
            _game->Delete();
        if (!_sequence->IsDeleted())
            _sequence->Delete();
        Data::Clear();
        Engine::Object::FreePending();
    }

    Engine::Ref<Client::Activities::SongActivityData> _data;
    Engine::Ref<Client::Activities::ActivitySequence> _sequence;
    Engine::Ref<SongsActivity> _game;
};

} // namespace

/// A "*" takes a value its list does not hold yet, and a list is made for each parameter that is
/// set, also a third after an empty second.
TEST_F(HelloShowTest, EachParameterHasItsListAndAStarNeverRepeatsAnEarlierEntry) {
    // Stars are filled at random, so a repeated value might not show in a single attempt.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The five stars after Ben must use up the other five names. In the Age list only Four
        // stands before the stars, so they take Five and Six in either order, although both come
        // again later as fixed entries. The empty second parameter makes no list, which puts Age
        // at index 1.
        auto content =
            HelloShowContent::CreateContentList(Chunk("Name", {"Ben", "*", "*", "*", "*", "*"}, "", {}, "Age",
                                                      {"Four", "*", "*", "Four", "Five", "Six"}));
        ASSERT_EQ(content.size(), 2u);
        EXPECT_EQ(content[0].front(), "Ben");
        EXPECT_EQ(std::set<std::string>(content[0].begin(), content[0].end()).size(), 6u)
            << "attempt " << attempt;
        EXPECT_NE(content[1][1], content[1][2]);
        for (int i : {1, 2})
            EXPECT_TRUE(content[1][size_t(i)] == "Five" || content[1][size_t(i)] == "Six")
                << content[1][size_t(i)];
    }
}

TEST_F(HelloShowTest, TheStreetTakesTheChosenNamesFirstThenTheSongsOthersOnce) {
    // Chosen names keep the order in which they first appear, and the rest follow in the song's
    // order. Kim, Kim, Tom, Kim, Tom, Kim gives Kim and Tom, then Ben, Sam, May and Ann.
    struct Case {
        LegacySongSerializableChunk Chunk;
        Names Want;
    } cases[] = {
        {Chunk("Name", {"Kim", "Kim", "Tom", "Kim", "Tom", "Kim"}, "", {}),
         {"Kim", "Tom", "Ben", "Sam", "May", "Ann"}},
        {Chunk("Age", {"Four", "Five", "Six", "Four", "Five", "Six"}, "Name",
               {"Tom", "Ann", "Tom", "Ann", "Tom", "Ann"}),
         {"Tom", "Ann", "Ben", "Sam", "May", "Kim"}},
        // Names chosen by neither of the first two parameters: the song's whole list.
        {Chunk("Age", {"Four", "Five", "Six", "Four", "Five", "Six"}, "", {}, "Name",
               {"Tom", "Tom", "Tom", "Tom", "Tom", "Tom"}),
         AllNames},
    };
    for (const auto& c : cases) {
        auto content = HelloShowContent::CreateContentList(c.Chunk);
        EXPECT_EQ(HelloShow::AdjustActorNamesList(c.Chunk, content), c.Want)
            << c.Chunk.Param1 << "/" << c.Chunk.Param2;
    }
}

/// A name in the third parameter after an empty second is read from the names' own list.
TEST_F(HelloShowTest, AKidIsNamedFromTheNameListWhereverItStands) {
    auto show = Engine::New<HelloShow>(*_game, Chunk("Description",
                                                     {"Apple", "Ball", "Apple", "Ball", "Apple", "Ball"}, "",
                                                     {}, "Name", {"Ben", "Sam", "May", "Ann", "Kim", "Tom"}));
    ASSERT_EQ(show->ContentList().size(), 2u);
    // Kids are counted from 0, so 2 is May, the third name. The six kids end at index 5, and
    // asking for 6 must throw instead of reading past the list.
    EXPECT_EQ(show->GetKidName(2), Client::Stories::ActorNames::May);
    EXPECT_EQ(show->Street()->Kids().size(), 6u);
    try {
        show->GetKidName(6);
        ADD_FAILURE() << "a seventh kid";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "No name parameter!");
    }
}

/// With four picks the show sings four rounds; the fifth question ends it.
TEST_F(HelloShowTest, FourPicksGiveFourRoundsAndTheLastHasNoBreak) {
    auto show = Engine::New<HelloShow>(*_game, Chunk("Name", AllNames, "", {}));
    show->ChosenIndexList = {3, 0, 5, 1};
    std::vector<int> sung;
    for (int round = 0; round < 4; ++round) {
        // Each successful call moves on to the next pick and raises RoundCount, which therefore
        // starts at 1. IsLastRound holds only during the fourth round, before the refused fifth
        // call.
        ASSERT_TRUE(show->NextRound());
        sung.push_back(show->CurrentChosenIndex);
        EXPECT_EQ(show->RoundCount, round + 1);
        EXPECT_EQ(show->IsLastRound(), round == 3);
    }
    EXPECT_EQ(sung, (std::vector<int>{3, 0, 5, 1}));
    EXPECT_FALSE(show->NextRound());
}

/// A chosen item the song's list lacks is left out of the kid's answers instead of reading
/// before the list; the name goes first whatever its place.
TEST_F(HelloShowTest, TheKidsAnswersTakeTheSongsItemsAndSkipWhatTheListLacks) {
    auto container = Engine::SceneObject::Create("MainKidContainer");
    auto kid = Engine::New<MainKid>();
    kid->Prepare(*container, nullptr);
    // Places in the list count from 1 here: Age 2 is Five and Name 6 is Tom. Age has three values,
    // so 0 lies before its list and 4 after it, and both calls add nothing.
    kid->AddAnswer("Hello", "Age", 2);
    kid->AddAnswer("Hello", "Name", 6);
    kid->AddAnswer("Hello", "Age", 0);
    kid->AddAnswer("Hello", "Age", 4);
    using Answer = std::pair<std::string, std::string>;
    EXPECT_EQ(kid->Answers(), (std::vector<Answer>{{"Name", "Tom"}, {"Age", "Five"}}));
    // The two Age calls that were skipped leave the current parameter as it was.
    EXPECT_EQ(kid->CurrentParamType(), HelloShowConst::ParameterType::Name);
    // Each street has a kid of its own: another knows none of these answers.
    EXPECT_TRUE(Engine::New<MainKid>()->Answers().empty());
    kid->Cleanup();
    EXPECT_TRUE(kid->Answers().empty());
}
