#include "support/world/WorldCommands.h"

#include "support/drive/Driver.h"

#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/areas/CloudController.h"
#include "world/cameras/CameraControllers.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"

#include "AreaTables.h"

#include "framework/animation/BezierSpline.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Drive {

namespace {

using Client::Areas::AreaManager;
using Client::Cinecameras::Cinecamera;
using Client::EditorWorldData::CameraNode;
using Client::EditorWorldData::RuntimeObjectCamera;
using Client::EditorWorldData::RuntimeObjectSpline;
using Client::Enums::LerpMode;

/// The camera the script looks through, over the game's, until the script looks back or the
/// area it stands in is deleted.
Engine::Ref<Cinecamera>& Looking() {
    static Engine::Ref<Cinecamera> camera;
    return camera;
}

void LookBack() {
    if (auto& camera = Looking(); camera && !camera->IsDeleted())
        camera->Delete(LerpMode::Snap);
    Looking() = nullptr;
}

Client::Areas::Area& CurrentArea() {
    auto* manager = AreaManager::Instance();
    if (!manager || !manager->Current())
        throw Failure("the child is in no area");
    return *manager->Current();
}

/// Looks through camera data by its own controller, as the game would place it.
void LookThrough(Engine::Ref<RuntimeObjectCamera> data, const std::string& name) {
    LookBack();
    auto& area = CurrentArea();
    if (!Client::Physicals::GameCamera::CameraStack())
        throw Failure("there is no game camera to look through " + name);
    auto camera = Engine::New<Cinecamera>(area, name, *data, LerpMode::Snap);
    camera->SetCamera(data, LerpMode::Snap);
    Looking() = camera;
}

/// A camera on a rail from `from` to `to` that tracks the child, with its lens keys crowded
/// near the start: wide at 0.15 of the way, narrow again at the end.
Engine::Ref<RuntimeObjectCamera> RailCamera(glm::vec3 from, glm::vec3 to, glm::vec3 lookAt) {
    std::vector<Tech::Vexel::Splines::SplineDataPoint> points;
    glm::vec3 along = to - from;
    glm::vec3 tangent = glm::normalize(along);
    for (int i = 0; i <= 200; ++i)
        points.emplace_back(from + along * (float(i) / 200), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), tangent);
    auto rail = Engine::New<RuntimeObjectSpline>();
    rail->Spline = Engine::New<Tech::Vexel::Splines::BezierSpline>(points, glm::length(along));
    auto data = Engine::New<RuntimeObjectCamera>();
    data->Mode = Tech::Vexel::CameraMode::Spline;
    data->Fov = 40;
    data->ClippingPlanes = {0.3f, 1000.0f};
    data->SetPosition(from);
    data->CameraSpline = rail;
    data->UseRotationNodes = true;
    data->TargetRadius = 0.01f;
    data->SlowDownRadius = 0.5f;
    data->MaxTrackSpeed = 4;
    data->MaxRotationSpeed = 2;
    auto node = [&](float time, float fov) {
        CameraNode n;
        n.SplineTime = time;
        n.FieldOfView = fov;
        glm::vec3 eye = from + along * time;
        n.Rotation = Engine::Transform::LookRotation(lookAt - eye);
        return n;
    };
    data->CameraNodes = {node(0, 30), node(0.15f, 60), node(1, 24)};
    return data;
}

} // namespace

/// What a game drawn over the world changes on the render camera and the sun, and the clouds.
struct RenderCameraState {
    Engine::CameraClearFlags Clear{};
    Engine::Color Background{};
    uint32_t Culling = 0, Events = 0, SunMask = 0;
    bool Orthographic = false, Clouds = false;

    static std::optional<RenderCameraState> Now() {
        auto* camera = Client::Physicals::GameCamera::CamrigRender();
        if (!camera)
            return std::nullopt;
        RenderCameraState state{camera->ClearFlags(),
                                camera->BackgroundColor(),
                                camera->CullingMask(),
                                camera->EventMask(),
                                0,
                                camera->Orthographic(),
                                Client::CloudController::CloudsEnabled()};
        if (auto* sun = Client::Physicals::GameCamera::CameraLayout().DirectionalLight.Get())
            state.SunMask = sun->CullingMask();
        return state;
    }
    bool operator==(const RenderCameraState& o) const {
        return Clear == o.Clear && Background.r == o.Background.r && Background.g == o.Background.g &&
               Background.b == o.Background.b && Background.a == o.Background.a && Culling == o.Culling &&
               Events == o.Events && SunMask == o.SunMask && Orthographic == o.Orthographic &&
               Clouds == o.Clouds;
    }
};

std::optional<RenderCameraState>& SavedRenderCamera() {
    static std::optional<RenderCameraState> saved;
    return saved;
}

/// Where the render camera stands and which way it looks.
struct RenderView {
    glm::vec3 Position{0};
    glm::vec3 Forward{0};

    static std::optional<RenderView> Now() {
        auto* camera = Client::Physicals::GameCamera::CamrigRender();
        if (!camera)
            return std::nullopt;
        const auto& transform = camera->GetTransform();
        return RenderView{transform.Position(), transform.Forward()};
    }
};

std::optional<RenderView>& SavedRenderView() {
    static std::optional<RenderView> saved;
    return saved;
}

/// The camera of that name among the current area's tables (`TABLE FIELD`).
Engine::Ref<RuntimeObjectCamera> AreaCamera(const std::string& table, const std::string& field) {
    auto& area = CurrentArea();
    const auto& all = Client::Areas::Generated::GeneratedAreaTables();
    auto tables = all.find(area.AreaName());
    if (tables == all.end())
        throw Failure("the current area has no tables");
    for (const auto& [name, records] : tables->second())
        if (name == table)
            for (const auto& [key, record] : records)
                if (key == field) {
                    auto camera = Engine::Cast<RuntimeObjectCamera>(record);
                    if (!camera)
                        throw Failure(table + "." + field + " is no camera");
                    return camera;
                }
    throw Failure("the current area's tables hold no " + table + "." + field);
}

void RegisterCameraCommands() {
    // `render-camera-save`, then `render-camera-as-saved`: the render camera's clear flags,
    // colour, culling and event masks and projection, the sun's mask and the clouds are as they
    // were; `render-camera-2d [depth]`: they show the 2D layer alone, flat, clearing nothing
    // (or, with `depth`, a fresh depth and stencil each frame).
    Commands::Register("render-camera-save", [](Context&, const std::vector<std::string>&) {
        SavedRenderCamera() = RenderCameraState::Now();
        if (!SavedRenderCamera())
            throw Failure("there is no render camera");
    });
    Commands::RegisterCondition("render-camera-as-saved", [](Context&, const std::vector<std::string>&) {
        auto now = RenderCameraState::Now();
        return now && SavedRenderCamera() && *now == *SavedRenderCamera();
    });
    Commands::RegisterCondition("render-camera-2d", [](Context&, const std::vector<std::string>& a) {
        if (a.size() > 1 || (a.size() == 1 && a[0] != "depth"))
            throw Failure("usage: render-camera-2d [depth]");
        const auto clear = a.empty() ? Engine::CameraClearFlags::Nothing : Engine::CameraClearFlags::Depth;
        auto now = RenderCameraState::Now();
        return now && now->Orthographic && now->Culling == (1u << 19) && now->Events == (1u << 19) &&
               now->Clear == clear && (now->SunMask & (1u << 19)) == 0;
    });
    // `render-view-save`, then `render-view-as-saved [METRES]`: the render camera stands where
    // it stood, within METRES (a centimetre by default), and looks the same way.
    Commands::Register("render-view-save", [](Context&, const std::vector<std::string>&) {
        SavedRenderView() = RenderView::Now();
        if (!SavedRenderView())
            throw Failure("there is no render camera");
    });
    Commands::RegisterCondition("render-view-as-saved", [](Context&, const std::vector<std::string>& a) {
        if (a.size() > 1)
            throw Failure("usage: render-view-as-saved [METRES]");
        const float tolerance = a.empty() ? 0.01f : std::stof(a[0]);
        auto now = RenderView::Now();
        const auto& saved = SavedRenderView();
        return now && saved && glm::distance(now->Position, saved->Position) <= tolerance &&
               glm::dot(now->Forward, saved->Forward) >= 0.9999f;
    });
    // `render-view-at TABLE FIELD [METRES]`: the render camera stands where that camera of the
    // current area's tables stands, within METRES (a centimetre by default), and looks its way.
    Commands::RegisterCondition("render-view-at", [](Context&, const std::vector<std::string>& a) {
        if (a.size() < 2 || a.size() > 3)
            throw Failure("usage: render-view-at TABLE FIELD [METRES]");
        const auto camera = AreaCamera(a[0], a[1]);
        const float tolerance = a.size() == 3 ? std::stof(a[2]) : 0.01f;
        auto now = RenderView::Now();
        const glm::vec3 forward = camera->Rotation() * glm::vec3(0, 0, 1);
        return now && glm::distance(now->Position, camera->Position()) <= tolerance &&
               glm::dot(now->Forward, forward) >= 0.9999f;
    });
    // `look-through TABLE FIELD`: the world is seen through that camera of the current area's
    // tables, placed by its own mode, until `look-back`.
    Commands::Register("look-through", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("look-through TABLE FIELD");
        LookThrough(AreaCamera(a[0], a[1]), a[0] + "." + a[1]);
    });
    Commands::Register("look-back", [](Context&, const std::vector<std::string>&) { LookBack(); });
    // `rail-camera X1 Z1 X2 Z2 HEIGHT`: a camera that runs on a rail HEIGHT metres up between the
    // two points and tracks the child, its lens keyed unevenly along the rail.
    Commands::Register("rail-camera", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 5)
            throw Failure("rail-camera X1 Z1 X2 Z2 HEIGHT");
        float h = std::stof(a[4]);
        glm::vec3 from(std::stof(a[0]), h, std::stof(a[1]));
        glm::vec3 to(std::stof(a[2]), h, std::stof(a[3]));
        // The keys look at the line the rail runs along, on the ground four metres to its side.
        glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), to - from));
        glm::vec3 middle = (from + to) * 0.5f - side * 4.0f;
        middle.y = 0;
        LookThrough(RailCamera(from, to, middle), "Rail Camera");
    });
    // `wait-for lens FOV [TOLERANCE]`: the camera the script looks through has that field of view.
    Commands::RegisterCondition("lens", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("lens FOV [TOLERANCE]");
        auto& camera = Looking();
        if (!camera || camera->IsDeleted())
            throw Failure("the script looks through no camera of its own");
        float tolerance = a.size() == 2 ? std::stof(a[1]) : 0.5f;
        return std::abs(camera->FieldOfView() - std::stof(a[0])) <= tolerance;
    });
}

} // namespace Drive
