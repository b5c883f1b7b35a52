/*
 * Pins down how a random item cell such as "*[1-3|5]" becomes a list of candidate indices, and
 * which message each malformed form raises. It then checks that EnsureValidParameters replaces the
 * random cells of a parsed variant with real options, and that an option is reported to the sound
 * as its place in the list. The variants come from SongVariantData::ParseCSVSheet, so these tests
 * also rely on the sheet's column order.
 */
#include "activities/songs/new/SongPlayer.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <set>

using namespace Client::Activities::Songs;

TEST(SongPlayer, ARandomItemAllowsTheOptionsItNames) {
    struct Case {
        const char* Item;
        int Options;
        std::vector<int> Candidates;
    };
    // Ids in the brackets are 1-based and ranges include both ends, while results are 0-based:
    // "*[1-3|5]" gives 0, 1, 2 and 4. Candidates keep the written order, so "*[3|1-2]" gives 2, 0,
    // 1, and an id named twice counts once.
    const Case cases[] = {
        {"*", 4, {0, 1, 2, 3}}, {"*[1-3|5]", 5, {0, 1, 2, 4}},    {"*[2|2]", 5, {1}},
        {"*[2-2]", 5, {1}},     {"*[ 1 - 2 | 4 ]", 5, {0, 1, 3}}, {"*[3|1-2]", 5, {2, 0, 1}},
        {"*[4|5", 6, {3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SongPlayer::GetPossibleItemIndices(c.Item, c.Options), c.Candidates) << c.Item;
}

TEST(SongPlayer, AMalformedRandomItemSaysWhatIsWrong) {
    struct Case {
        const char* Item;
        const char* Message;
    };
    // Messages are compared whole, so the trailing space in the first one matters. All cases run
    // against six options, which puts 7 and the upper end of 2-9 out of range.
    const Case cases[] = {
        {"*[0]", "You have specified a random item id of zero or below: *[0]. Indices are 1-based. "},
        {"*[7]", "You have specified a random item id greater than the amount of options available: *[7]"},
        {"*[2-9]",
         "You have specified a random item id greater than the amount of options available: *[2-9]"},
        {"*[3-1]",
         "Specified an invalid range! The second id in a range must be greater than the first: *[3-1]"},
        {"*[1|a]", "Incorrect Random Item Identifier Specified: a"},
        {"*[", "Failed to find valid parameters for random data: *["},
    };
    for (const auto& c : cases) {
        try {
            SongPlayer::GetPossibleItemIndices(c.Item, 6);
            ADD_FAILURE() << c.Item;
        } catch (const Engine::InvalidArgumentError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    EXPECT_THROW(SongPlayer::GetPossibleItemIndices("*[|2]", 6), Engine::InvalidArgumentError);
}

TEST(SongPlayer, RandomItemsBecomeOptionsWithTheirKeysAndAnItemIsToldAsItsPlace) {
    std::vector<FMODParameterInfo> infos{
        {"Noun", {{"Cat", "CatPicture"}, {"Dog", "DogPicture"}, {"Bus", "BusPicture"}}}};
    std::set<std::string> seen;
    // The sheet is parsed anew each round because EnsureValidParameters overwrites the variant's
    // random cells. If draws are uniform, 40 rounds miss one of the three options with a chance of
    // about 3 * (2/3)^40, under one in a million.
    for (int round = 0; round < 40; ++round) {
        auto all = SongVariantData::ParseCSVSheet(
            "h\nx,,Things,Numbers,Things,4,1,Noun,Object,Cat,*[2-3],Bus|Red,*,,Dog\n", "");
        auto& variant = all.AllSongVariants.at(0);
        SongPlayer::EnsureValidParameters(variant, infos);
        const auto& noun = variant.Parameters.at(0);
        EXPECT_TRUE(noun.Items[1] == "Dog" || noun.Items[1] == "Bus") << noun.Items[1];
        EXPECT_EQ(noun.AssetKeys[1], noun.Items[1] + "Picture");
        EXPECT_EQ(noun.AssetKeys[2], "Red") << "an item that is not random keeps its key";
        EXPECT_EQ(noun.Items[4], "") << "an empty item stays";
        seen.insert(noun.Items[3]);
    }
    EXPECT_EQ(seen.size(), 3u) << "every option is drawn";

    SongPlayer::ParameterInfos byName{{"Noun", infos[0]}};
    // "Bus" is at index 2 and is told as 3. An unknown option and an unknown parameter both give
    // 1, the same value as the first option.
    EXPECT_EQ(SongPlayer::ConvertFMODStringToFloat(byName, "Noun", "Bus"), 3.0f);
    EXPECT_EQ(SongPlayer::ConvertFMODStringToFloat(byName, "Noun", "Hat"), 1.0f);
    EXPECT_EQ(SongPlayer::ConvertFMODStringToFloat(byName, "Number", "Two"), 1.0f);

    // "Size" has no entry in infos, so its "*" has no options to draw from.
    auto all = SongVariantData::ParseCSVSheet("h\nx,,T,Numbers,T,4,1,Size,Object,*,a,b,c,d,e\n", "");
    EXPECT_THROW(SongPlayer::EnsureValidParameters(all.AllSongVariants[0], infos),
                 Engine::InvalidOperationError);
}
