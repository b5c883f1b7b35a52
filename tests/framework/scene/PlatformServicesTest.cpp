/*
 * Checks the platform helpers against a headless application and null system services that list
 * the addresses they are asked to open, so the results can be read back from the list. The second
 * test is pure geometry and needs no application.
 */
#include "framework/scene/PlatformServices.h"

#include "engine/platform/Application.h"
#include "engine/platform/System.h"
#include "engine/platform/Window.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace Tech::Vexel;

namespace {

TEST(PlatformServices, MinimiseAndOpenPagesInTheBrowser) {
    Engine::ApplicationOptions options;
    options.Headless = true;
    Engine::Application::Start(options);
    EXPECT_FALSE(Engine::Application::GetWindow().IsMinimised());
    WindowsHelper::MinimiseWindow();
    EXPECT_TRUE(Engine::Application::GetWindow().IsMinimised());

    auto services = Engine::SystemServices::Null();
    Engine::SystemServices::Install(services);
    EXPECT_TRUE(WebView::OpenURL("https://example.org/help"));
    EXPECT_TRUE(EmbeddedWebView::Display("https://example.org/story", Engine::Rect(0.1f, 0.1f, 0.5f, 0.5f)));
    // Resizing and dismissing open no page: the list below holds just the two addresses asked for
    // before.
    EmbeddedWebView::SetNormalisedFrame(Engine::Rect(0, 0, 1, 1));
    EmbeddedWebView::Dismiss();
    EXPECT_FALSE(WebView::OpenURL("file:///etc/passwd")) << "only web addresses reach the browser";
    EXPECT_EQ(services->OpenedUrls(),
              (std::vector<std::string>{"https://example.org/help", "https://example.org/story"}));
    Engine::Application::Stop();
}

TEST(PlatformServices, FrustumPlanesOfACameraMatrix) {
    glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.5f, 0.3f, 100.0f);
    // The camera stands at z = -10 and looks toward +z, so the origin lies 10 ahead of it, between
    // the near distance of 0.3 and the far one of 100.
    glm::mat4 view = glm::lookAt(glm::vec3(0, 0, -10), glm::vec3(0), glm::vec3(0, 1, 0));
    std::array<Engine::Plane, 6> planes;
    // With the view matrix multiplied in, the planes are in world space, and so are the points
    // tested against them.
    CameraHelper::CalculateFrustumPlanes(projection * view, planes);
    for (const auto& plane : planes) {
        EXPECT_GT(plane.SignedDistance({0, 0, 0}), 0) << "the point in view is inside every plane";
    }
    EXPECT_LT(planes[4].SignedDistance({0, 0, -20}), 0) << "behind the camera is outside the near plane";
}

} // namespace
