// What an actor holds and shows: props in either hand (the animator hears whether anything is
// held), its portrait by name, and the bounds of its meshes.
#include "ActorFixture.h"
#include "support/content/TestMappings.h"

#include "world/actors/Prop.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"

using namespace Client::Physicals;
using namespace Client::Physicals::Testing;

namespace {

/// The child model holding things in the hands its rig has for them.
class HandedKid : public Tech::Vexel::CloneableWrapper<HandedKid, Actor> {
public:
    HandedKid(Tech::Vexel::Scope& scope, std::string name)
        : CloneableWrapper(scope, std::move(name), Tech::Vexel::Assets::AssetKey(Actor::KidMould)) {}
    Engine::Transform& PropBone() const override { return Bone("skin_prop_1_jnt"); }
    Engine::Transform& PropBone2() const override { return Bone("skin_prop_2_jnt"); }

private:
    Engine::Transform& Bone(std::string_view joint) const {
        // The path starts below the actor's node and must match the model's hierarchy exactly. A
        // missing joint throws, since a reference leaves no way to return nothing.
        auto* bone = SceneNode().Find("kid_anim_default/RIG_GROUP/skin_joint_group/" + std::string(joint));
        if (!bone)
            throw std::runtime_error("no " + std::string(joint));
        return bone->GetTransform();
    }
};

class ActorPropsTest : public ActorFixture {
protected:
    void SetUp() override {
        // The base goes first because it mounts the assets before the mappings are installed.
        ActorFixture::SetUp();
        Client::Testing::InstallAssetMappings();
    }

    // Does for HandedKid what Kid does for a plain Actor: starts the load if the stage's loading
    // phase is over, waits for it, then places the child.
    Engine::Ref<HandedKid> Handed(std::string name) {
        auto actor = Engine::New<HandedKid>(*stage, std::move(name));
        if (!stage->InLoadingPhase()) {
            Engine::Ref<HandedKid> loading = actor;
            stage->NewCoroutine([loading]() { return loading->Load(); });
        }
        EXPECT_TRUE(FramesUntil([&] { return actor->IsLoaded(); }));
        actor->Instantiate(glm::vec3(0));
        Frame();
        return actor;
    }

    // The animator's Prop float is 1 while at least one hand holds something and 0 when both are
    // empty.
    static float Held(Actor& actor) {
        return actor.SceneNode().GetComponentInChildren<Engine::Animator>()->GetFloat("Prop");
    }

    // Accepts null, so it can be polled on a hand that has no prop.
    static bool Loaded(Prop* prop) { return prop && prop->IsInstatiated(); }
};

} // namespace

TEST_F(ActorPropsTest, PropsGoInEitherHandReplaceWhatWasHeldAndTellTheAnimator) {
    Ground(10);
    auto kid = Handed("Kid");
    // The flag picks the hand: true puts the prop on PropBone and shows in CurrentProp, false on
    // PropBone2 and CurrentProp2. The last argument becomes the prop's local scale.
    kid->AddProp(HandProp::PaintBrush, true, 2.0f);
    ASSERT_TRUE(FramesUntil([&] { return Loaded(kid->CurrentProp()); }))
        << "the brush's master loads on demand for an actor made after its scope";
    // This reference keeps the brush's memory alive after it is deleted. Without it, asking
    // IsDeleted() later would read a freed object, and the palette could turn up at the same
    // address.
    auto brush = Engine::Ref<Prop>(kid->CurrentProp());
    EXPECT_EQ(brush->SceneNode().GetTransform().Parent(), &kid->PropBone());
    EXPECT_EQ(brush->SceneNode().GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_FLOAT_EQ(Held(*kid), 1.0f);

    kid->AddProp(HandProp::ArtPalette, true, 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return Loaded(kid->CurrentProp()); }));
    EXPECT_TRUE(brush->IsDeleted()) << "a hand holds one thing: the brush went first";
    EXPECT_NE(kid->CurrentProp(), brush.Get());

    kid->AddProp(HandProp::YellowPaintBucket, false, 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return Loaded(kid->CurrentProp2()); }));
    EXPECT_EQ(kid->CurrentProp2()->SceneNode().GetTransform().Parent(), &kid->PropBone2());

    // No frame follows, so the hand has to be empty and the animator told as soon as the call
    // returns.
    kid->RemoveProp(true);
    EXPECT_EQ(kid->CurrentProp(), nullptr);
    EXPECT_FLOAT_EQ(Held(*kid), 1.0f) << "the other hand still holds the bucket";
    kid->RemoveProp(false);
    EXPECT_FLOAT_EQ(Held(*kid), 0.0f);
    // Removing from a hand that is already empty must do nothing and log no error.
    kid->RemoveProp(false);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(ActorPropsTest, ARemovedPropStillLoadingNeverAppears) {
    Ground(10);
    auto kid = Handed("Kid");
    // No frame runs between adding and removing, so the prop cannot have finished loading when it
    // is taken away.
    kid->AddProp(HandProp::Microphone, true, 1.0f);
    kid->RemoveProp(true);
    // Half a second of frames gives a load that was not called off the time to finish and put the
    // microphone in the hand after all.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(kid->CurrentProp(), nullptr);
    EXPECT_FLOAT_EQ(Held(*kid), 0.0f);
}

TEST_F(ActorPropsTest, AnActorShowsThePortraitOfItsNameAndItsMeshBounds) {
    Ground(10);
    // The name alone sets this child apart from the next one: both use the same model, and the
    // portrait is looked up by name.
    auto bat = Kid({1, 0, 1}, "Bat");
    EXPECT_NE(bat->ActorDialogueIcon, nullptr) << "the bat has a portrait";
    auto nobody = Kid({0, 0, 0}, "Nobody");
    EXPECT_EQ(nobody->ActorDialogueIcon, nullptr) << "a name without a portrait shows none, and no error";
    EXPECT_GT(bat->MeshBounds.Size().y, 0.5f) << "the child's meshes are taller than half a unit";
    // The child stands on ground at y = 0, so its bounds have to reach down to about there.
    EXPECT_LE(bat->MeshBounds.Min().y, 0.05f);

    bat->ActorName = "Mole";
    // The new name has a portrait as well, so looking it up again has to end with an icon and
    // without an error.
    bat->ReloadDialogIcon();
    Frame();
    EXPECT_NE(bat->ActorDialogueIcon, nullptr);
    // The message is evaluated when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}
