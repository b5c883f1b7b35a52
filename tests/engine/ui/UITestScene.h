#pragma once

#include "offscreen/OffscreenContext.h"

#include "engine/input/Input.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ViewRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/UIObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine::UI::Testing {

/// A screen of the canvas's reference size, stepped like the frame loop steps it.
struct UIScreen {
    static constexpr int Width = 1152;
    static constexpr int Height = 784;

    /// One frame: input, updates, the canvases.
    static void Step(float seconds = 1.0f / 60.0f, float width = Width, float height = Height) {
        Time::BeginFrame(seconds);
        Input::BeginFrame();
        SceneManager::RunUpdate();
        SceneManager::RunLateUpdate();
        CanvasSystem::Update(width, height);
        SceneManager::FlushDestroyed();
    }

    /// Clears a target to a colour and draws the overlay canvases over it.
    static int Draw(const Ref<RenderTexture>& target, Color background) {
        CameraView clear;
        clear.target = target;
        clear.clearFlags = CameraClearFlags::SolidColor;
        clear.background = background;
        DrawList nothing;
        ViewRenderer::Render(clear, nothing);
        return CanvasSystem::RenderOverlays(float(target->Width()), float(target->Height()), target);
    }

    /// RGBA of one pixel, origin lower left.
    static std::array<uint8_t, 4> Pixel(const Ref<RenderTexture>& target, int x, int y) {
        auto bytes = RenderTarget::ReadPixels(target, x, y, 1, 1);
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
};

/// A rounded square with a soft edge: nine-sliced, it makes panels and buttons of any size.
inline Ref<Sprite> RoundedSprite(int size = 64, int radius = 24, Color fill = Color::White()) {
    auto texture = New<Texture2D>(size, size, TextureFormat::RGBA32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float cx = std::clamp(x + 0.5f, float(radius), float(size - radius));
            float cy = std::clamp(y + 0.5f, float(radius), float(size - radius));
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, Color(fill.r, fill.g, fill.b, fill.a * alpha));
        }
    }
    texture->Apply(false);
    return Sprite::Create(texture, Rect(0, 0, float(size), float(size)), {0.5f, 0.5f}, 100,
                          glm::vec4(float(radius)));
}

inline Ref<Sprite> SolidSprite(Color colour, int size = 8) {
    auto texture = New<Texture2D>(size, size, TextureFormat::RGBA32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, colour);
    texture->Apply(false);
    return Sprite::Create(texture, 100);
}

/// Places a rectangle by its lower-left corner and size in its parent (anchored lower left).
inline void Place(SceneObject& object, glm::vec2 position, glm::vec2 size) {
    auto& rect = RectOf(object);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

/// A screen canvas with an event system on the real pointer path, cleared after each test.
class PointerCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        canvas = CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height});
        auto system = CreateUIObject("EventSystem");
        system->AddComponent<EventSystem>();
        system->AddComponent<InputModule>();
    }
    void TearDown() override {
        SceneManager::Reset();
        Input::Reset();
    }

    Ref<SceneObject> canvas;
};

} // namespace Engine::UI::Testing
