/*
 * Drives the cloud shadows by writing global shader values. A shared table maps a sanitised scene
 * name to the controller with that scene's settings, camera and cloud picture.
 * SetupScenesCloudSettings finds or builds the entry and writes its values; after that, each
 * AreaEntered event writes them again, or switches the clouds off when the entered scene has no
 * entry. The shader values are global, so whichever controller wrote last is the one in effect.
 */
#include "world/areas/CloudController.h"

#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"

#include "assets/World.h"
#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/general/Log.h"
#include "framework/scene/Scope.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace Client {

using Tech::Flow::Routine;
using Table = std::map<std::string, std::shared_ptr<CloudController>>;

namespace {
/// The clouds' handler of area entries; a restart makes a new area manager, which gets it again.
Engine::Subscription& Subscribed() {
    static Engine::Subscription subscription;
    return subscription;
}

// Anything but an array of exactly three elements gives the fallback, including the null that
// stands for an absent key.
glm::vec3 Vec3(const nlohmann::json& j, glm::vec3 fallback) {
    if (!j.is_array() || j.size() != 3)
        return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

/// By key through the mapping table once it is read; before, by the asset's own address.
Tech::Vexel::Assets::AssetKey KeyOrAddress(Engine::EnumKey key, std::string address) {
    if (Tech::Vexel::Assets::Asset::Initialized())
        return Tech::Vexel::Assets::AssetKey(key);
    return Tech::Vexel::Assets::AssetKey(std::move(address));
}

void SetFloat(const char* name, float value) { Engine::Shader::SetGlobal(name, value); }

float CloudsValue() {
    // The shader global is itself the only record of the on/off state. One that was never set, or
    // holds another type, counts as off.
    const auto* value =
        Engine::Shader::FindGlobal(Engine::PropertyToId(CloudController::CloudsEnabledShaderId));
    return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : 0.0f;
}
} // namespace

CloudControllerSettings CloudControllerSettings::FromJson(const std::string& text) {
    CloudControllerSettings settings;
    // With exceptions turned off, broken text gives a discarded value, which is not an object, so
    // the defaults come back. Keys missing from good text keep their defaults one by one.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object())
        return settings;
    settings.CameraPosition = Vec3(j.value("CameraPosition", nlohmann::json()), settings.CameraPosition);
    settings.CameraRotation = Vec3(j.value("CameraRotation", nlohmann::json()), settings.CameraRotation);
    if (auto d = j.value("CloudMovementDirection", nlohmann::json()); d.is_array() && d.size() == 2)
        settings.CloudMovementDirection = {d[0].get<float>(), d[1].get<float>()};
    settings.CloudMovementSpeed = j.value("CloudMovementSpeed", settings.CloudMovementSpeed);
    settings.CloudStrength = j.value("CloudStrength", settings.CloudStrength);
    settings.CloudSize = j.value("CloudSize", settings.CloudSize);
    return settings;
}

// The table is shared so that a running setup can hold it while Reset drops it, and so that the
// scopes' handlers can watch it weakly.
std::shared_ptr<Table>& CloudController::CloudSceneList() {
    static std::shared_ptr<Table> table;
    return table;
}

const Table& CloudController::Controllers() {
    // Gives callers a valid, empty table to search before the first setup and after a Reset.
    static const Table none;
    return CloudSceneList() ? *CloudSceneList() : none;
}

void CloudController::Reset() {
    CloudSceneList() = nullptr;
    // The subscription must still be set when it is removed from the manager; it is cleared only
    // afterwards.
    if (auto* manager = Areas::AreaManager::Instance())
        manager->AreaEntered.Remove(Subscribed());
    Subscribed() = {};
    SetCloudShadersActive(false);
}

CloudController::CloudController(Tech::Vexel::Scope* scope, CloudControllerSettings settings,
                                 const std::string& sceneName)
    : _cloudControllerSettings(settings) {
    Engine::SceneObject* object = nullptr;
    // With a scope, the camera's node is made through it; without one, the controller owns the
    // object itself. Either way it is reached through weak pointers, and View and Projection have
    // fallbacks for when the camera is gone.
    if (scope) {
        object = &scope->NewSceneNode("Cloud Controller for " + sceneName);
    } else {
        _ownedCameraObject = Engine::New<Engine::SceneObject>("Editor Cloud Controller for " + sceneName);
        object = _ownedCameraObject.Get();
    }
    cameraGO = Engine::Weak<Engine::SceneObject>(object);
    auto& camera = object->AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    // The camera draws nothing: its mask is empty and it is disabled. It is there only to supply
    // the matrices that project the clouds.
    camera.SetCullingMask(0);
    camera.SetEnabled(false);
    object->GetTransform().SetPosition(settings.CameraPosition);
    object->GetTransform().SetEulerAngles(settings.CameraRotation);
    _camera = Engine::Weak<Engine::Camera>(&camera);
}

CloudController::~CloudController() = default;

Routine CloudController::Load(Tech::Vexel::Scope*) {
    // A controller that already has its picture keeps it, so calling this again costs nothing.
    if (_cloudTex)
        co_return;
    // The picture is shared by every scene's clouds and kept by the store's own cache; it tiles
    // across the whole ground.
    try {
        _cloudTex = Engine::RenderAssets::LoadTexture("assets/internalassets/world/misc/cloudshadow.png",
                                                      Engine::WrapMode::Repeat);
    } catch (const std::exception& error) {
        // A missing picture is not fatal: the texture stays null and SetGlobals falls back to an
        // aspect of 1.
        Tech::General::Log::Warning("#Clouds#[Clouds] No cloud picture: " + std::string(error.what()));
    }
}

glm::mat4 CloudController::View() const {
    if (auto* camera = _camera.Get())
        return camera->View().WorldToCamera();
    // Rebuilds the view from the settings when the camera is gone. The translation applies first,
    // then the rotation's inverse, which for a pure rotation is its transpose. With position (0,
    // 10, 0) and no rotation, the world point (0, 10, 0) lands on the origin.
    glm::mat4 rotation = glm::mat4_cast(glm::quat(glm::radians(_cloudControllerSettings.CameraRotation)));
    return glm::transpose(rotation) * glm::translate(glm::mat4(1), -_cloudControllerSettings.CameraPosition);
}

glm::mat4 CloudController::Projection(float a) const {
    auto* camera = _camera.Get();
    float size = camera ? camera->OrthographicSize() : 5.0f;
    float nearClip = camera ? camera->NearClipPlane() : 0.3f;
    float farClip = camera ? camera->FarClipPlane() : 1000.0f;
    // Half the width of the projected area; the height follows from the aspect. A size of 5 with
    // CloudSize 2 gives r = 10, and an aspect of 2 then spans -10 to 10 across and -5 to 5 up.
    float r = size * _cloudControllerSettings.CloudSize;
    // Keeps a zero or negative aspect from dividing by zero or flipping the picture.
    if (a <= 0)
        a = 1;
    return glm::ortho(-r, r, -r / a, r / a, nearClip, farClip);
}

void CloudController::SetGlobals() const {
    // The casts matter: as whole numbers, a picture 512 wide and 1024 high would give 0 instead of
    // 0.5.
    float aspect = _cloudTex && _cloudTex->Height() > 0
                       ? static_cast<float>(_cloudTex->Width()) / static_cast<float>(_cloudTex->Height())
                       : 1.0f;
    Engine::Shader::SetGlobal("_CloudCameraView", View());
    Engine::Shader::SetGlobal("_CloudCameraProjection", Projection(aspect));
    SetFloat("_CloudSpeed", _cloudControllerSettings.CloudMovementSpeed);
    SetFloat("_CloudStrength", _cloudControllerSettings.CloudStrength);
    Engine::Shader::SetGlobal("_CloudMovementDirection",
                              glm::vec4(_cloudControllerSettings.CloudMovementDirection, 0, 0));
    Engine::Shader::SetGlobal("_CloudTex", Engine::Ref<Engine::Texture>(_cloudTex.Get()));
}

void CloudController::SetCloudShadersActive(bool active) {
    SetFloat(CloudsEnabledShaderId, active ? 1.0f : 0.0f);
}

// Turns 1 into 0 and 0 into 1; a value never set counts as 0 and so becomes 1.
void CloudController::InvertActiveState() { SetFloat(CloudsEnabledShaderId, 1.0f - CloudsValue()); }

bool CloudController::CloudsEnabled() { return CloudsValue() > 0.5f; }

void CloudController::OnEnteredArea_Handler(Areas::Area& area) {
    // The name must be sanitised just as SetupScenesCloudSettings does it, or the lookup would
    // miss the entry.
    std::string key = Tech::General::AssetHelper::SanitizeMemberName(area.Data().SceneName());
    const auto& table = Controllers();
    auto found = table.find(key);
    if (found == table.end()) {
        SetCloudShadersActive(false);
        return;
    }
    SetCloudShadersActive(true);
    found->second->SetGlobals();
}

Routine CloudController::SetupScenesCloudSettings(Tech::Vexel::Scope& scope, std::string sceneName) {
    if (!CloudSceneList())
        CloudSceneList() = std::make_shared<Table>();
    // Each world entry has its own area manager: follow the current one.
    if (auto* manager = Areas::AreaManager::Instance()) {
        // Removing the earlier subscription first keeps repeated setups from handling one area
        // entry several times.
        manager->AreaEntered.Remove(Subscribed());
        Subscribed() = manager->AreaEntered.Add(&OnEnteredArea_Handler);
    }
    // Passes the shared pointer itself, so the table outlives the waits below even if Reset drops
    // it meanwhile.
    co_yield SetupScenesCloudSettings(CloudSceneList(), &scope, std::move(sceneName), true, false);
}

Routine CloudController::SetupScenesCloudSettings(std::shared_ptr<Table> table, Tech::Vexel::Scope* scope,
                                                  std::string sceneName, bool setActive,
                                                  bool invertActiveState) {
    std::string key = Tech::General::AssetHelper::SanitizeMemberName(sceneName);
    std::shared_ptr<CloudController> controller;
    // A scene already in the table reuses its controller and loads nothing.
    if (auto found = table->find(key); found != table->end()) {
        controller = found->second;
    } else {
        // Only scenes named in SceneCloudSettings have clouds. For others the clouds are switched
        // off, whatever the two flags ask for.
        auto member = Engine::TryParseEnum<SceneCloudSettings>(key, true);
        if (!member) {
            SetCloudShadersActive(false);
            co_return;
        }
        using Settings = Client::Assets::World::CloudSettings;
        // The number of one enum is cast straight to the other, so the two must list their scenes
        // with the same values. The address used in its place is built from the member's name in
        // lower case.
        auto assetKey = KeyOrAddress(Engine::EnumKey(static_cast<Settings>(static_cast<int32_t>(*member))),
                                     "assets/internalassets/world/cloudsettings/" +
                                         Tech::General::AsciiLower(Engine::EnumName(*member)) + ".json");
        Engine::Ref<Engine::TextAsset> text;
        // With a scope the text is loaded while the routine waits; without one it is loaded on the
        // spot.
        if (scope) {
            auto future = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(assetKey, scope);
            co_yield future;
            if (future->Available())
                text = future->Value();
        } else {
            text = Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::TextAsset>(assetKey, nullptr);
        }
        // A settings file that cannot be loaded still gives clouds, with the default settings.
        auto settings = text ? CloudControllerSettings::FromJson(text->Text()) : CloudControllerSettings{};
        controller = std::make_shared<CloudController>(scope, settings, key);
        // The entry goes into the table only after this wait, so an area entered in the meantime
        // finds no half-loaded controller.
        co_yield controller->Load(scope);
        (*table)[key] = controller;
        if (scope) {
            // Weak pointers keep this handler from holding the table or the controller alive until
            // the scope ends.
            std::weak_ptr<Table> weakTable = table;
            std::weak_ptr<CloudController> weakController = controller;
            scope->Deleted.Add([weakTable, weakController, key](Tech::Flow::Transient&) {
                auto t = weakTable.lock();
                auto c = weakController.lock();
                // The entry is erased only if it is still this controller. A later setup may have
                // put another one under the same key, and that one must stay.
                if (t && c)
                    if (auto found = t->find(key); found != t->end() && found->second == c)
                        t->erase(found);
            });
        }
    }
    // Inverting takes precedence over setActive; with both false the switch stays as it is.
    if (invertActiveState)
        InvertActiveState();
    else if (setActive)
        SetCloudShadersActive(true);
    // Written whether the clouds are on or off, so that switching them on later shows this scene's
    // values.
    controller->SetGlobals();
}

} // namespace Client
