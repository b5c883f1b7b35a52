#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/scene/Screen.h"

#include "engine/render/CameraView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <optional>
#include <vector>

namespace Engine {
class Camera;
class Light;
} // namespace Engine
namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Activities::Activities2D {

/// The screen of a 2D game: it loads the game's scene over the world, puts everything in it on
/// the 2D activity layer and shows it through the world's render camera, switched to the
/// scene camera's flat view. When it is deleted (the game ends or is quit at any frame) the
/// scene unloads and the render camera and the sun get back exactly what they had.
/// A game's scene class names its scene in SceneName.
class ActivityScene2D : public Tech::Vexel::ScreenKind<ActivityScene2D, Tech::Vexel::Screen> {
public:
    ActivityScene2D();
    ~ActivityScene2D() override;

    /// The "2D Activity Camera", made when the scene has loaded; it goes with the screen.
    Engine::Ref<Cinecameras::Cinecamera> SceneCamera;
    Engine::Ref<Engine::Scene> SceneInstance;
    /// The camera on the first root of the scene that has one: its flat view is the game's.
    Engine::Weak<Engine::Camera> VexelCamera;

    Engine::Scene* Scene() const { return SceneInstance.Get(); }
    /// Loaded, laid on the 2D layer and shown through the render camera.
    bool IsSceneReady() const noexcept { return _ready; }

    /// How the render camera starts each frame while it shows the scene: nothing by default, as
    /// flat games paint every pixel themselves; a scene of models asks for a fresh depth buffer.
    virtual Engine::CameraClearFlags ViewClearFlags() const { return Engine::CameraClearFlags::Nothing; }
    /// The scene to load: a key of the asset tables or a scene's name; none keeps waiting.
    virtual std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const { return std::nullopt; }
    /// Loads this scene instead of SceneName.
    void SetLoadScene(Tech::Vexel::Assets::AssetKey scene) { _customSceneLoad = std::move(scene); }
    /// Moves a root object (and what is below it) into the loaded scene.
    void BringSceneNodeToScene(Engine::SceneObject& sceneNode);
    /// Every root of the loaded scene and everything below them goes on the 2D layer.
    void SetAllObjectLayers();
    /// Each object's first T, depth first from every root in scene order, a parent's before
    /// its children's.
    template <class T>
    std::vector<T*> GetAllObjectsOfTypeInScene() const {
        std::vector<T*> found;
        if (auto* scene = Scene())
            for (auto* root : scene->RootObjects())
                Collect<T>(*root, found);
        return found;
    }
    /// The camera the scene is seen through: the world's render camera it took over, else (with
    /// no world to draw over) the scene's own; none before the scene has loaded.
    Engine::Camera* ViewCamera() const;
    /// A world canvas of the scene takes presses through the camera the scene is seen through
    /// (its ray caster made if it has none); nothing without a canvas on `canvasNode`.
    void EnableCanvasPointer(Engine::SceneObject* canvasNode, bool ignoreReversedGraphics = false);
    /// The render camera and the sun take back what they had before the scene took them.
    void RestoreCamera();

protected:
    bool ShouldShowLoadingIcon() const override { return true; }
    void CreatePhysicals() override {}
    void PostLoad() override;
    Tech::Flow::Routine LoadAllContent() override;

private:
    template <class T>
    static void Collect(Engine::SceneObject& node, std::vector<T*>& found) {
        if (auto* component = node.GetComponent<T>())
            found.push_back(component);
        for (const auto& child : node.Children())
            Collect<T>(*child, found);
    }
    void SetupActivityCamera();
    void OnSceneDeleted(Tech::Flow::Transient&);

    uint32_t _activityCullingMask;
    Engine::Color _originalColor{};
    bool _originalCamOrthographic = false;
    uint32_t _originalCullingMask = 0;
    uint32_t _originalEventMask = 0;
    uint32_t _originalDirectionLightCullingMask = 0;
    Engine::CameraClearFlags _originalClearFlags{};
    /// What RestoreCamera gives back to; empty until the camera was taken.
    Engine::Weak<Engine::Camera> _takenCamera;
    Engine::Weak<Engine::Light> _takenLight;
    std::optional<Tech::Vexel::Assets::AssetKey> _customSceneLoad;
    bool _ready = false;
    bool _restored = false;
};

} // namespace Client::Activities::Activities2D
