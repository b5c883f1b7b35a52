/*
 * Checks filters whose answers arrive through futures, some at once and some frames later.
 * PointsFilter delays its answer by a chosen number of frames, and StepFrames moves the waiting
 * routines on between the checks.
 */
#include "LearningFixtures.h"

#include "learning/LoadedFilter.h"

#include <gtest/gtest.h>

using namespace LearningTests;

namespace {
/// Passes elements with points; answers after `frames` frames, or at once for 0.
class PointsFilter : public LoadedFilter {
public:
    explicit PointsFilter(int frames) : _frames(frames) {}
    std::string ToString() const override { return "Points(" + std::to_string(_frames) + ")"; }

protected:
    Tech::Flow::Routine InternalIsValid(Ref<Tech::Flow::Future<bool>> future,
                                        LearningElementRef element) override {
        // Each yield gives up one frame. With 0 frames the loop is skipped and the future is set
        // without any StepAll, which the immediate cases rely on.
        for (int i = 0; i < _frames; ++i)
            co_yield nullptr;
        future->Set(element->Mastery().Points > 0);
    }

private:
    int _frames;
};

void StepFrames(int count) {
    for (int i = 0; i < count; ++i)
        Tech::Flow::Transient::StepAll();
}
} // namespace

TEST(LoadedFilter, ImmediateAnswersKeepInputOrderAndLaterOnesFollowAsTheyArrive) {
    std::vector<LearningElementRef> elements{Element(Word("a"), Read, 1), Element(Word("b"), Read, 0),
                                             Element(Word("c"), Read, 2)};
    auto now = New<PointsFilter>(0)->Filter(elements);
    ASSERT_TRUE(now->Available());
    EXPECT_EQ(Keys(now->Value()), (std::vector<std::string>{"a:0", "c:0"}));

    auto later = New<PointsFilter>(2)->Filter(elements);
    EXPECT_FALSE(later->Available());
    // Four steps leave room beyond the two frames each answer takes. Only the count is checked
    // afterwards, since late answers are added as they arrive.
    StepFrames(4);
    ASSERT_TRUE(later->Available());
    EXPECT_EQ(later->Value().size(), 2u);
}

TEST(LoadedFilter, ACombinedFilterWaitsForEveryAnswerAndPassesOnlyWhenAllPass) {
    auto slow = New<PointsFilter>(3);
    auto combined = New<CombinedLoadedFilter>(std::vector<Ref<LoadedFilter>>{New<PointsFilter>(0), slow});
    auto pass = combined->IsValid(Element(Word("a"), Read, 1));
    auto fail = combined->IsValid(Element(Word("b"), Read, 0));
    // The Points(0) part needs no frame, but the other part needs three, so the combined answer is
    // still open.
    EXPECT_FALSE(pass->Available());
    StepFrames(6);
    ASSERT_TRUE(pass->Available() && fail->Available());
    EXPECT_TRUE(pass->Value());
    EXPECT_FALSE(fail->Value());
    // With no parts there is nothing to wait for and nothing to fail, so the answer is an
    // immediate true.
    EXPECT_TRUE(
        New<CombinedLoadedFilter>(std::vector<Ref<LoadedFilter>>{})->IsValid(Element(Word("c")))->Value());
    EXPECT_EQ(combined->ToString(), "CombinedLoadedFilter(Points(0), Points(3))");
}
