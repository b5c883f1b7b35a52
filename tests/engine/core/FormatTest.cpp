/*
 * Checks text formatting, plural choice, enum names and the insertion-ordered map, mostly by
 * comparing results with literal values. Bad input is expected to throw InvalidArgumentError
 * throughout. The plural test swaps a rule that is set by a global call, so it has to take it away
 * again before it ends.
 */
#include "engine/core/Format.h"
#include "engine/core/Enum.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/PluralRule.h"

#include <gtest/gtest.h>

namespace Client::Assets {
// The values have gaps, so a lookup that mistook a value for a position would show; 9 is left
// without a name for the test below.
enum class Fruit { Apple = 1, Banana = 2, Cherry = 5 };
BOOST_DESCRIBE_ENUM(Fruit, Apple, Banana, Cherry)
} // namespace Client::Assets

using namespace Engine;

TEST(Format, PlaceholdersLikeTheStoredTexts) {
    // The Actual texts are formatted while the table is being built, so a throw there ends the
    // test before any row is compared.
    struct Case {
        std::string Expected, Actual;
    } cases[] = {
        {"#Scope#[Scope] loaded 3", Format("#{0}#[{0}] loaded {1}", "Scope", 3)},
        {"{0} 1", Format("{{0}} {0}", 1)},
        {"True False", Format("{0} {1}", true, false)},
        {"16.666666", Format("{0}", 16.666666f)},
        {"3.14", Format("{0:F2}", 3.14159)},
        {"007", Format("{0:D3}", 7)},
        {"1,234,567.0", Format("{0:N1}", 1234567.0)},
        {"   ab|cd  ", Format("{0,5}|{1,-4}", "ab", "cd")},
        {"FF", Format("{0:X}", 255)},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.Actual, c.Expected);
    EXPECT_THROW(Format("{1}", 1), InvalidArgumentError);
    EXPECT_THROW(Format("{x}", 1), InvalidArgumentError);
}

TEST(Format, PluralChoices) {
    const char* minutes = "{0} {0:one=minute|other=minutes}";
    EXPECT_EQ(Format(minutes, 1), "1 minute");
    EXPECT_EQ(Format(minutes, 0), "0 minutes");
    EXPECT_EQ(Format(minutes, 15), "15 minutes");
    // A category the text does not list takes its "other" form.
    SetPluralRule([](double n) { return n == 2 ? std::string("two") : std::string("few"); });
    // The rule gives "two" for 2, which is listed. For 7 it gives "few", which is not, so "many"
    // is taken.
    EXPECT_EQ(Format("{0:two=pair|other=many}", 2), "pair");
    EXPECT_EQ(Format("{0:two=pair|other=many}", 7), "many");
    // Takes the test's rule away so that it does not reach later checks. An argument that is not a
    // number then uses the "other" form.
    SetPluralRule(nullptr);
    EXPECT_EQ(Format("{0:one=a|other=b}", "text"), "b");
    // 3 is not "one" and there is no "other" to fall back on; the next text has a choice without a
    // category name.
    EXPECT_THROW(Format("{0:one=minute}", 3), InvalidArgumentError);
    EXPECT_THROW(Format("{0:one=minute|minutes}", 3), InvalidArgumentError);
}

TEST(Enum, RegistryAndBoxedKeys) {
    using Client::Assets::Fruit;
    EnumKey key = Fruit::Cherry;
    EXPECT_EQ(key.ToString(), "Cherry");
    EXPECT_EQ(key.TypeQualified(), "Fruit.Cherry");
    EXPECT_EQ(key.Type()->FullName(), "Client.Assets.Fruit");
    EXPECT_EQ(EnumRegistry::Find("Client.Assets.Fruit"), key.Type());
    // Both ways of writing the namespace must lead to the same type entry.
    EXPECT_EQ(EnumRegistry::Find("Client::Assets::Fruit"), key.Type());
    EXPECT_EQ(ParseEnum<Fruit>("banana", true), Fruit::Banana);
    EXPECT_THROW(ParseEnum<Fruit>("Kiwi"), InvalidArgumentError);
    // A value without an enumerator is written as its number.
    EXPECT_EQ(EnumName(static_cast<Fruit>(9)), "9");
    EXPECT_EQ(key.As<Fruit>(), Fruit::Cherry);
    EXPECT_EQ(EnumKey(Fruit::Apple), EnumKey(Fruit::Apple));
    EXPECT_NE(EnumKey(Fruit::Apple), EnumKey(Fruit::Banana));
}

TEST(OrderedMap, KeepsInsertionOrder) {
    OrderedMap<std::string, int> map;
    map["zebra"] = 1;
    map["apple"] = 2;
    map.Set("mango", 3);
    // Setting an existing key changes the value but keeps its place, so "zebra" stays first.
    // Erasing "apple" leaves the order of the others alone.
    map.Set("zebra", 4);
    map.Erase("apple");
    std::vector<std::string> keys;
    for (auto& [k, v] : map)
        keys.push_back(k + "=" + std::to_string(v));
    EXPECT_EQ(keys, (std::vector<std::string>{"zebra=4", "mango=3"}));
    EXPECT_EQ(map.At("mango"), 3);

    OrderedMap<int, std::string> texts;
    texts.Set(1, "first");
    texts.Set(1, "replaced"); // a replaced value must not be lost to a move
    EXPECT_EQ(texts.At(1), "replaced");
    // Reading an absent key with At throws, here for the key erased above.
    EXPECT_THROW(map.At("apple"), InvalidArgumentError);
}
