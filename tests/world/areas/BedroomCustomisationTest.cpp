/*
 * Checks the choice of look kept for each bedroom surface and the loading of the materials those
 * choices name. The data object answers with no choice for unset or negative values, the
 * collection leaves out choices that have no look, and the materials load into a scope that the
 * test deletes at the end.
 */
#include "WorldFixture.h"

#include "world/areas/BedroomMaterialCollection.h"

#include "framework/assets/Asset.h"

#include "engine/render/Material.h"

#include <set>

using namespace Client::Areas;
using namespace Client::Areas::Testing;

namespace {

/// A scope the materials load into.
class Holder : public Tech::Vexel::Scope {
protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override {}
};

using Type = BedroomMaterialCollectionType;

} // namespace

TEST(BedroomCustomisationDataTest, ASurfaceWithoutAChoiceKeepsNone) {
    BedroomCustomisationData data;
    for (auto type : {Type::Floor, Type::Walls, Type::Bed_Blankets})
        EXPECT_EQ(data.Choice(type), BedroomCustomisationData::NoChoice);
    data.SetChoice(Type::Walls, 3);
    // A negative value reads back as no choice, while a type that is no known surface throws.
    data.SetChoice(Type::Floor, -7);
    EXPECT_EQ(data.Choice(Type::Walls), 3);
    EXPECT_EQ(data.Choice(Type::Floor), BedroomCustomisationData::NoChoice);
    EXPECT_THROW(data.Choice(static_cast<Type>(5)), Engine::InvalidArgumentError);
    // Without an account there is nothing to read or to write.
    EXPECT_EQ(BedroomCustomisationData::Instance().Choice(Type::Walls), BedroomCustomisationData::NoChoice);
    EXPECT_NO_THROW(data.Save());
}

// The empty subclass gives these tests a suite name of their own with the same set-up.
class BedroomMaterialsTest : public WorldFixture {};

TEST_F(BedroomMaterialsTest, OnlyTheChosenLooksThatExistAreLoaded) {
    auto scope = Engine::New<Holder>();
    BedroomCustomisationData data;
    data.SetChoice(Type::Floor, 2);
    // Looks are numbered from 0 to ChoiceCount - 1, so this is one past the last. Walls is left
    // out for that and Bed_Blankets because it was never set, leaving Floor as the single entry.
    data.SetChoice(Type::Walls, BedroomMaterialCollection::ChoiceCount); // no such look
    auto future = BedroomMaterialCollection::GetBedroomMaterialByData(*scope, data);
    ASSERT_TRUE(FramesUntil([&] { return future->IsDeleted(); }));
    // Deletion marks the end of loading here; the value is still read through the handle
    // afterwards.
    ASSERT_TRUE(future->Available());
    const auto& materials = future->Value();
    ASSERT_EQ(materials.size(), 1u);
    ASSERT_TRUE(materials.contains(Type::Floor));
    // Every look of every surface is there to be chosen, each a colour of its own.
    std::set<std::string> colours;
    for (auto type : {Type::Floor, Type::Walls, Type::Bed_Blankets}) {
        for (int32_t i = 0; i < BedroomMaterialCollection::ChoiceCount; ++i) {
            auto material = Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::Material>(
                Tech::Vexel::Assets::AssetKey(BedroomMaterialCollection::MaterialAddress(type, i)),
                scope.Get());
            ASSERT_TRUE(material) << BedroomMaterialCollection::MaterialAddress(type, i);
            auto c = material->MainColor();
            // The surface number is part of the key, so two surfaces may share a colour but two
            // looks of one surface may not: a repeat would leave the set too small.
            colours.insert(std::to_string(int(type)) + ":" + std::to_string(c.r) + "," + std::to_string(c.g) +
                           "," + std::to_string(c.b));
        }
    }
    EXPECT_EQ(colours.size(), 3u * BedroomMaterialCollection::ChoiceCount);
    scope->Delete();
    EXPECT_TRUE(Errors.empty());
}
