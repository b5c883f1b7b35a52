// Kid models placed in a scene are dressed where they stand: from one of their outfit files, or
// as a random child; and crowd figures are drawn as one combined mesh that comes apart for a
// change of clothes.
#include "OutfitFixture.h"

#include "world/actors/SkinnedMeshCombiner.h"
#include "world/actors/StudentOutfitSpecifier.h"
#include "world/students/Student.h"
#include "world/students/StudentOutfitHandler.h"

#include "assets/AssetKeys.h"
#include "avatar/OutfitData.h"
#include "framework/assets/Asset.h"
#include "framework/scene/PhysicalGeneric.h"
#include "layouts/WorldPhysicals.h"

#include "engine/render/MeshRenderer.h"

namespace Client::Physicals::Testing {
namespace {

using CharacterCustomization::OutfitData;

class StudentOutfitHandlerTest : public OutfitFixture {
protected:
    void SetUp() override {
        OutfitFixture::SetUp();
        // Registered before any test places a model, since the tests add this type as a component.
        StudentOutfitSpecifier::Register();
    }

    /// A kid model standing in the scene, as a song's scene places one.
    Engine::Ref<Engine::SceneObject> PlacedKid() {
        Tech::Vexel::Assets::AssetKey key(Actor::KidMould);
        // The first kid of a test loads the template; a second one finds it in the stage and is
        // placed at once.
        if (!stage->Assets.Contains(key)) {
            auto load = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TemplateAsset>(key, stage.Get());
            EXPECT_TRUE(FramesUntil([&] { return load->IsDeleted(); }));
        }
        // The test holds a reference to the model, so it can still ask whether it was destroyed
        // once the child that wore it is gone.
        return Engine::Ref<Engine::SceneObject>(&stage->Instantiate(key));
    }
};

} // namespace

TEST_F(StudentOutfitHandlerTest, APlacedKidWithOutfitFilesWearsOneOfThem) {
    auto kid = PlacedKid();
    auto& specifier = kid->AddComponent<StudentOutfitSpecifier>();
    // The files have to be on the model before Create is called, because Create acts on them: a
    // model without a specifier becomes a random child, and one with an empty list makes Create
    // throw.
    specifier.StudentOutfitJsons = {"Assets/InternalAssets/Avatar/CustomOutfits/Painter_GirlCustomData.json",
                                    "Assets/InternalAssets/Avatar/CustomOutfits/Reader_GirlCustomData.json"};
    auto handler = StudentOutfitHandler::Create(*stage, *kid, 5);
    // The handler comes back while its loading may still be running, so the look, the layout and
    // the combiner are read only after this wait.
    ASSERT_TRUE(FramesUntil([&] { return handler->Loading()->IsDeleted(); }));
    const auto& look = handler->Look();
    // Either file may be picked, so both names pass; both describe a girl, so the gender is
    // certain.
    EXPECT_TRUE(look.Name == "Painter Girl" || look.Name == "Reader Girl") << look.Name;
    EXPECT_EQ(look.Gender, Orvane::Wrenfold::Shared::Gender::Girl);
    ASSERT_NE(handler->StudentLayout(), nullptr);
    ASSERT_NE(handler->MeshCombiner(), nullptr);
    EXPECT_TRUE(handler->MeshCombiner()->Enabled()) << "the body is drawn as one mesh";
    EXPECT_TRUE(handler->MeshCombiner()->FinalRenderer()->Enabled());
    auto* mouth = handler->StudentLayout()->MouthRenderer.Get();
    ASSERT_NE(mouth, nullptr);
    EXPECT_TRUE(mouth->Owner().ActiveInHierarchy()) << "the mouth stays apart so it can talk";
    EXPECT_TRUE(handler->StudentPhysical()->HasSceneNode());
    EXPECT_TRUE(Errors.empty()) << Errors.front();

    // The child only took over a model that the scene had placed, so deleting the child must leave
    // the model standing. The frame gives a destruction that is put off time to happen before the
    // check.
    handler->StudentPhysical()->Delete();
    Frame();
    EXPECT_FALSE(kid->IsDestroyed()) << "the scene keeps its model";
}

TEST_F(StudentOutfitHandlerTest, APlacedKidWithoutFilesIsARandomChildAndAnEmptyListIsAnError) {
    auto kid = PlacedKid();
    auto handler = StudentOutfitHandler::Create(*stage, *kid, 5);
    ASSERT_TRUE(FramesUntil([&] { return handler->Loading()->IsDeleted(); }));
    EXPECT_FALSE(handler->Look().Top.Empty()) << "a random child wears a top";
    EXPECT_TRUE(handler->MeshCombiner()->Enabled());

    auto other = PlacedKid();
    other->AddComponent<StudentOutfitSpecifier>();
    // The error comes out of Create itself, so no loading has to be waited for to see it.
    EXPECT_THROW(StudentOutfitHandler::Create(*stage, *other, 5), std::exception);
}

TEST_F(StudentOutfitHandlerTest, ABotIsOneMeshThatComesApartForAChangeOfClothes) {
    Ground(10);
    auto bot =
        Engine::New<StudentBot>(*stage, Stories::ActorNames::Student, Orvane::Wrenfold::Shared::Gender::Boy);
    // The test starts the load only when the stage is past its loading phase. The wait below has
    // no way out on an error, so a failed load uses up the whole frame limit before the test
    // stops.
    if (!stage->InLoadingPhase()) {
        Engine::Ref<StudentBot> loading = bot;
        stage->NewCoroutine([loading]() { return loading->Load(); });
    }
    ASSERT_TRUE(FramesUntil([&] { return bot->IsLoaded(); }));
    bot->Instantiate(glm::vec3(0));
    Frame();
    // The bot keeps this combiner through a change of clothes, so the same pointer is checked
    // again at the end.
    auto* combiner = bot->MeshCombiner();
    ASSERT_NE(combiner, nullptr);
    EXPECT_TRUE(combiner->Enabled());
    EXPECT_FALSE(combiner->HiddenObjects().empty()) << "the pieces are hidden behind the combined mesh";

    // Writing the new top into the data is only the first half of a change; ApplyOutfits brings it
    // onto the model.
    bot->Data->Top =
        OutfitData::GetDefault(Orvane::Wrenfold::Shared::Gender::Boy, CharacterCustomization::OutfitSlot::Top)
            .Object;
    bot->ApplyOutfits();
    // No frame runs between the call and this check, so taking the mesh apart and merging it again
    // both happen inside ApplyOutfits.
    EXPECT_TRUE(combiner->Enabled()) << "merged again after the change";
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace Client::Physicals::Testing
