/*
 * Checks where a shadow lies under its object, how large it is and when it goes. The fixture
 * initialises the shadow system on the stage and steps frames until it is ready, so a test can ask
 * for shadows at once. An actor gains its shadow by itself within some frames, while a plain
 * caster is handed to Shadow::Create with an anchor that decides the height. Moves, scaling and
 * deletion are checked after one further frame.
 */
#include "ActorFixture.h"

#include "world/actors/Shadow.h"

#include "engine/core/Errors.h"
#include "engine/render/SpriteRenderer.h"

namespace Client::Physicals::Testing {
namespace {

/// A plain object that casts a shadow, with a shadow bone when asked.
class Caster : public Tech::Vexel::Physical {
public:
    using Physical::Physical;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return {}; }
};

class ShadowTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        Shadow::Initialize(*stage);
        // Both conditions must hold in the same frame: the shadow's own assets are ready and the
        // stage has left its loading phase.
        ASSERT_TRUE(FramesUntil([&] { return Shadow::Ready() && !stage->InLoadingPhase(); }));
    }

    // With `bone` set, the joint sits 0.5 along x from the object, so a shadow that follows it is
    // told apart from one that follows the object: a caster at x = 1 gives 1.5.
    Engine::Ref<Caster> MakeCaster(glm::vec3 at, bool bone) {
        auto object = Engine::SceneObject::Create("Lamp");
        object->GetTransform().SetPosition(at);
        if (bone) {
            auto joint = Engine::SceneObject::Create("skin_shadow_jnt", object.Get());
            joint->GetTransform().SetLocalPosition({0.5f, 0, 0});
        }
        return Engine::New<Caster>(*object, *stage, false);
    }
};

TEST_F(ShadowTest, EveryActorStandsOnAShadowSizedByItsFootprint) {
    auto kid = Kid({2, 0, 1});
    ASSERT_TRUE(FramesUntil([&] { return kid->GetShadow() != nullptr; }));
    auto* shadow = kid->GetShadow();
    EXPECT_EQ(shadow->SceneNode().Name(), kid->SceneNode().Name() + "_shadow");
    EXPECT_FALSE(shadow->HasShadowBone());
    EXPECT_NEAR(shadow->Position().y, Shadow::ZFightingOffset, 1e-5f);
    // The expected radius is half of 2.5 × 0.22 = 0.55, so 0.275.
    EXPECT_NEAR(shadow->Radius(), 0.5f * 2.5f * 0.22f, 1e-3f) << "a little wider than the child's collider";

    // It follows the child about, and goes and comes back with it.
    kid->Controller().Warp({-3, 0, 2}, glm::quat(1, 0, 0, 0));
    Frame();
    EXPECT_NEAR(shadow->Position().x, -3, 1e-3f);
    EXPECT_NEAR(shadow->Position().z, 2, 1e-3f);
    kid->SetActive(false);
    Frame();
    EXPECT_FALSE(shadow->SceneNode().ActiveInHierarchy());
    kid->SetActive(true);
    Frame();
    EXPECT_TRUE(shadow->SceneNode().ActiveInHierarchy());

    // A weak handle, since the frame after Delete may already have freed the shadow; a freed one
    // and one merely marked deleted both pass.
    Engine::Weak<Shadow> gone(shadow);
    kid->Delete();
    Frame();
    EXPECT_TRUE(!gone.Get() || gone.Get()->IsDeleted()) << "the shadow goes with its actor";
}

TEST_F(ShadowTest, AShadowBoneMovesAndSizesTheShadow) {
    auto lamp = MakeCaster({1, 0.5f, 0}, true);
    auto shadow = Shadow::Create(*lamp, Shadow::Anchor::Feet);
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadow->HasShadowBone());
    EXPECT_NEAR(shadow->Position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(shadow->Position().y, 0.5f + Shadow::ZFightingOffset, 1e-5f);
    auto* joint = lamp->SceneNode().Find("skin_shadow_jnt");
    joint->GetTransform().SetLocalScale({2, 2, 2});
    Frame();
    EXPECT_FLOAT_EQ(shadow->LocalScale().x, 2);
    // The radius is half the scale, so a joint scaled to 2 gives 1.0.
    EXPECT_NEAR(shadow->Radius(), 1.0f, 1e-4f);
}

TEST_F(ShadowTest, AnchorsOffTheGroundAndWithoutAnAnswer) {
    // Far from any walkable ground the shadow lies at the floor under the object.
    auto high = MakeCaster({400, 7, 400}, false);
    auto shadow = Shadow::Create(*high, Shadow::Anchor::NavMesh);
    ASSERT_TRUE(shadow);
    EXPECT_NEAR(shadow->Position().y, Shadow::ZFightingOffset, 1e-5f);
    EXPECT_NEAR(shadow->Position().x, 400, 1e-3f);

    // On ground it drops to the nearest point of the walkable mesh.
    Ground(10);
    auto lifted = MakeCaster({1, 3, 1}, false);
    auto onGround = Shadow::Create(*lifted, Shadow::Anchor::NavMesh);
    EXPECT_LT(onGround->Position().y, 0.5f);

    auto box = MakeCaster({0, 2, 0}, false);
    box->SceneNode().AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    auto under = Shadow::Create(*box, Shadow::Anchor::ZBottom);
    // The unit box is centred on y = 2, so its underside is at 2 - 0.5 = 1.5.
    EXPECT_NEAR(under->Position().y, 1.5f + Shadow::ZFightingOffset, 1e-5f);
    EXPECT_THROW(under->SnapTo(&box->GetTransform(), Shadow::Anchor::Y0), Engine::NotImplementedError);
}

} // namespace
} // namespace Client::Physicals::Testing
