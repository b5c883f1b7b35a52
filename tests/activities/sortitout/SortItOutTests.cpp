/*
 * Checks how a lesson entry's data turns into groups of words for the shelves, and how a shelf
 * finds room for a dropped picture, with no scene or running round. Word and Words build the
 * input, which the data tests send through the constructor, Take and Problem. The shelf tests need
 * no words: they feed centres and widths to a Shelf, which remembers each registered space. The
 * order of calls there therefore decides the expected numbers.
 */
#include "activities/ActivityDataExtensions.h"
#include "activities/sortitout/SortItOutGame.h"
#include "activities/sortitout/SortItOutPhysicals.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ClassroomActivityStarter.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "engine/core/TypeIndexNames.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities::DigitalActivities::SortItOut;
using Client::Activities::WordElement;
using Orvane::Curriculum::Data::SortItOutBackgroundType;
using Orvane::Curriculum::Data::Objects::CurriculumSortItOut;
using Orvane::Curriculum::Data::Objects::CurriculumWord;

// Sets the ID alone, which is enough here because the tests look at IDs, counts and grouping.
Engine::Ref<CurriculumWord> Word(const std::string& id) {
    auto word = Engine::New<CurriculumWord>();
    word->ID = Orvane::Curriculum::Data::DocumentID(id);
    return word;
}

// Numbers the IDs from 0 after the group's name, so Words(2, "a") gives a0 and a1 and groups with
// different names share no ID.
std::vector<WordElement> Words(int count, const std::string& group) {
    std::vector<WordElement> words;
    for (int i = 0; i < count; ++i)
        words.push_back(Client::Activities::ActivityDataExtensions::Convert(Word(group + std::to_string(i)),
                                                                            nullptr, "a test"));
    return words;
}

TEST(SortItOutLessons, TheConfigurationAsksForTheDataItsLessonEntriesMake) {
    // The classroom starts an entry only when the game's data type is the one the entry's data
    // source makes.
    auto configuration = Engine::New<SortItOutActivityConfiguration>();
    // The source is left unfilled: the row is found by the kind of object, not by its content.
    const auto* row =
        Client::Classroom::Curriculum::ActivityDataMakers::Find(*Engine::New<CurriculumSortItOut>());
    ASSERT_NE(row, nullptr);
    // The row holds its data type as a name, so the comparison is between texts, and renaming the
    // type on one side alone fails here.
    EXPECT_EQ(Engine::ShortTypeName(configuration->LessonDataType()), row->ActivityDataName);
    EXPECT_EQ(configuration->ActivityDataType(), std::type_index(typeid(SortItOutActivityData)));
}

TEST(SortItOutData, ADataSourcesGroupsBecomeTheShelvesInOrder) {
    auto source = Engine::New<CurriculumSortItOut>();
    source->ID = Orvane::Curriculum::Data::DocumentID("sort");
    source->StartWithExample = true;
    source->BackgroundType = SortItOutBackgroundType::Roads;
    // Groups of unequal size, two and one, make a swapped or merged shelf show in the counts
    // below.
    source->Shelves = {{Word("a"), Word("b")}, {Word("c")}};
    using Object = Orvane::Curriculum::Data::Objects::CurriculumObject;
    auto made = Engine::New<SortItOutActivityData>(Engine::Ref<Object>(source));
    const auto& data = *made;
    ASSERT_EQ(data.Shelves.size(), 2u);
    EXPECT_EQ(data.Shelves[0].size(), 2u);
    EXPECT_EQ(data.Shelves[1][0].Element()->ElementID().ToString(), "c");
    EXPECT_TRUE(data.StartWithExample);
    EXPECT_EQ(data.BackgroundType, SortItOutBackgroundType::Roads);
    EXPECT_EQ(data.SourceCurriculumDocumentId, "sort");
    EXPECT_EQ(data.AllWords().size(), 3u);
    // Short lists keep their groups as far as the words go.
    auto two = data.Take(2);
    // The words a and b use up the two allowed, so the second group is dropped rather than kept as
    // an empty shelf. A limit of three reaches c and keeps both.
    ASSERT_EQ(two->Shelves.size(), 1u);
    EXPECT_EQ(two->Shelves[0].size(), 2u);
    EXPECT_EQ(data.Take(3)->Shelves.size(), 2u);

    source->Shelves = {{Word("a"), nullptr}};
    EXPECT_ANY_THROW(Engine::New<SortItOutActivityData>(Engine::Ref<Object>(source))) << "a missing word";
    // A flat list of words carries no groups to make shelves from, so this constructor refuses
    // even an empty one.
    EXPECT_THROW(Engine::New<SortItOutActivityData>(std::vector<WordElement>{}),
                 Client::Entities::ActivityLauncher::NotImplementedError);
}

TEST(SortItOutData, GroupsTheShelvesCannotTakeAreRefused) {
    // One to four groups are playable. An empty group is refused only when the round starts with
    // the example, as the last two rows show with the same groups.
    const struct {
        const char* What;
        std::vector<std::vector<WordElement>> Groups;
        bool Example;
        bool Playable;
    } cases[] = {
        {"one group", {Words(3, "a")}, false, true},
        {"four groups", {Words(1, "a"), Words(1, "b"), Words(1, "c"), Words(1, "d")}, true, true},
        {"no groups", {}, false, false},
        {"five groups",
         {Words(1, "a"), Words(1, "b"), Words(1, "c"), Words(1, "d"), Words(1, "e")},
         false,
         false},
        {"an empty group with the example", {Words(2, "a"), {}}, true, false},
        {"an empty group without it", {Words(2, "a"), {}}, false, true},
    };
    // Problem answers with a text, and an empty text means the groups can be played.
    for (const auto& c : cases)
        EXPECT_EQ(SortItOutActivityData::Problem(c.Groups, c.Example).empty(), c.Playable) << c.What;
}

TEST(SortItOutShelf, APictureSettlesBesideTheOneItWasDroppedOnOrWhereItFell) {
    // A shelf from -300 to 300, pictures 100 wide.
    Shelf shelf(Shelf::XBounds{-300, 300});
    EXPECT_FLOAT_EQ(shelf.GetClosestAvailableX(0, 100), 0) << "the first drop stays";
    // Positions are centres: at 290 the picture would reach 340, so it moves back to 300 - 50 =
    // 250.
    EXPECT_FLOAT_EQ(shelf.GetClosestAvailableX(290, 100), 250) << "the whole picture stays on the shelf";
    EXPECT_FLOAT_EQ(shelf.GetClosestAvailableX(-400, 100), -250);
    // Takes -50 to 50. A drop at 20 overlaps that, and the nearest free centre on its right is 50
    // + 50 = 100.
    shelf.RegisterSpaceUsed(0, 100);
    EXPECT_FLOAT_EQ(shelf.GetClosestAvailableX(20, 100), 100)
        << "right of the picture it touches, the nearer side";
    EXPECT_FLOAT_EQ(shelf.GetClosestAvailableX(-20, 100), -100) << "left of it";
    EXPECT_FLOAT_EQ(shelf.GetClosestAvailableX(200, 100), 200) << "touching nothing";
    shelf.RegisterSpaceUsed(100, 100);
    // The two pictures now cover -50 to 150, so the free centres beside them are 200 and -100, and
    // 200 is nearer to 110.
    EXPECT_FLOAT_EQ(shelf.GetClosestAvailableX(110, 100), 200) << "past the two it lies beside";

    // Full both ways: the picture stays where it was dropped, over its neighbours.
    Shelf full(Shelf::XBounds{-100, 100});
    // These two fill -100 to 100 exactly, and a centre beside them, at 150 or -150, would leave
    // the shelf.
    full.RegisterSpaceUsed(-50, 100);
    full.RegisterSpaceUsed(50, 100);
    EXPECT_FLOAT_EQ(full.GetClosestAvailableX(10, 100), 10);
}

TEST(SortItOutShelf, SpacesCompareAndPrintByTheirFields) {
    const Shelf::SpaceInfo space(10, 4);
    EXPECT_EQ(space.Bounds, (Shelf::XBounds{8, 12}));
    EXPECT_EQ(space, Shelf::SpaceInfo(10, 4));
    EXPECT_NE(space, Shelf::SpaceInfo(10, 5));
    EXPECT_EQ(space.ToString(), "X: 10, Width: 4, Bounds: LeftPos: 8, RightPos: 12");
}

} // namespace
