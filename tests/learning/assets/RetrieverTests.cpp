/*
 * Checks how the retriever goes from one enum to another by member name: a topic to its tag
 * picture, and a picture to the narrator's line. The first is loaded asynchronously into a scope
 * and throws when no picture exists, while the second returns an empty or zero value and logs an
 * error. Since names are the only link, one test compares the two enums directly.
 */
#include "learning/assets/LearningDataAssetRetriever.h"

#include "learning/assets/LoaderFixture.h"

#include "assets/Activities.h"
#include "assets/Common.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/render/Texture.h"

namespace {

using GameWorld::Learning::Assets::LearningDataAssetRetriever;
using LearningAssetTests::Picture;
using LearningAssetTests::TestScope;
using Orvane::Curriculum::Data::WrenfoldTopic;
using Icons = Client::Assets::Common::UnitTagIcons;
using Narrator = Client::Assets::Activities::VoiceOver::Narrator;
using Pictures = Client::Assets::Activities::Common::Content::Pictures;

class UnitTagFixture : public Tech::Vexel::Testing::SceneFixture {
protected:
    // Runs after each test of this fixture, including the one that never subscribed the handler.
    void TearDown() override {
        Tech::General::Log::UnsubscribeError(_collect);
        SceneFixture::TearDown();
    }
    std::vector<std::string> Logged;
    Tech::General::LogHandler _collect{[this](const std::string& line) { Logged.push_back(line); }};
};

TEST_F(UnitTagFixture, ATopicsTagPictureLoadsIntoTheScopeByNameAndATopicWithoutOneIsAnError) {
    Tech::Vexel::Assets::Asset::Mappings mappings;
    // The icon and the topic requested below share only the name Animals1, and that is how the
    // picture is found.
    mappings.Set(Icons::Animals1, {"tags/Animals1.png"});
    Mount("wf-unit-tags", {{"tags/Animals1.png", Picture()}}, std::move(mappings));
    Engine::RenderAssets::Register();
    auto scope = Engine::New<TestScope>();
    auto image = LearningDataAssetRetriever::GetUnitTagImage(WrenfoldTopic::Animals1, *scope);
    Tech::Vexel::Testing::FramesUntil([&] { return image->IsDeleted(); });
    ASSERT_TRUE(image->Available() && image->Value());
    EXPECT_EQ(image->Value()->Width(), 2);
    EXPECT_EQ(Engine::AssetStore::Count("tags/animals1.png"), 0) << "no decoded copy beside the texture";
    // A topic without an icon throws from the call itself, so there is no future to wait for.
    EXPECT_THROW(LearningDataAssetRetriever::GetUnitTagImage(WrenfoldTopic::Instructions, *scope),
                 Engine::InvalidArgumentError);
    scope->Delete();
}

TEST(UnitTagIcons, EveryTagPictureIsNamedAfterATopic) {
    const auto& members = Engine::EnumType::Of<Icons>().Members();
    // Without a minimum, an empty member list would let the loop pass having checked nothing. The
    // reverse is not required, as Instructions is a topic without a picture.
    EXPECT_GE(members.size(), 19u);
    for (const auto& member : members)
        EXPECT_TRUE(Engine::TryParseEnum<WrenfoldTopic>(member.Name)) << member.Name;
}

TEST_F(UnitTagFixture, APictureBecomesTheNarratorsLineOfItsNameAndAnUnknownNameIsLoggedAsZero) {
    Tech::General::Log::SubscribeError(_collect);
    EXPECT_EQ(LearningDataAssetRetriever::PictureToSound(Engine::EnumKey(Pictures::Five)),
              Engine::EnumKey(Narrator::Five));
    EXPECT_TRUE(Logged.empty());
    // Not a content picture: there is no storybook voice to become.
    EXPECT_TRUE(LearningDataAssetRetriever::PictureToSound(Engine::EnumKey(Icons::Animals1)).Empty());
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_NE(Logged[0].find("Tried to find a non-existant asset: Voice.Animals1"), std::string::npos);

    // Names match regardless of case. An unknown name yields the zero value, so the log line is
    // what reveals the failure, and the count of two shows that "five" logged nothing.
    EXPECT_EQ(LearningDataAssetRetriever::Convert<Narrator>(std::string("five")), Narrator::Five);
    EXPECT_EQ(LearningDataAssetRetriever::Convert<Narrator>(std::string("Wobblefrump")), Narrator{});
    ASSERT_EQ(Logged.size(), 2u);
    EXPECT_NE(Logged[1].find("Tried to find a non-existant asset: Narrator.Wobblefrump"), std::string::npos);
}

} // namespace
