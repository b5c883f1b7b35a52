/*
 * Tests the value types of the learning core: the points that make up mastery, the element that
 * ties an item to a category, and the group that averages mastery over elements of one category.
 * Three points count as mastered, and the percentage is points over three, held between 0 and 1.
 * Group tests build on this, so an element with 3 points adds 1.0 to the average and one with 0
 * adds nothing. The last test runs a model against the store that discards its results.
 */
#include "LearningFixtures.h"

#include "learning/LearningElementGroup.h"

#include <gtest/gtest.h>

using namespace LearningTests;

TEST(Mastery, PointsGiveMasteryAndAPercentageClampedToOne) {
    struct Case {
        int32_t points;
        bool mastered;
        float percentage;
    };
    // Negative points give 0 and not a negative share, and 7 points give 1 and not 7/3.
    for (auto [points, mastered, percentage] :
         {Case{-2, false, 0.0f}, Case{0, false, 0.0f}, Case{1, false, 1 / 3.0f}, Case{2, false, 2 / 3.0f},
          Case{3, true, 1.0f}, Case{7, true, 1.0f}}) {
        Mastery mastery(points);
        EXPECT_EQ(mastery.IsMastered(), mastered) << points;
        EXPECT_FLOAT_EQ(mastery.GetMasteryPercentage(), percentage) << points;
    }
}

TEST(Mastery, OnlySuccessAddsAPoint) {
    Mastery mastery(2);
    // A wrong answer costs nothing: the points stay at 2.
    mastery.RegisterResult(false);
    EXPECT_EQ(mastery.Points, 2);
    mastery.RegisterResult(true);
    EXPECT_TRUE(mastery.IsMastered());
    mastery.RegisterPositiveResult();
    // Points go on counting beyond the threshold, while the percentage stays at 1.
    EXPECT_EQ(mastery.Points, 4);
    EXPECT_FLOAT_EQ(mastery.GetMasteryPercentage(), 1.0f);
    EXPECT_LT(Mastery(1).CompareTo(Mastery(2)), 0);
    EXPECT_EQ(Mastery(2).CompareTo(Mastery(2)), 0);
}

TEST(LearningElement, EqualityIsIdentityAndCategoryAndTheKeyUsesTheCategoryNumber) {
    auto apple = Word("w-apple");
    auto first = New<LearningElement<CurriculumWord>>(apple, Read, 0);
    // This element differs from the first in points and in being untyped, yet the two are equal.
    // Points change as results arrive, so they take no part in equality.
    auto second = Element(apple, Read, 5);
    auto listen = Element(apple, Listen, 0);
    EXPECT_TRUE(first->Equals(second.Get()));
    EXPECT_FALSE(first->Equals(listen.Get()));
    EXPECT_FALSE(first->Equals(nullptr));
    EXPECT_EQ(first->Key(), "w-apple:0");
    EXPECT_EQ(listen->Key(), "w-apple:1");
    EXPECT_EQ(first->ElementID(), Orvane::Curriculum::Data::DocumentID("w-apple"));
    // The Word fixture uses the id as the name as well, so both parts of "w-apple(w-apple)" read
    // the same. The class name in angle brackets appears for typed elements only.
    EXPECT_EQ(first->ToString(),
              "LearningElement<CurriculumWord>: w-apple(w-apple) | Category: ReadUnderstandWord | Points 0");
    EXPECT_EQ(listen->ToString(),
              "LearningElement: w-apple(w-apple) | Category: ListenUnderstandWord | Points 0");
}

TEST(LearningElement, TypedElementsCountOverTheirTargetsBasesAndUntypedOnlyAsProgressionElements) {
    auto pair = New<Objects::CurriculumQuestionWithFocusWord>();
    pair->Question = Sentence("s-q", {});
    pair->Answer = Sentence("s-a", {});
    // A typed element is accepted wherever a base of its target class is asked for, but not for an
    // unrelated class.
    LearningElementRef typed = New<LearningElement<Objects::CurriculumQuestionWithFocusWord>>(pair, Read, 0);
    EXPECT_TRUE(ILearningElementOf<Objects::CurriculumQuestionAnswerPair>(typed));
    EXPECT_TRUE(ILearningElementOf<Objects::IProgressionElement>(typed));
    EXPECT_FALSE(ILearningElementOf<CurriculumWord>(typed));
    auto untyped = Element(Word("w-pear"));
    EXPECT_TRUE(ILearningElementOf<Objects::IProgressionElement>(untyped));
    // The target really is a word, but an untyped element does not say so. The check goes by the
    // element's type, not by the item it holds.
    EXPECT_FALSE(ILearningElementOf<CurriculumWord>(untyped));
    // The pair is passed as a plain progression element, so the mismatch with CurriculumWord is
    // found at run time by the constructor.
    EXPECT_THROW(New<LearningElement<CurriculumWord>>(ProgressionElementRef(pair), Read, 0),
                 Engine::InvalidArgumentError);
}

TEST(LearningElementGroup, AveragesMasteryAndRefusesAnotherCategory) {
    LearningElementGroup group(Read);
    // An empty group averages 0, with no division by its size.
    EXPECT_FLOAT_EQ(group.AverageMastery, 0.0f);
    group.Add(Element(Word("a"), Read, 3));
    group.Add(Element(Word("b"), Read, 0));
    EXPECT_FLOAT_EQ(group.AverageMastery, 0.5f);

    auto wrong = Element(Word("c"), Listen, 3);
    try {
        group.Add(wrong);
        FAIL() << "an element of another category was taken";
    } catch (const Engine::Error& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "Incorrect learning element assigned to group, category expected: ReadUnderstandWord received " +
                wrong->ToString());
    }
    // The refused element was not kept: the two accepted ones remain.
    EXPECT_EQ(group.LearningElements().size(), 2u);
    EXPECT_EQ(
        group.ToString().rfind("LearningElementGroup[Category = ReadUnderstandWord, AverageMastery = 0.5, "
                               "LearningElements = LearningElement: a(a)",
                               0),
        0u);
}

TEST(LearningElementGroup, ABatchIsAveragedAtItsEndAndARefusalMidBatchLeavesTheAverageRight) {
    LearningElementGroup group(Read);
    std::vector<LearningElementRef> batch{Element(Word("a"), Read, 3), Element(Word("b"), Read, 0),
                                          Element(Word("c"), Read, 3)};
    group.Add(batch);
    // The shares 1, 0 and 1 give two thirds.
    EXPECT_FLOAT_EQ(group.AverageMastery, 2 / 3.0f);

    LearningElementGroup other(Read);
    std::vector<LearningElementRef> broken{Element(Word("a"), Read, 3), Element(Word("x"), Listen, 0)};
    EXPECT_THROW(other.Add(broken), Engine::Error);
    // The element accepted before the refusal stays in the group, and the average covers it: one
    // mastered element gives 1.0.
    EXPECT_FLOAT_EQ(other.AverageMastery, 1.0f);
    // Single adds after the refused batch still update the average.
    other.Add(Element(Word("b"), Read, 0));
    EXPECT_FLOAT_EQ(other.AverageMastery, 0.5f);
}

TEST(DummyStore, KeepsNothing) {
    auto store = New<Results::DummyAdaptiveLearningDataStore>();
    EXPECT_TRUE(store->GetAll().empty());
    EXPECT_FALSE(store->Get("w-apple", Read));
    auto model = New<ListModel>(std::vector<ProgressionElementRef>{Word("w-apple")}, store);
    // Registering a result works as with a real store, but nothing can be read back afterwards.
    model->GetResultRegistrar()->RegisterResult(model->LearningElements->Get("w-apple", Read), true);
    EXPECT_TRUE(store->GetAll().empty());
}
