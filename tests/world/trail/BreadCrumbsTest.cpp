#include "world/trail/BreadCrumbs.h"

#include "engine/sound/AudioClip.h"

#include <gtest/gtest.h>

using Client::BreadCrumbs;
using CrumbType = BreadCrumbs::CrumbType;

namespace {

std::vector<BreadCrumbs::CrumbRef> Crumbs(int count) {
    std::vector<BreadCrumbs::CrumbRef> crumbs;
    for (int i = 0; i < count; ++i)
        crumbs.push_back(std::make_shared<BreadCrumbs::Crumb>());
    return crumbs;
}

BreadCrumbs::TrailWord Cat() { return {"cat", "word-cat", {{"c", "k"}, {"a", "a"}, {"t", "t"}}}; }

/// The marks of a freshly laid trail, by position: "" for a dot, "*" for the picture, else the letter.
std::map<int, std::string> Marks(const std::vector<BreadCrumbs::CrumbRef>& crumbs) {
    std::map<int, std::string> marks;
    for (size_t i = 0; i < crumbs.size(); ++i)
        if (crumbs[i]->Type == CrumbType::Icon)
            marks[static_cast<int>(i)] = "*";
        else if (crumbs[i]->Type == CrumbType::Phoneme)
            marks[static_cast<int>(i)] = crumbs[i]->Text;
    return marks;
}

} // namespace

TEST(BreadCrumbWords, AWordIsSpelledInWholeGroupsEndingWithItsFirstLetterNearestTheChild) {
    struct Case {
        int crumbs;
        std::map<int, std::string> marks;
    };
    // Laid from the target toward the child: picture, last letter ... first letter, every five.
    for (const auto& c :
         {Case{20, {{0, "*"}, {5, "t"}, {10, "a"}, {15, "c"}}}, Case{19, {}},
          Case{43, {{3, "*"}, {8, "t"}, {13, "a"}, {18, "c"}, {23, "*"}, {28, "t"}, {33, "a"}, {38, "c"}}}}) {
        auto crumbs = Crumbs(c.crumbs);
        int32_t next = 2;
        BreadCrumbs::MarkWord(crumbs, Cat(), {nullptr, nullptr, nullptr}, nullptr, next);
        EXPECT_EQ(Marks(crumbs), c.marks) << c.crumbs << " crumbs";
        for (const auto& crumb : crumbs)
            if (crumb->Type != CrumbType::Undefined) {
                EXPECT_GT(crumb->Color.r + crumb->Color.g + crumb->Color.b, 0.5f);
                EXPECT_EQ(crumb->Color.a, 1.0f);
            }
    }
}

TEST(BreadCrumbWords, AJoinedTrailGoesOnFromTheNextLetterButStartsWithThePicture) {
    auto crumbs = Crumbs(20);
    int32_t next = 0; // the first letter is due: after it the word starts again with its picture
    BreadCrumbs::MarkWord(crumbs, Cat(), {nullptr, nullptr, nullptr}, nullptr, next);
    EXPECT_EQ(Marks(crumbs), (std::map<int, std::string>{{0, "*"}, {5, "c"}, {10, "*"}, {15, "t"}}));
    EXPECT_EQ(next, 1);
}

TEST(BreadCrumbTrail, CrumbsStandEverySpacingFromTheGoalBackAndStopShortOfTheChild) {
    // A path from the child at the origin round a corner to the goal.
    std::vector<glm::vec3> corners{{0, 0, 0}, {2, 0, 0}, {2, 0, 1.25f}};
    auto points = BreadCrumbs::PointsAlong(corners, corners.front(), true);
    std::vector<glm::vec3> expected{
        {2, 0, 0.75f}, {2, 0, 0.25f}, {1.75f, 0, 0}, {1.25f, 0, 0}, {0.75f, 0, 0}};
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(glm::distance(points[i], expected[i]), 0, 1e-4f) << i;
    // Without the stop, the crumbs go on to the start.
    EXPECT_EQ(BreadCrumbs::PointsAlong(corners, corners.front(), false).size(), 6u);
}

TEST(BreadCrumbTarget, LaunchersAreLedToWithoutRepeatingTheLastSevenOrTheLastOne) {
    BreadCrumbs::ResetTargets();
    BreadCrumbs::ChooseLauncherTarget({{1, 0, 1}});
    BreadCrumbs::ChooseLauncherTarget({{1, 0, 1}});
    EXPECT_EQ(BreadCrumbs::RecentTargetedPositions().back(), glm::vec3(1, 0, 1));
    EXPECT_TRUE(BreadCrumbs::TargetedActivityLauncherActive());

    BreadCrumbs::ResetTargets();
    std::vector<glm::vec3> launchers;
    for (int i = 0; i < 9; ++i)
        launchers.emplace_back(static_cast<float>(i), 0, 0);
    std::vector<glm::vec3> chosen;
    for (int round = 0; round < 60; ++round) {
        BreadCrumbs::ChooseLauncherTarget(launchers);
        chosen.push_back(BreadCrumbs::RecentTargetedPositions().back());
    }
    // None of the last seven chosen comes again while others remain, so never twice in a row.
    for (size_t i = 1; i < chosen.size(); ++i)
        for (size_t back = 1; back <= 7 && back <= i; ++back)
            EXPECT_NE(chosen[i], chosen[i - back]) << "round " << i << " repeats " << back << " back";

    BreadCrumbs::ChooseLauncherTarget({});
    EXPECT_FALSE(BreadCrumbs::TargetedActivityLauncherActive());
    BreadCrumbs::ResetTargets();
}
