/*
 * Checks a collection that keeps items of several declared types in one sequence, each wrapped in
 * a container that remembers its type. An item can be read untyped through std::any or by casting
 * its container to IContainerOf<T>, and it is removed by passing that container's address.
 */
#include "framework/general/FilteredCollection.h"

#include <gtest/gtest.h>

using namespace Orvane::Tech::General::Containerisation;

namespace {
struct Word {
    std::string Text;
};
struct Phonic {
    std::string Sound;
};
struct Structure {};
using ProgressionItems = FilteredCollection<Word, Phonic, Structure>;
} // namespace

TEST(FilteredCollectionTest, KeepsOneOrderAndEachItemsDeclaredType) {
    ProgressionItems items;
    items.Add(Word{"cat"});
    items.Add(Phonic{"sh"});
    items.Add(Word{"dog"});
    ASSERT_EQ(items.Count(), 3u);
    EXPECT_EQ(std::any_cast<Phonic>(items.Get(1)).Sound, "sh");
    // The cast works as the type test: container 1 holds a Phonic, so the cast to
    // IContainerOf<Word> gives null.
    EXPECT_NE(dynamic_cast<IContainerOf<Phonic>*>(items.Containers[1].get()), nullptr);
    EXPECT_EQ(dynamic_cast<IContainerOf<Word>*>(items.Containers[1].get()), nullptr);

    std::vector<std::string> words;
    for (const auto& container : items)
        if (auto* word = dynamic_cast<IContainerOf<Word>*>(container.get()))
            words.push_back(word->TypedContent().Text);
    EXPECT_EQ(words, (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(items.GetContents().size(), 3u);
    EXPECT_THROW(items.Get(3), Engine::InvalidArgumentError);

    Container<Word> stranger(Word{"x"});
    // stranger was never added, so Remove returns false and takes nothing out.
    EXPECT_FALSE(items.Remove(&stranger));
    EXPECT_EQ(items.Count(), 3u);
    EXPECT_TRUE(items.Remove(items.Containers[0].get()));
    // The later items move up, so the Phonic goes from index 1 to 0.
    EXPECT_EQ(std::any_cast<Phonic>(items[0]).Sound, "sh");

    EXPECT_TRUE(ProgressionItems().GetContents().empty());
}

TEST(FilteredCollectionTest, UntypedWritesAcceptOnlyTheContainersType) {
    Container<int> number(4);
    number.SetContent(std::any(7));
    EXPECT_EQ(number.TypedContent(), 7);
    // An empty std::any sets the content back to the type's default, 0 for int, while a value of
    // another type throws.
    number.SetContent(std::any());
    EXPECT_EQ(number.TypedContent(), 0);
    EXPECT_THROW(number.SetContent(std::any(std::string("seven"))), Engine::InvalidArgumentError);
}
