/*
 * Checks that two editor converters turn dialogue fields into text and back: animation names,
 * whose choices depend on which actor the edited entry names, and picture asset keys. The expected
 * animation lists are read from the same retriever that holds the actors' tables, so a change to a
 * table needs no change here. The picture test first mounts the asset store and installs the
 * mappings, and resets that shared state at its end.
 */
#include "support/content/TestMappings.h"
#include "world/dialogue/AnimationTypeConverter.h"
#include "world/dialogue/IconResponseTypeConverter.h"

#include "world/animation/ActorAnimationRetriever.h"
#include "world/stories/DialogueNode.h"

#include "app/animation/Animation.h"
#include "app/services/AssetMappings.h"

#include "assets/AssetKeys.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/StaticReset.h"

#include <gtest/gtest.h>

namespace Client::Dialogue {

namespace {
// Keeps the table's own order, so comparing with GetStandardValues checks the order as well as the
// names.
std::vector<std::string> Names(Stories::ActorNames actor) {
    std::vector<std::string> names;
    for (const auto* animation : Reflection::ActorAnimationRetriever::GetAnimations(
             Reflection::ActorAnimationRetriever::FromActor(actor)))
        names.push_back(animation->Name);
    return names;
}
} // namespace

TEST(EditorConvertersTest, AnimationNamesComeFromTheTableOfTheActorBeingEdited) {
    AnimationTypeConverter converter;
    EXPECT_TRUE(converter.CanConvertFrom(typeid(std::string)));
    EXPECT_FALSE(converter.CanConvertTo(typeid(int)));
    auto handle = std::any_cast<Client::Animation>(converter.ConvertFrom(std::string("Idle")));
    EXPECT_EQ(handle.Name, "Idle");
    EXPECT_EQ(std::any_cast<std::string>(converter.ConvertTo(handle, typeid(std::string))), "Idle");
    // A value that is not text gives an Animation with an empty name; a result of another type
    // would make any_cast throw.
    EXPECT_TRUE(std::any_cast<Client::Animation>(converter.ConvertFrom(42)).Name.empty());

    DialogueEntry entry;
    entry.Actor = Stories::ActorNames::Bulldog;
    entry.TargetActor = Stories::ActorNames::Player;
    DialogueResponse answer;
    answer.Actor = Stories::ActorNames::Squirrel;
    auto bud = Names(Stories::ActorNames::Bulldog), child = Names(Stories::ActorNames::Player);
    // If the two lists were equal, the checks below could pass with the wrong actor's table.
    ASSERT_NE(bud, child);
    EXPECT_EQ(converter.GetStandardValues({&entry, "ActorAnimation"}), bud);
    EXPECT_EQ(converter.GetStandardValues({&entry, "TargetActorAnimation"}), child);
    EXPECT_EQ(converter.GetStandardValues({&answer, "ActorAnimation"}), Names(Stories::ActorNames::Squirrel));
    // With no object to ask for its actor, the Player's table is the fallback, whatever the
    // property is called.
    EXPECT_EQ(converter.GetStandardValues({nullptr, "Anything"}), child);
    entry.Actor = Stories::ActorNames::Alien;
    EXPECT_ANY_THROW(converter.GetStandardValues({&entry, "ActorAnimation"})) << "the alien has no table";
}

TEST(EditorConvertersTest, PictureKeysReadAndWriteAsTheirText) {
    // The extension is matched by case, so "a/b.png" is a picture and "a/b.PNG" is not.
    for (auto [path, image] : {std::pair{"a/b.png", true},
                               {"a/b.jpeg", true},
                               {"a/b.bmp", true},
                               {"a/b.PNG", false},
                               {"a/b.mould", false}})
        EXPECT_EQ(IconResponseTypeConverter::IsImage(path), image) << path;

    Engine::AssetStore::Mount(WF_TEST_ASSETS);
    Client::Testing::InstallAssetMappings();
    IconResponseTypeConverter converter;
    auto texts = IconResponseTypeConverter::GetAllImageAssetKeys();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.size(), IconResponseTypeConverter::AllImageAssetMappingEnums().size());
    // The first and last keys stand for the list; each must come back as the same text and lead to
    // a picture path.
    for (const auto& text : {texts.front(), texts.back()}) {
        auto key = std::any_cast<Engine::EnumKey>(converter.ConvertFrom(text));
        EXPECT_EQ(std::any_cast<std::string>(converter.ConvertTo(key, typeid(std::string))), text);
        EXPECT_TRUE(
            IconResponseTypeConverter::IsImage(Tech::Vexel::Assets::Asset::MappingPaths(key)->front()));
    }
    // Text that names no asset throws, while an empty value stays empty. In the other direction a
    // value that is no key passes through untouched: 7 comes back as the int 7 although a string
    // was asked for.
    EXPECT_THROW(converter.ConvertFrom(std::string("Client.Assets.Nothing.Here")), Engine::Error);
    EXPECT_FALSE(converter.ConvertFrom(std::any()).has_value());
    EXPECT_EQ(std::any_cast<int>(converter.ConvertTo(7, typeid(std::string))), 7);
    Engine::StaticReset::ResetAll();
    Engine::AssetStore::Reset();
}

} // namespace Client::Dialogue
