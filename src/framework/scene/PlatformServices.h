#pragma once

#include "engine/core/BoundingBox.h"
#include "engine/render/Rect.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <string>

namespace Tech::Vexel {

/// The six frustum planes of a projection times world-to-camera matrix, without allocating.
class CameraHelper {
public:
    static void CalculateFrustumPlanes(const glm::mat4& matrix, std::array<Engine::Plane, 6>& planes);
};

/// The application's window on desktop systems.
class WindowsHelper {
public:
    /// Minimises the application's window; nothing without one.
    static void MinimiseWindow();
};

/// Web pages open in the system's browser.
class WebView {
public:
    /// False when the address is not an http or https one, or no browser took it.
    static bool OpenURL(const std::string& url);
};

/// A page shown inside the application on other systems; here it opens in the system's browser
/// as WebView does, and the frame is not used.
class EmbeddedWebView {
public:
    static bool Display(const std::string& url) { return Display(url, Engine::Rect(0, 0, 1, 1)); }
    static bool Display(const std::string& url, const Engine::Rect& normalisedFrame);
    static void SetNormalisedFrame(const Engine::Rect&) {}
    static void Dismiss() {}
};

} // namespace Tech::Vexel
