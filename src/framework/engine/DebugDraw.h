#pragma once

#include "engine/core/Color.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>

#include <chrono>
#include <vector>

namespace Tech::Vexel {

/// A colour of the immediate-mode drawing, set for one scope and put back when it ends.
class GUIColour {
public:
    enum class GUIColourType : int32_t { Color = 0, BackgroundColor = 1, ContentColor = 2, Gizmos = 3 };

    GUIColour(const Engine::Color& colour, GUIColourType colourType);
    ~GUIColour() { Dispose(); }
    GUIColour(const GUIColour&) = delete;
    GUIColour& operator=(const GUIColour&) = delete;
    void Dispose();

    /// The colour of that kind now; white for a kind outside the four.
    static Engine::Color Current(GUIColourType colourType);

private:
    Engine::Color _cachedColour;
    GUIColourType _colourType;
    bool _disposed = false;
};

namespace DebugDrawing {

/// A shape recorded for the developer, with its colour and life time.
class DebugDrawData {
public:
    DebugDrawData(const Engine::Color& colour, bool isWireframe, bool singleFrameOnly, float lifeTimeSeconds);

    Engine::Color Colour() const { return _colour; }
    bool IsWireframe() const { return _isWireframe; }
    bool SingleFrameOnly() const { return _singleFrameOnly; }
    /// -1: no expiry.
    float LifeTimeSeconds() const { return _lifeTimeSeconds; }
    /// Set by the first clean-up that sees the record, so every record is drawn once.
    bool ChanceToShow = false;

    bool HasExpired() const;
    bool ShouldRemoveDebugData();

private:
    Engine::Color _colour;
    bool _isWireframe;
    bool _singleFrameOnly;
    float _lifeTimeSeconds;
    std::chrono::system_clock::time_point _creationTime;
};

class DebugLineData : public DebugDrawData {
public:
    DebugLineData(glm::vec3 from, glm::vec3 to, const Engine::Color& colour, bool singleFrameOnly,
                  bool showInGameView, float lifeTime);
    glm::vec3 From, To;
    bool ShowInGameView;
};

class DebugRayData : public DebugDrawData {
public:
    DebugRayData(const Engine::Ray& ray, const Engine::Color& colour, bool singleFrameOnly, float lifeTime);
    Engine::Ray VexelRay;
};

class DebugCubeData : public DebugDrawData {
public:
    DebugCubeData(glm::vec3 centre, glm::vec3 size, glm::quat rotation, const Engine::Color& colour,
                  bool isWireframe, bool singleFrameOnly, float lifeTime);
    glm::vec3 Centre, Size;
    glm::quat Rotation;
};

class DebugSphereData : public DebugDrawData {
public:
    DebugSphereData(glm::vec3 centre, float radius, const Engine::Color& colour, bool isWireframe,
                    bool singleFrameOnly, float lifeTime);
    glm::vec3 Centre;
    float Radius;
};

/// Owns the recorded shapes, expires them every frame, draws them in the gizmo pass and draws
/// the lines marked for the game view after the camera on its object.
class DebugDrawBehaviour : public Engine::Cloneable<DebugDrawBehaviour, Engine::Component> {
public:
    DebugDrawBehaviour() = default;
    DebugDrawBehaviour(const DebugDrawBehaviour& other) : Cloneable(other) {}

    void AddLine(glm::vec3 from, glm::vec3 to, const Engine::Color& colour, bool showInGameView,
                 float lifeTimeSeconds);
    void AddLine(glm::vec3 from, glm::vec3 to, const Engine::Color& colour, bool showInGameView);
    void AddRay(const Engine::Ray& ray, const Engine::Color& colour, float lifeTimeSeconds);
    void AddRay(const Engine::Ray& ray, const Engine::Color& colour);
    void AddCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, bool isWireframe,
                 const Engine::Color& colour, float lifeTimeSeconds);
    void AddCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, bool isWireframe,
                 const Engine::Color& colour);
    void AddSphere(glm::vec3 centre, float radius, bool isWireframe, const Engine::Color& colour,
                   float lifeTimeSeconds);
    void AddSphere(glm::vec3 centre, float radius, bool isWireframe, const Engine::Color& colour);
    void Flush();

    const std::vector<DebugLineData>& Lines() const { return _debugLines; }
    const std::vector<DebugRayData>& Rays() const { return _debugRays; }
    const std::vector<DebugCubeData>& Cubes() const { return _debugCubes; }
    const std::vector<DebugSphereData>& Spheres() const { return _debugSpheres; }

    /// Every shape as lines, over the bound target with the last camera's values.
    void OnDrawGizmos() const;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawGameViewLines(Engine::Camera& camera);

    std::vector<DebugLineData> _debugLines;
    std::vector<DebugRayData> _debugRays;
    std::vector<DebugCubeData> _debugCubes;
    std::vector<DebugSphereData> _debugSpheres;
    Engine::Weak<Engine::Camera> _camera;
    Engine::Subscription _afterCamera;
};

/// The facade callers draw through. It stays off until a drawing component is given to it,
/// and a call costs one test while it is off.
class DebugDraw {
public:
    /// Start-up calls it in developer builds; drawing stays off until Use is given a component.
    static void Initialise() {}
    /// Switches drawing on into `behaviour`, or off with none.
    static void Use(DebugDrawBehaviour* behaviour);

    static void DrawLine(glm::vec3 from, glm::vec3 to, const Engine::Color& colour, float lifeTimeSeconds,
                         bool showInGameView);
    static void DrawLine(glm::vec3 from, glm::vec3 to, float lifeTimeSeconds, bool showInGameView);
    static void DrawLine(glm::vec3 from, glm::vec3 to, const Engine::Color& colour, bool showInGameView);
    static void DrawLine(glm::vec3 from, glm::vec3 to, bool showInGameView);
    static void DrawRay(const Engine::Ray& ray, const Engine::Color& colour, float lifeTimeSeconds);
    static void DrawRay(const Engine::Ray& ray, float lifeTimeSeconds);
    static void DrawRay(const Engine::Ray& ray, const Engine::Color& colour);
    static void DrawRay(const Engine::Ray& ray);
    static void DrawCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, const Engine::Color& colour,
                         float lifeTimeSeconds, bool isWireframe);
    static void DrawCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, float lifeTimeSeconds,
                         bool isWireframe);
    static void DrawCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, const Engine::Color& colour,
                         bool isWireframe);
    static void DrawCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, bool isWireframe);
    static void DrawSphere(glm::vec3 centre, float radius, const Engine::Color& colour, float lifeTimeSeconds,
                           bool isWireframe);
    static void DrawSphere(glm::vec3 centre, float radius, float lifeTimeSeconds, bool isWireframe);
    static void DrawSphere(glm::vec3 centre, float radius, const Engine::Color& colour, bool isWireframe);
    static void DrawSphere(glm::vec3 centre, float radius, bool isWireframe);
    static void Flush();

    static Engine::Color CurrentColour();
};

} // namespace DebugDrawing
} // namespace Tech::Vexel
