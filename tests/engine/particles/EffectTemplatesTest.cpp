// The effect templates of the content, drawn as the game draws them: each shows on screen.
#include "offscreen/OffscreenContext.h"
#include "offscreen/PictureBookScene.h"

#include "engine/assets/AssetStore.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIObject.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::OffscreenContext;
using Testing::Picture;
using Testing::PictureBookScene;

// The picture's size in pixels. Scene, canvas and overlays all use it, so a point from the camera
// or the canvas can serve as a pixel position.
constexpr int Width = 576, Height = 392;

// Counts the pixels of a box that differ between two pictures. The box takes in x0 and y0 but not
// x1 and y1, and is clipped to the picture, so one partly off the screen counts just its visible
// part and one wholly outside counts 0.
int ChangedPixels(const Picture& before, const Picture& after, int x0, int y0, int x1, int y1) {
    int changed = 0;
    for (int y = std::max(0, y0); y < std::min(Height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(Width, x1); ++x) {
            Color32 a = before.At(x, y), b = after.At(x, y);
            // The red, green and blue differences are added up and alpha is left out: differences
            // of 20, 15 and 6 make 41 and count, while 20, 15 and 5 make 40 and do not.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40 ? 1 : 0;
        }
    return changed;
}

TEST(EffectTemplates, EveryEffectShowsWhereItWasPlaced) {
    OffscreenContext::Require();
    AssetStore::Mount(WF_TEST_ASSETS);
    RenderAssets::Register();
    UI::RegisterComponents();
    RegisterParticleKinds();
    {
        PictureBookScene scene(Width, Height);
        scene.mushroom->SetActive(false);
        // The baseline is drawn before any effect exists, so what differs later comes from the
        // effects.
        Picture empty = scene.Render();

        struct Placed {
            const char* name;
            glm::vec3 at;
            Ref<SceneObject> object;
        } world[] = {{"SparklePuff", {-2.1f, 1.2f, -1}},
                     {"DustPuff", {-0.7f, 0.05f, -1}},
                     {"ObjectAttentionParticle", {0.7f, 0.3f, -1}},
                     {"ConfettiBurst", {2.1f, 0.5f, -1}}};
        for (auto& effect : world) {
            std::string address =
                std::string("Assets/InternalAssets/Common/Effects/") + effect.name + ".mould";
            auto asset = AssetStore::Load<TemplateAsset>(address);
            effect.object = SceneObject::Instantiate(asset->Root(), effect.at, glm::quat(1, 0, 0, 0));
        }
        auto canvas = UI::CreateScreenCanvas("Canvas", {Width, Height});
        auto burst =
            AssetStore::Load<TemplateAsset>("Assets/InternalAssets/Common/Effects/CanvasSparkleBurst.mould");
        auto onCanvas = SceneObject::Instantiate(burst->Root(), canvas.Get());
        UI::RectOf(*onCanvas).SetAnchoredPosition({0, 110});

        // Effects that play on start begin at an update, so frames must run before the checks.
        // Forty of them make two thirds of a second, and each world effect must still be playing
        // with live particles then.
        for (int frame = 0; frame < 40; ++frame)
            Testing::Frame(1.0 / 60.0);
        UI::CanvasSystem::Update(Width, Height);
        Picture drawn = scene.Render();
        for (auto& effect : world) {
            auto* system = effect.object->GetComponent<ParticleSystem>();
            ASSERT_NE(system, nullptr) << effect.name;
            EXPECT_TRUE(system->IsPlaying()) << effect.name << " plays on start";
            EXPECT_GT(system->ParticleCount(), 0) << effect.name;
            glm::vec3 screen = scene.camera->WorldToScreenPoint(effect.at);
            int x = int(screen.x), y = int(screen.y);
            // The box is 100 by 100 pixels around the effect's place; more than 40 of its 10,000
            // pixels must change.
            EXPECT_GT(ChangedPixels(empty, drawn, x - 50, y - 40, x + 50, y + 60), 40)
                << effect.name << " shows";
        }
        // `drawn` was read before the overlays were rendered, so comparing with it counts just
        // what the canvas added.
        UI::CanvasSystem::RenderOverlays(Width, Height, scene.target);
        OffscreenContext::SavePng(scene.target, "effect-templates");
        Picture withCanvas = Picture::Of(scene.target);
        glm::vec3 centre = UI::RectOf(*onCanvas).Position();
        EXPECT_GT(ChangedPixels(drawn, withCanvas, int(centre.x) - 160, int(centre.y) - 160,
                                int(centre.x) + 160, int(centre.y) + 160),
                  200)
            << "the canvas burst shows";
    }
    SceneManager::Reset();
    AssetStore::Reset();
}

} // namespace
} // namespace Engine
