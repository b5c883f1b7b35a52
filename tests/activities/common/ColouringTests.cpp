/*
 * Loads colouring pictures from mounted content and checks the item layouts that the colouring
 * beat collects from them. An easel scope wraps a single asset key, frames are pumped until the
 * scope has loaded, and the picture is then instantiated so that its node tree can be searched.
 * Both tests mount the content and register the layout component before they make an easel. Every
 * easel is deleted and the pending objects are freed before the next one is built.
 */
#include "activities/ActivityMainLoop.h"
#include "activities/common/ColouringBeat.h"
#include "activities/common/SceneItemLayout.h"

#include "ContentFixture.h"

#include "assets/AssetKeys.h"
#include "framework/flow/Flow.h"
#include "framework/scene/PhysicalGeneric.h"
#include "framework/scene/Scope.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::Common::SceneItemLayout;
using Beat = Client::Activities::Common::ColouringBeat<Client::Activities::ActivityMainLoop>;

class Easel : public Tech::Vexel::Scope {
public:
    // Without an argument the easel holds the farm; the find five test passes a key for each
    // scene.
    explicit Easel(Tech::Vexel::Assets::AssetKey key = Tech::Vexel::Assets::AssetKey(
                       Client::Assets::Activities::Common::Content::ColouringScenes::Farm))
        : _key(std::move(key)) {}
    Engine::Ref<Tech::Vexel::PhysicalGeneric> Picture;

protected:
    // Picture is made here and not in the constructor, so the tests read it only after Load has
    // returned.
    void CreatePhysicals() override { Picture = Engine::New<Tech::Vexel::PhysicalGeneric>(*this, _key); }
    bool ShouldShowLoadingIcon() const override { return false; }

private:
    Tech::Vexel::Assets::AssetKey _key;
};

void Load(Easel& easel) {
    // The loop gives up quietly after 60 passes, which is why callers assert IsLoading themselves.
    for (int i = 0; i < 60 && easel.IsLoading(); ++i) {
        Engine::AssetStore::WaitIdle();
        Engine::Testing::Frame();
        Tech::Flow::Transient::StepAll();
    }
}

TEST(ColouringPicture, TheFarmMarksEveryItemWithItsWordsAndOnlyTheFindableOnesWithAButton) {
    ActivityTests::MountContent();
    SceneItemLayout::Register();
    auto easel = Engine::New<Easel>();
    Load(*easel);
    ASSERT_FALSE(easel->IsLoading());
    easel->Picture->Instantiate();
    auto& farm = easel->Picture->SceneNode();
    auto layouts = Beat::GetSceneItemLayouts(farm);
    ASSERT_EQ(layouts.size(), 9u) << "the picture, the hill and seven things to find, in hierarchy order";
    // The root carries a layout of its own and comes first, so it counts towards the nine.
    EXPECT_EQ(&layouts[0]->Owner(), &farm);
    int findable = 0;
    for (auto* layout : layouts) {
        const bool button = layout->Owner().GetComponent<Engine::UI::Button>() != nullptr;
        findable += button ? 1 : 0;
        // Nine layouts less seven buttons leaves two, the picture and the hill, which must have no
        // word at all.
        EXPECT_EQ(layout->AudioReferences.size(), button ? 1u : 0u) << layout->Owner().Name();
    }
    EXPECT_EQ(findable, 7);
    auto* cow = farm.Find("FarmCow")->GetComponent<SceneItemLayout>();
    EXPECT_EQ(cow->AudioReferences[0].Get(Orvane::Curriculum::Data::TeachingCulture::EnglishUs)->RuntimeKey,
              "curriculum/words/en-us/cow.ogg");
    EXPECT_TRUE(Engine::AssetStore::Exists(cow->AudioReferences[0].Get()->RuntimeKey))
        << "the word is recorded";

    // Inactive items are not asked for; a direct child without an item component is hidden.
    farm.Find("FarmDuck")->SetActive(false);
    // One item switched off takes the count from nine to eight.
    EXPECT_EQ(Beat::GetSceneItemLayouts(farm).size(), 8u);
    // The stray gets a RectTransform but no SceneItemLayout, which is the one thing that sets it
    // apart from the farm's items.
    auto& stray = easel->NewSceneNode("Stray");
    stray.AddComponent<Engine::UI::RectTransform>();
    stray.GetTransform().SetParent(&farm.GetTransform(), false);
    Beat::DisableBackgroundObjects(*farm.GetComponent<Engine::UI::RectTransform>());
    EXPECT_FALSE(stray.ActiveSelf());
    EXPECT_TRUE(farm.Find("FarmCow")->ActiveSelf());
    easel->Delete();
    Engine::Object::FreePending();
}

// Each scene of find five: seven things to find, each named by a recorded word in both
// cultures, and a picture that wakes in grey with buttons that keep no tint of their own.
TEST(ColouringPicture, EveryFindFiveSceneNamesSevenThingsWithRecordedWords) {
    ActivityTests::MountContent();
    SceneItemLayout::Register();
    using Scenes = Client::Assets::Activities::DigitalActivities::Find5::Scenes;
    for (const auto key : {Scenes::PetShopColouring, Scenes::SkyRoadWaterColouring, Scenes::SnowFunColouring,
                           Scenes::WeatherColouring}) {
        auto easel = Engine::New<Easel>(Tech::Vexel::Assets::AssetKey(key));
        Load(*easel);
        ASSERT_FALSE(easel->IsLoading());
        easel->Picture->Instantiate();
        auto& picture = easel->Picture->SceneNode();
        int findable = 0;
        for (auto* layout : Beat::GetSceneItemLayouts(picture)) {
            // Bind runs before Image and Button are read from the layout.
            layout->Bind();
            ASSERT_TRUE(layout->Image.Get()) << picture.Name() << "/" << layout->Owner().Name();
            // Grey is checked ahead of the button test, so items that cannot be found are covered
            // too.
            EXPECT_EQ(layout->GrayScaleAmount(), 1.0f) << layout->Owner().Name();
            auto* button = layout->Button.Get();
            if (!button)
                continue;
            ++findable;
            EXPECT_EQ(button->TransitionMode, Engine::UI::Selectable::Transition::None)
                << layout->Owner().Name();
            // This has to be an ASSERT, because the loop below indexes the first reference and an
            // empty list would be read out of range.
            ASSERT_EQ(layout->AudioReferences.size(), 1u) << layout->Owner().Name();
            for (const auto culture : {Orvane::Curriculum::Data::TeachingCulture::EnglishUk,
                                       Orvane::Curriculum::Data::TeachingCulture::EnglishUs})
                EXPECT_TRUE(Engine::AssetStore::Exists(layout->AudioReferences[0].Get(culture)->RuntimeKey))
                    << layout->Owner().Name() << " is not recorded";
        }
        EXPECT_EQ(findable, 7) << picture.Name();
        easel->Delete();
        Engine::Object::FreePending();
    }
}

} // namespace
