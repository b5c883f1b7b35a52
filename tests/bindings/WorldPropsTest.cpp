// The props of the world's characters are wrappers of fixed templates; two of them are named
// otherwise than their assets.
#include "bindings/WorldProps.h"

#include "assets/World.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Client::Layouts::World::Physicals::Props;
using Tech::Vexel::Assets::AssetKey;
using Bulldog = Client::Assets::World::Physicals::Actors_::Bulldog;
using Mole = Client::Assets::World::Physicals::Actors_::Mole;

class Yard : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

TEST(WorldProps, EachPropIsKeyedByItsAsset) {
    auto scope = Engine::New<Yard>();
    struct Case {
        const char* name;
        std::function<Engine::Ref<Tech::Vexel::Physical>()> make;
        AssetKey key;
    };
    const Case cases[] = {
        {"Knife", [&] { return Engine::New<Knife>(*scope); }, Bulldog::Knife},
        {"Pan", [&] { return Engine::New<Pan>(*scope); }, Bulldog::Cookingpan},
        {"Spoon", [&] { return Engine::New<Spoon>(*scope); }, Bulldog::Spoon},
        {"Rake", [&] { return Engine::New<Rake>(*scope); }, Mole::Rake},
        {"WateringCan", [&] { return Engine::New<WateringCan>(*scope); }, Mole::WateringCan},
        {"WheelBarrow", [&] { return Engine::New<WheelBarrow>(*scope); }, Mole::Wheelbarrow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto prop = c.make();
        ASSERT_TRUE(prop->MouldKey());
        EXPECT_EQ(*prop->MouldKey(), c.key);
        EXPECT_FALSE(prop->HasSceneNode()) << "a prop makes its object only when instantiated";
    }
    // The keys are the numbers that the asset mapping file and stored data use.
    EXPECT_EQ(int(Bulldog::Cookingpan), 1);
    EXPECT_EQ(int(Mole::Wheelbarrow), 3);
    scope->Delete();
    Engine::Object::FreePending();
}

} // namespace
