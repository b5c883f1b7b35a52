#pragma once

// Shared by the tests that read back a composed frame; each test target links the engine's
// rendering and the scene framework itself.

#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"

#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <vector>

namespace Tech::Vexel::Testing {

/// The interface's layer, which only the canvas camera draws.
constexpr uint32_t UiLayerBit = 1u << 5;

/// The world's and the interface's cameras with the game canvas between them, for a window or
/// a full screen of that size, the world cleared to `sky`; the final pass draws into the
/// returned texture, which stands in for the screen so the composed frame can be read back.
inline Engine::Ref<Engine::RenderTexture> RigGameCanvas(int width, int height, bool fullScreen,
                                                        Engine::Color sky) {
    Engine::Screen::Update({width, height}, 1, 96, fullScreen);
    Engine::RenderTarget::SetScreen(0, width, height);
    auto canvasObject = Engine::SceneObject::Create("CanvasCamera");
    auto& canvasCamera = canvasObject->AddComponent<Engine::Camera>();
    canvasCamera.SetOrthographic(true);
    canvasCamera.SetDepth(1);
    canvasCamera.SetClearFlags(Engine::CameraClearFlags::Depth);
    canvasCamera.SetCullingMask(UiLayerBit);
    auto mainObject = Engine::SceneObject::Create("MainCamera");
    mainObject->SetTag("MainCamera");
    auto& main = mainObject->AddComponent<Engine::Camera>();
    main.SetClearFlags(Engine::CameraClearFlags::SolidColor);
    main.SetBackgroundColor(sky);
    main.SetCullingMask(~UiLayerBit);
    GameCanvas::Initialize(fullScreen, Engine::New<Engine::Material>("Wrenfold/Blit"));
    auto screen = Engine::New<Engine::RenderTexture>(width, height, 24);
    FinalCamera::Instance()->GetCamera()->SetTargetTexture(screen);
    return screen;
}

/// The two plain cameras the game canvas builds its rig around, and the canvas for a window of
/// the screen's size; the caller destroys the cameras' objects.
inline std::vector<Engine::Ref<Engine::SceneObject>> PlainGameCanvas() {
    std::vector<Engine::Ref<Engine::SceneObject>> cameras;
    for (const char* name : {"MainCamera", "CanvasCamera"}) {
        auto object = Engine::SceneObject::Create(name);
        object->AddComponent<Engine::Camera>();
        cameras.push_back(object);
    }
    GameCanvas::Initialize(false);
    return cameras;
}

} // namespace Tech::Vexel::Testing
