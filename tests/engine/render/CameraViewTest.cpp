/*
 * Checks the camera's geometry by numbers alone, without drawing. Points are sent from the world
 * to the screen or viewport and back, boxes are tested against the planes taken from a view's
 * matrices, and the main camera is looked up among scene objects. A CameraView is filled in field
 * by field and is given the size of the screen with each call that depends on it.
 */
#include "engine/render/CameraView.h"
#include "engine/core/BoundingBox.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CameraView, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        bool orthographic;
        Rect viewport;
        glm::vec3 world;
    };
    // A perspective view of the whole screen, one with a tenth left free on either side, and an
    // orthographic one with an eighth left free below and above.
    for (const Case& c :
         {Case{false, Rect(0, 0, 1, 1), {1, 2, 7}}, Case{false, Rect(0.1f, 0, 0.8f, 1), {-2, 0.5f, 4}},
          Case{true, Rect(0, 0.125f, 1, 0.75f), {3, -1, 10}}}) {
        CameraView view;
        view.position = {0.5f, 1, -3};
        view.rotation = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
        view.orthographic = c.orthographic;
        view.viewport = c.viewport;
        glm::vec3 screen = view.WorldToScreenPoint(c.world, 1152, 784);
        ExpectNear(view.ScreenToWorldPoint(screen, 1152, 784), c.world);
        glm::vec3 vp = view.WorldToViewportPoint(c.world, 1152, 784);
        ExpectNear(view.ViewportToWorldPoint(vp, 1152, 784), c.world);
        // Depth is measured along the view's direction, not as the straight distance to the point,
        // which is longer for a point off the axis.
        EXPECT_NEAR(vp.z, glm::dot(c.world - view.position, view.Forward()), 1e-3f)
            << "z is the distance in front";
        // The pointer's ray through the point's pixel starts on the near plane and reaches it.
        Ray ray = view.ScreenPointToRay(glm::vec2(screen), 1152, 784);
        EXPECT_NEAR(glm::dot(ray.Origin - view.position, view.Forward()), view.nearClip, 1e-3f);
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
        // The direction has length 1, so the dot product is the distance to travel along the ray.
        ExpectNear(ray.GetPoint(glm::dot(c.world - ray.Origin, ray.Direction)), c.world);
    }
}

TEST(CameraView, ViewportCentreAndPixelRect) {
    CameraView view;
    view.viewport = Rect(0.1f, 0, 0.8f, 1);
    // The viewport covers pixels 240 to 2160 of 2400, so a point straight ahead lands at 1200.
    glm::vec3 centre = view.WorldToScreenPoint({0, 0, 5}, 2400, 1080);
    EXPECT_NEAR(centre.x, 1200, 1e-2);
    EXPECT_NEAR(centre.y, 540, 1e-2);
    EXPECT_EQ(view.PixelRect(2400, 1080), Rect(240, 0, 1920, 1080));
    EXPECT_NEAR(view.Aspect(2400, 1080), 1920.0f / 1080.0f, 1e-5);
    // The viewport's aspect decides the picture: a point at the top edge of a 60 degree view.
    glm::vec3 top = view.WorldToViewportPoint({0, std::tan(glm::radians(30.0f)) * 5, 5}, 2400, 1080);
    // The point is tan 30° * 5, about 2.89, above the axis at depth 5: half of the default 60
    // degrees, so exactly the top edge, where y is 1.
    EXPECT_NEAR(top.y, 1, 1e-4);
}

TEST(Frustum, PlanesSeparateInsideFromOutside) {
    CameraView view;
    view.position = {0, 0, 0};
    view.nearClip = 0.5f;
    view.farClip = 50;
    std::array<Plane, 6> planes;
    Frustum::CalculatePlanes(view.Projection(100, 100) * view.WorldToCamera(), planes);
    Frustum f{planes};
    struct Case {
        glm::vec3 center;
        float size;
        bool inside;
    };
    // The size counts from the centre to each side. At depth 10 the view reaches 5.77 to the
    // right, so a box at 6.2 with 0.5 starts at 5.7 and is still partly in. The one at depth 0.2
    // reaches 0.7, past the near plane at 0.5.
    for (const Case& c : {Case{{0, 0, 10}, 1, true}, Case{{0, 0, -5}, 1, false}, Case{{0, 0, 60}, 1, false},
                          Case{{20, 0, 10}, 1, false}, Case{{6.2f, 0, 10}, 0.5f, true} /* crosses the edge */,
                          Case{{0, 0, 0.2f}, 0.5f, true} /* crosses the near plane */}) {
        EXPECT_EQ(f.Intersects({c.center, glm::vec3(c.size)}), c.inside) << c.center.x << " " << c.center.z;
    }
}

TEST(Camera, MainIsTheTaggedEnabledCamera) {
    Ref<SceneObject> other = SceneObject::Create("Other");
    // This camera is enabled but its object has no tag, so there is no main camera yet.
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    Ref<SceneObject> main = SceneObject::Create("MainCamera");
    main->SetTag("MainCamera");
    auto& camera = main->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // The disabled camera leaves this list too; the one that remains is the untagged camera.
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
}

} // namespace
} // namespace Engine
