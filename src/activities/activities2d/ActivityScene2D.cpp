/*
 * Carries a 2D activity's screen from its overlay on the screen stack to the return of the camera
 * it borrowed. LoadAllContent waits for a scene key, loads the scene and finds its camera;
 * PostLoad then sets the layers, takes over the render camera and raises the ready flag that
 * ActivityLoop2DSupport::LoadScene polls. SetupActivityCamera saves the former camera and light
 * values, the only record RestoreCamera has to work from. Deleting the screen runs OnSceneDeleted,
 * which unloads the scene and restores those values.
 */
#include "activities/activities2d/ActivityScene2D.h"

#include "activities/ActivityHost.h"

#include "app/services/Layers.h"

#include "world/areas/AreaManager.h"
#include "world/areas/CloudController.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Coroutine.h"
#include "framework/general/Log.h"
#include "framework/scene/Physical2D.h"
#include "framework/scene/ScopeOwnership.h"

#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Client::Activities::Activities2D {

using Tech::Flow::Routine;

// The same mask serves the camera's culling, its events and the bits taken from the light, so the
// three agree on what belongs to the activity.
ActivityScene2D::ActivityScene2D() : _activityCullingMask(LayersUtility::ToMask(Layers::N2DActivities)) {}

ActivityScene2D::~ActivityScene2D() = default;

// Before LoadAllContent has set SceneInstance this does nothing, and the node stays where it was.
void ActivityScene2D::BringSceneNodeToScene(Engine::SceneObject& sceneNode) {
    if (auto* scene = Scene())
        Engine::SceneManager::MoveObjectToScene(sceneNode, *scene);
}

void ActivityScene2D::SetAllObjectLayers() {
    if (auto* scene = Scene())
        for (auto* root : scene->RootObjects())
            Tech::Vexel::Physical2D::ChangeAllLayersTo(*root, static_cast<int>(Layers::N2DActivities));
}

Routine ActivityScene2D::LoadAllContent() {
    Tech::Vexel::ScreenManager::Overlay(*this);
    co_yield Screen::LoadAllContent();
    // A scene class that has not said which scene yet is waited for.
    std::optional<Tech::Vexel::Assets::AssetKey> target;
    // Both sources are asked again on each pass, so a SetLoadScene call made during the wait ends
    // it. A custom key wins over SceneName, and one given after this loop has ended does not
    // affect this load.
    while (!(target = _customSceneLoad ? _customSceneLoad : SceneName()))
        co_yield nullptr;
    auto load = Tech::Vexel::Assets::Asset::LoadSceneAsync(*target);
    // Quit while the scene is on its way: it is unloaded when it arrives.
    load->Deleted.Add([self = Engine::Weak<ActivityScene2D>(this)](Tech::Flow::Transient& arrived) {
        auto& future = static_cast<Tech::Flow::Future<Engine::Ref<Engine::Scene>>&>(arrived);
        // The future can end without a value, so that is tested before the scene is touched. While
        // the screen lives the scene is kept, and OnSceneDeleted unloads it later.
        if ((!self || self->IsDeleted()) && future.Available() && future.Value() &&
            future.Value()->IsLoaded())
            Engine::SceneManager::UnloadSceneAsync(*future.Value());
    });
    co_yield load;
    if (!load->Available() || !load->Value())
        throw Engine::InvalidOperationError("The 2D scene " + target->ToString() + " did not load");
    SceneInstance = load->Value();
    Tech::Vexel::ScopeOwnership::AddScene(*this, *SceneInstance);
    for (auto* root : SceneInstance->RootObjects())
        if (auto* camera = root->GetComponent<Engine::Camera>()) {
            VexelCamera = Engine::Weak<Engine::Camera>(camera);
            break;
        }
    // SetupActivityCamera uses VexelCamera without a check, so loading has to stop here. Only root
    // objects were searched: a camera on a child object does not count.
    if (!VexelCamera)
        throw Engine::InvalidOperationError("The 2D scene " + SceneInstance->Name() +
                                            " has no root with a camera");
    SetAllObjectLayers();
    // Attached once SceneInstance is set. Until the load has finished, the handler on the load
    // itself covers a screen that is deleted early.
    Deleted.Add(this, &ActivityScene2D::OnSceneDeleted);
}

void ActivityScene2D::PostLoad() {
    Screen::PostLoad();
    if (!SceneInstance)
        return;
    // Repeated for objects that joined the scene after the pass in LoadAllContent. Anything added
    // later keeps its own layer until this is called again.
    SetAllObjectLayers();
    NewCoroutine(
        [self = Engine::Weak<ActivityScene2D>(this), name = SceneInstance->Name()] {
            return CloudController::SetupScenesCloudSettings(*self.Lock(), name);
        },
        true);
    if (!ActivityHost::IsClassroomMode())
        Deleted.Add(this, [](Tech::Flow::Transient&) {
            // The world's clouds come back with the world; the scene that asked is going.
            auto& scopeOf = Areas::AreaManager::TransitionScope();
            // The transition scope comes from a callable that may itself be empty, hence a test
            // for the callable and another for what it returns.
            auto* scope = scopeOf ? scopeOf() : nullptr;
            if (!scope || scope->IsDeleted())
                return;
            // Made apart from this screen's own NewCoroutine, because the screen is already being
            // deleted when this handler runs.
            Engine::New<Tech::Flow::Coroutine>(
                [keep = Engine::Weak<Tech::Vexel::Scope>(scope)] {
                    return CloudController::SetupScenesCloudSettings(
                        *keep.Lock(), Engine::EnumName(SceneCloudSettings::World));
                },
                std::string("World clouds"), true);
        });
    SetupActivityCamera();
    // Set last, because LoadScene goes on as soon as it is true and ViewCamera returns null until
    // then. Set any earlier, it could expose a camera that is only half set up.
    _ready = true;
}

void ActivityScene2D::SetupActivityCamera() {
    auto* own = VexelCamera.Get();
    // Needed although the camera may be switched off below: with no render camera, this is the one
    // that shows the scene.
    own->SetCullingMask(_activityCullingMask);
    SceneCamera =
        Engine::New<Cinecameras::Cinecamera>(*this, "2D Activity Camera", *own, Enums::LerpMode::Snap);
    SceneCamera->SetOrthographic(own->Orthographic());
    SceneCamera->SetOrthographicSize(own->OrthographicSize());
    auto* render = Physicals::GameCamera::CamrigRender();
    // Leaving here keeps _takenCamera and _takenLight empty, so RestoreCamera later finds nothing
    // to give back.
    if (!render)
        return; // No world to draw over: the scene's own camera shows it.
    // One drawing of the 2D layer: the render camera's.
    own->SetEnabled(false);
    // All the old values are read before the first setter runs. A setter moved above these reads
    // would have its new value saved as the original.
    _takenCamera = Engine::Weak<Engine::Camera>(render);
    _originalClearFlags = render->ClearFlags();
    _originalColor = render->BackgroundColor();
    _originalCullingMask = render->CullingMask();
    _originalCamOrthographic = render->Orthographic();
    _originalEventMask = render->EventMask();
    render->SetClearFlags(ViewClearFlags());
    render->SetOrthographic(own->Orthographic());
    render->SetEventMask(_activityCullingMask);
    render->SetCullingMask(_activityCullingMask);
    render->SetBackgroundColor(own->BackgroundColor());
    if (auto* light = Physicals::GameCamera::CameraLayout().DirectionalLight.Get()) {
        _takenLight = Engine::Weak<Engine::Light>(light);
        _originalDirectionLightCullingMask = light->CullingMask();
        // Clears just the activity's bits: a light mask of binary 1110 with an activity mask of
        // 0100 becomes 1010. The light stops reaching the 2D layer and still lights the others.
        light->SetCullingMask(_originalDirectionLightCullingMask & ~_activityCullingMask);
    }
}

Engine::Camera* ActivityScene2D::ViewCamera() const {
    // A null camera here makes ActivityLoop2DSupport::FlatHit fall back to the main camera.
    if (!_ready)
        return nullptr;
    if (auto* render = _takenCamera.Get())
        return render;
    return VexelCamera.Get();
}

void ActivityScene2D::EnableCanvasPointer(Engine::SceneObject* canvasNode, bool ignoreReversedGraphics) {
    auto* canvas = canvasNode ? canvasNode->GetComponent<Engine::UI::Canvas>() : nullptr;
    if (!canvas)
        return;
    // The camera is looked up once, at the time of the call, so call this after the screen is
    // ready or the canvas is given null. A ray caster that already exists keeps its own setting,
    // and `ignoreReversedGraphics` applies only to one added here.
    canvas->SetWorldCamera(ViewCamera());
    if (!canvasNode->GetComponent<Engine::UI::GraphicRaycaster>())
        canvasNode->AddComponent<Engine::UI::GraphicRaycaster>().IgnoreReversedGraphics =
            ignoreReversedGraphics;
}

void ActivityScene2D::OnSceneDeleted(Tech::Flow::Transient&) {
    if (SceneInstance) {
        Tech::General::Log::Debug("Unloading Scene {0} ({1}) - is Loaded? {2}", SceneInstance->Name(),
                                  SceneInstance->Path(), SceneInstance->IsLoaded());
        if (SceneInstance->IsLoaded())
            Engine::SceneManager::UnloadSceneAsync(*SceneInstance);
    }
    RestoreCamera();
}

void ActivityScene2D::RestoreCamera() {
    // This is public and also runs on deletion. Once the camera has been given back, a second call
    // must not write the old values over changes made since.
    if (_restored)
        return;
    // The camera and the light are held weakly and tested separately, so if one has gone the other
    // still gets its values back.
    if (auto* render = _takenCamera.Get()) {
        _restored = true;
        render->SetCullingMask(_originalCullingMask);
        render->SetBackgroundColor(_originalColor);
        render->SetOrthographic(_originalCamOrthographic);
        render->SetEventMask(_originalEventMask);
        render->SetClearFlags(_originalClearFlags);
    }
    if (auto* light = _takenLight.Get())
        light->SetCullingMask(_originalDirectionLightCullingMask);
}

} // namespace Client::Activities::Activities2D
