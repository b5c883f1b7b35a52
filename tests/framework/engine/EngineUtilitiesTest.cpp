/*
 * Exercises small engine helpers: number formatting after start-up, the scroll view's vertical
 * clamp, texture scaling, transform look-ups and the atlas rectangle stored in a mesh. The scroll
 * test drives a ClampedView, whose Move goes through ScrollRectImprovedProbe because the placement
 * method is protected; Move is therefore declared in the struct and defined only after the probe.
 * The tests share one fixture, which resets the scene state after each of them.
 */
#include "framework/engine/EngineUtilities.h"
#include "framework/engine/ScrollRectImproved.h"

#include "engine/core/Errors.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Tech::Vexel;

namespace {

class EngineUtilities : public testing::Test {
protected:
    void TearDown() override {
        Engine::SceneManager::Reset();
        Engine::Object::FreePending();
    }
};

TEST_F(EngineUtilities, NumbersAreWrittenWithAPointAfterStartUp) {
    // The printf family takes its decimal separator from the C locale, so under a comma locale the
    // same call would write "0,5".
    CultureInfoCrashPreventer::PreventCultureCrashes();
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0.5");
}

/// The view as a template makes it: the content under the view, its start at y.
struct ClampedView {
    explicit ClampedView(float startY, float contentHeight) {
        view = Engine::UI::CreateUIObject("View");
        Engine::UI::RectOf(*view).SetSizeDelta({300, 200});
        content = Engine::UI::CreateUIObject("Content", view.Get());
        auto& rect = Engine::UI::RectOf(*content);
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, contentHeight});
        // The start position has to be set before the copy below is made, because the copy is the
        // view that the tests move and clamp against this start.
        rect.SetAnchoredPosition({0, startY});
        auto& scroll = view->AddComponent<Orvane::VexelUI::ScrollRectImproved>();
        scroll.SetContent(&rect);
        scroll.ClampToContentHeight = true;
        // Woken before the content was set: wake it as the template would, with it in place.
        auto copy = Engine::SceneObject::Instantiate(*view);
        view = copy;
        // Content is the only child given to the view, so index 0 of the copy is the copied
        // content; from here no member refers to the first view.
        content = Engine::Ref<Engine::SceneObject>(copy->Children()[0].Get());
        this->scroll = copy->GetComponent<Orvane::VexelUI::ScrollRectImproved>();
    }
    void Move(glm::vec2 position);
    Engine::Ref<Engine::SceneObject> view, content;
    Orvane::VexelUI::ScrollRectImproved* scroll = nullptr;
};

} // namespace

namespace Orvane::VexelUI {
/// Reaches the protected placement, as the scroll view's own drags do.
struct ScrollRectImprovedProbe : ScrollRectImproved {
    // Naming the method through the derived type satisfies protected access, and the resulting
    // member pointer still applies to a plain ScrollRectImproved, so the view needs no cast.
    static void Move(ScrollRectImproved& view, glm::vec2 position) {
        (view.*(&ScrollRectImprovedProbe::SetContentAnchoredPosition))(position);
    }
};
} // namespace Orvane::VexelUI

namespace {

void ClampedView::Move(glm::vec2 position) {
    Orvane::VexelUI::ScrollRectImprovedProbe::Move(*scroll, position);
}

TEST_F(EngineUtilities, TheImprovedScrollViewStaysBetweenItsStartAndTheContentHeight) {
    ClampedView tall(0, 300);
    struct Case {
        float Requested, Got;
    } cases[] = {{-50, 0}, {450, 300}, {120, 120}};
    // The cases run in order on one view, and the last leaves y at 120, which the check with
    // Vertical switched off relies on.
    for (const auto& c : cases) {
        tall.Move({0, c.Requested});
        EXPECT_FLOAT_EQ(Engine::UI::RectOf(*tall.content).AnchoredPosition().y, c.Got) << c.Requested;
    }
    // Here the start, 50, lies beyond the content height, 30, so the two bounds cross. The height
    // wins: a request of -10 ends at 30, not at 50.
    ClampedView shallow(50, 30);
    for (float y : {-10.0f, 40.0f, 400.0f}) {
        shallow.Move({0, y});
        EXPECT_FLOAT_EQ(Engine::UI::RectOf(*shallow.content).AnchoredPosition().y, 30) << y;
    }
    tall.scroll->Vertical = false;
    // A y of 10 lies within 0 to 300 and would be accepted if vertical scrolling were on, so
    // staying at 120 comes from the switch and not from the clamp.
    tall.Move({0, 10});
    EXPECT_FLOAT_EQ(Engine::UI::RectOf(*tall.content).AnchoredPosition().y, 120)
        << "a view that does not scroll vertically keeps y";
}

TEST_F(EngineUtilities, ScaledTexturesSampleAtTheLowerLeftOfEachPixel) {
    // Red equals the column and green equals the row, so a sampled colour tells directly where in
    // the source it was taken.
    auto source = Engine::New<Engine::Texture2D>(2, 2);
    source->SetPixel(0, 0, Engine::Color(0, 0, 0, 1));
    source->SetPixel(1, 0, Engine::Color(1, 0, 0, 1));
    source->SetPixel(0, 1, Engine::Color(0, 1, 0, 1));
    source->SetPixel(1, 1, Engine::Color(1, 1, 0, 1));
    auto scaled = Texture2DHelper::ScaleTexture(*source, 4, 4);
    ASSERT_EQ(scaled->Width(), 4);
    for (int x = 0; x < 4; ++x) {
        // Pixel x of 4 samples at x / 4, that is 0, 0.25, 0.5 and 0.75, and not at the pixel
        // centre (x + 0.5) / 4. The tolerance is one step of an 8-bit channel.
        Engine::Color expected = source->GetPixelBilinear(x * 0.25f, 0);
        EXPECT_NEAR(scaled->GetPixel(x, 0).r, expected.r, 1.0f / 255) << x;
    }
    Engine::Color top = source->GetPixelBilinear(0.75f, 0.75f);
    EXPECT_NEAR(scaled->GetPixel(3, 3).g, top.g, 1.0f / 255);
}

TEST_F(EngineUtilities, MeshLookUpsAndAtlasRectangles) {
    auto root = Engine::SceneObject::Create("Hat");
    auto brim = Engine::SceneObject::Create("Brim", root.Get());
    auto hidden = Engine::SceneObject::Create("Feather", root.Get());
    hidden->SetActive(false);
    EXPECT_EQ(Utility::MeshHelper::FindRecursive(*root, "Hat"), &root->GetTransform());
    EXPECT_EQ(Utility::MeshHelper::FindRecursive(root->GetTransform(), "Brim"), &brim->GetTransform());
    EXPECT_EQ(Utility::MeshHelper::FindRecursive(*root, "Feather"), nullptr)
        << "inactive ones are not searched";

    auto mesh = Engine::New<Engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    brim->AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
    auto& renderer = brim->AddComponent<Engine::MeshRenderer>();
    Utility::MeshHelper::DoMeshUvStuff(renderer, Engine::Rect(0.25f, 0.5f, 0.125f, 0.25f));
    // Read back through the filter and not from the local mesh, because the filter may hold a
    // different mesh after the call.
    auto own = brim->GetComponent<Engine::MeshFilter>()->SharedMesh();
    ASSERT_EQ(own->Colors().size(), 3u);
    // The rectangle travels as a vertex colour: x, y, width and height become r, g, b and a,
    // repeated for each of the three vertices.
    EXPECT_EQ(own->Colors()[2], Engine::Color(0.25f, 0.5f, 0.125f, 0.25f));

    // Only the child has a mesh filter, so this also shows that the filter is looked for on the
    // renderer's own object and not further down.
    auto& bare = root->AddComponent<Engine::MeshRenderer>();
    try {
        Utility::MeshHelper::DoMeshUvStuff(bare, Engine::Rect(0, 0, 1, 1));
        ADD_FAILURE() << "no mesh filter";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("no mesh filter attached to: "), std::string::npos);
    }
}

} // namespace
