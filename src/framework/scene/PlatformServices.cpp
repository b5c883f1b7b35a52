/*
 * Hands calls straight to the engine and keeps no state; both web views end in the same system
 * call, so a page asked for with a frame opens just as OpenURL would open it.
 */
#include "framework/scene/PlatformServices.h"

#include "engine/platform/Application.h"
#include "engine/platform/System.h"
#include "engine/platform/Window.h"

namespace Tech::Vexel {

void CameraHelper::CalculateFrustumPlanes(const glm::mat4& matrix, std::array<Engine::Plane, 6>& planes) {
    Engine::Frustum::CalculatePlanes(matrix, planes);
}

void WindowsHelper::MinimiseWindow() { Engine::Application::GetWindow().Minimise(); }

bool WebView::OpenURL(const std::string& url) { return Engine::SystemServices::Current().OpenUrl(url); }

bool EmbeddedWebView::Display(const std::string& url, const Engine::Rect&) { return WebView::OpenURL(url); }

} // namespace Tech::Vexel
