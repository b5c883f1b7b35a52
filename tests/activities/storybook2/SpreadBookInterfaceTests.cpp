#include "activities/storybook2/Storybook2Book.h"
#include "activities/storybook2/Storybook2Overview.h"
#include "activities/storybook2/Storybook2UI.h"
#include "curriculum/objects/ProgressionObjects.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::Storybook2::Storybook2Overview;
using Client::Activities::Storybook2::Storybook2UI;

// A screen counts as wide from 16:9 up, rounded to the hundredth as the ratio is shown.
TEST(SpreadBookInterface, AScreenIsWideFromSixteenByNine) {
    struct Case {
        float Aspect;
        bool Wide;
    };
    for (const auto& c :
         {Case{16.0f / 9.0f, true}, Case{1.775f, true}, Case{1.774f, false}, Case{16.0f / 10.0f, false},
          Case{4.0f / 3.0f, false}, Case{19.5f / 9.0f, true}, Case{1152.0f / 784.0f, false}})
        EXPECT_EQ(Storybook2UI::IsWideScreen(c.Aspect), c.Wide) << c.Aspect;
}

// The overview scrolls the row of the chosen thumbnail to its share of the rows, the first at
// the top; with less than one full row there is nothing to scroll and it stays at the top.
TEST(SpreadBookInterface, TheOverviewScrollsToTheChosenRowAndNumbersItsThumbnails) {
    EXPECT_FLOAT_EQ(Storybook2Overview::ScrollPosition(7, 3, 10), 1.0f - 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(Storybook2Overview::ScrollPosition(0, 3, 10), 1.0f);
    EXPECT_FLOAT_EQ(Storybook2Overview::ScrollPosition(9, 3, 10), 0.0f);
    EXPECT_FLOAT_EQ(Storybook2Overview::ScrollPosition(1, 3, 2), 1.0f);
    EXPECT_FLOAT_EQ(Storybook2Overview::ScrollPosition(1, 0, 2), 1.0f);
    EXPECT_EQ(Storybook2Overview::PageNumberText(0), "01");
    EXPECT_EQ(Storybook2Overview::PageNumberText(9), "10");
    EXPECT_EQ(Storybook2Overview::PageNumberText(99), "100");
}

} // namespace

namespace {

namespace Objects = Orvane::Curriculum::Data::Objects;

Engine::Ref<Objects::ProgressionLevelData>
Level(std::vector<Engine::Ref<Objects::CurriculumStorybook2>> books) {
    auto level = Engine::New<Objects::ProgressionLevelData>();
    level->Storybook2Books = std::move(books);
    return level;
}

// The parents' library lists the world's books course by course and level by level, from the
// first world progression of what is loaded; a book two levels list comes twice.
TEST(SpreadBookLibrary, AllBooksComeFromTheFirstWorldProgressionInCourseAndLevelOrder) {
    using Client::Activities::Storybook2::Storybook2Book;
    std::vector<Engine::Ref<Objects::CurriculumStorybook2>> book;
    for (int i = 0; i < 4; ++i)
        book.push_back(Engine::New<Objects::CurriculumStorybook2>());
    auto first = Engine::New<Objects::ProgressionCourseData>();
    first->ProgressionLevels = {Level({book[0], book[1]}), Level({}), Level({book[1]})};
    auto second = Engine::New<Objects::ProgressionCourseData>();
    second->ProgressionLevels = {Level({book[2]})};
    auto world = Engine::New<Objects::WorldProgressionData>();
    world->Initialize({first, second});
    auto third = Engine::New<Objects::ProgressionCourseData>();
    third->ProgressionLevels = {Level({book[3]})};
    auto other = Engine::New<Objects::WorldProgressionData>();
    other->Initialize({third});

    using Documents = std::vector<Engine::Ref<Orvane::Curriculum::Data::ICurriculumDocument>>;
    EXPECT_EQ(Storybook2Book::GetAllBooks(Documents{book[3], world, other}),
              (std::vector<Engine::Ref<Objects::CurriculumStorybook2>>{book[0], book[1], book[1], book[2]}));
    EXPECT_EQ(Storybook2Book::GetAllBooks(Documents{other, world}),
              (std::vector<Engine::Ref<Objects::CurriculumStorybook2>>{book[3]}));
    EXPECT_TRUE(Storybook2Book::GetAllBooks(Documents{book[0]}).empty());
    EXPECT_TRUE(Storybook2Book::GetAllBooks({}).empty());
}

} // namespace
