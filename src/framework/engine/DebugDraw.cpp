/*
 * Records debug shapes and draws them as lines. Calls enter through the static DebugDraw facade,
 * which adds the current colour and passes them to the DebugDrawBehaviour given to Use; that
 * component keeps one list for each kind of shape. Its Update ages the records, OnDrawGizmos draws
 * them all, and a camera callback draws the lines marked for the game view. GUIColour keeps the
 * shared immediate-mode colours, which the gizmo pass sets for one shape at a time. Both the
 * colours and the facade return to their initial state on a static reset.
 */
#include "framework/engine/DebugDraw.h"

#include "engine/core/StaticReset.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace Tech::Vexel {

namespace {
// The one store behind every GUIColour, indexed by the numeric value of the colour type. It starts
// white and is filled with white again on a static reset.
std::array<Engine::Color, 4>& GuiColours() {
    static std::array<Engine::Color, 4> colours{Engine::Color::White(), Engine::Color::White(),
                                                Engine::Color::White(), Engine::Color::White()};
    // The initialiser of a function-local static runs once, so the reset is registered on the
    // first call and not again on later ones.
    static bool registered = [] {
        Engine::StaticReset::Register("GUIColour", [] { colours.fill(Engine::Color::White()); });
        return true;
    }();
    (void)registered;
    return colours;
}
// An enum value can be cast from any integer, so this test must come before each use of the type
// as an array index.
bool Known(GUIColour::GUIColourType type) { return int32_t(type) >= 0 && int32_t(type) < 4; }
} // namespace

// The initialiser list reads the old colour before the body overwrites it; swapping the two would
// make Dispose restore the new colour. Nested scopes of one type must end in reverse order, since
// each puts back what it found. An unknown type changes nothing.
GUIColour::GUIColour(const Engine::Color& colour, GUIColourType colourType)
    : _cachedColour(Current(colourType)), _colourType(colourType) {
    if (Known(colourType))
        GuiColours()[size_t(colourType)] = colour;
}

// May be called early by hand. The flag then makes the destructor's call do nothing, so it can't
// overwrite a colour that was set in between.
void GUIColour::Dispose() {
    if (_disposed)
        return;
    _disposed = true;
    if (Known(_colourType))
        GuiColours()[size_t(_colourType)] = _cachedColour;
}

Engine::Color GUIColour::Current(GUIColourType colourType) {
    return Known(colourType) ? GuiColours()[size_t(colourType)] : Engine::Color::White();
}

namespace DebugDrawing {

DebugDrawData::DebugDrawData(const Engine::Color& colour, bool isWireframe, bool singleFrameOnly,
                             float lifeTimeSeconds)
    : _colour(colour), _isWireframe(isWireframe), _singleFrameOnly(singleFrameOnly),
      _lifeTimeSeconds(lifeTimeSeconds), _creationTime(std::chrono::system_clock::now()) {}

// Exactly -1 means no expiry. Otherwise the record expires once the wall clock reaches creation
// time plus life time: one made at 10 s with a life of 2.5 s expires at 12.5 s. A life time of 0
// has expired by the first check.
bool DebugDrawData::HasExpired() const {
    if (_lifeTimeSeconds == -1)
        return false;
    // Going through a double duration keeps fractions of a second, which whole seconds would lose.
    auto end = _creationTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double>(_lifeTimeSeconds));
    return std::chrono::system_clock::now() >= end;
}

// Changes the record as well as testing it: the first call only sets ChanceToShow and keeps the
// record, whatever its life time. A single-frame record therefore survives one clean-up and goes
// at the second, and a timed one can go at the second at the earliest.
bool DebugDrawData::ShouldRemoveDebugData() {
    if (!ChanceToShow) {
        ChanceToShow = true;
        return false;
    }
    return _singleFrameOnly || HasExpired();
}

DebugLineData::DebugLineData(glm::vec3 from, glm::vec3 to, const Engine::Color& colour, bool singleFrameOnly,
                             bool showInGameView, float lifeTime)
    : DebugDrawData(colour, false, singleFrameOnly, lifeTime), From(from), To(to),
      ShowInGameView(showInGameView) {}

DebugRayData::DebugRayData(const Engine::Ray& ray, const Engine::Color& colour, bool singleFrameOnly,
                           float lifeTime)
    : DebugDrawData(colour, false, singleFrameOnly, lifeTime), VexelRay(ray) {}

DebugCubeData::DebugCubeData(glm::vec3 centre, glm::vec3 size, glm::quat rotation,
                             const Engine::Color& colour, bool isWireframe, bool singleFrameOnly,
                             float lifeTime)
    : DebugDrawData(colour, isWireframe, singleFrameOnly, lifeTime), Centre(centre), Size(size),
      Rotation(rotation) {}

DebugSphereData::DebugSphereData(glm::vec3 centre, float radius, const Engine::Color& colour,
                                 bool isWireframe, bool singleFrameOnly, float lifeTime)
    : DebugDrawData(colour, isWireframe, singleFrameOnly, lifeTime), Centre(centre), Radius(radius) {}

// The overloads with a life time pass false for single-frame, so only the clock, Flush or the end
// of the component removes the record.
void DebugDrawBehaviour::AddLine(glm::vec3 from, glm::vec3 to, const Engine::Color& colour,
                                 bool showInGameView, float lifeTimeSeconds) {
    _debugLines.emplace_back(from, to, colour, false, showInGameView, lifeTimeSeconds);
}
// The overloads without a life time pass true for single-frame. The -1 switches the clock off,
// which leaves the second clean-up to remove the record.
void DebugDrawBehaviour::AddLine(glm::vec3 from, glm::vec3 to, const Engine::Color& colour,
                                 bool showInGameView) {
    _debugLines.emplace_back(from, to, colour, true, showInGameView, -1.0f);
}
void DebugDrawBehaviour::AddRay(const Engine::Ray& ray, const Engine::Color& colour, float lifeTimeSeconds) {
    _debugRays.emplace_back(ray, colour, false, lifeTimeSeconds);
}
void DebugDrawBehaviour::AddRay(const Engine::Ray& ray, const Engine::Color& colour) {
    _debugRays.emplace_back(ray, colour, true, -1.0f);
}
// The record takes the colour before the wireframe flag, the reverse of the order here.
void DebugDrawBehaviour::AddCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, bool isWireframe,
                                 const Engine::Color& colour, float lifeTimeSeconds) {
    _debugCubes.emplace_back(centre, size, rotation, colour, isWireframe, false, lifeTimeSeconds);
}
void DebugDrawBehaviour::AddCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, bool isWireframe,
                                 const Engine::Color& colour) {
    _debugCubes.emplace_back(centre, size, rotation, colour, isWireframe, true, -1.0f);
}
void DebugDrawBehaviour::AddSphere(glm::vec3 centre, float radius, bool isWireframe,
                                   const Engine::Color& colour, float lifeTimeSeconds) {
    _debugSpheres.emplace_back(centre, radius, colour, isWireframe, false, lifeTimeSeconds);
}
void DebugDrawBehaviour::AddSphere(glm::vec3 centre, float radius, bool isWireframe,
                                   const Engine::Color& colour) {
    _debugSpheres.emplace_back(centre, radius, colour, isWireframe, true, -1.0f);
}

// Drops every record at once, including those that have not yet had their chance to show.
void DebugDrawBehaviour::Flush() {
    _debugLines.clear();
    _debugRays.clear();
    _debugCubes.clear();
    _debugSpheres.clear();
}

// Ages all four lists by one step. ShouldRemoveDebugData changes the record, so it must run once
// per record and update; a second pass in the same frame would remove single-frame shapes too
// soon.
void DebugDrawBehaviour::Update() {
    auto clean = [](auto& list) {
        std::erase_if(list, [](auto& record) { return record.ShouldRemoveDebugData(); });
    };
    clean(_debugLines);
    clean(_debugRays);
    clean(_debugCubes);
    clean(_debugSpheres);
}

// Without a camera on the same object nothing is subscribed, and lines marked for the game view
// appear in the gizmo pass alone.
void DebugDrawBehaviour::OnEnable() {
    if (auto* camera = Owner().GetComponent<Engine::Camera>()) {
        _camera = Engine::Weak<Engine::Camera>(camera);
        _afterCamera = camera->PostRender.Add(this, &DebugDrawBehaviour::DrawGameViewLines);
    }
}

// The camera is held weakly and may be gone by now, in which case there is nothing to unsubscribe
// from.
void DebugDrawBehaviour::OnDisable() {
    if (auto* camera = _camera.Get())
        camera->PostRender.Remove(_afterCamera);
    _camera = {};
}

// Runs after the camera has rendered. Only lines carry the game-view mark, so the other shapes are
// not drawn here.
void DebugDrawBehaviour::DrawGameViewLines(Engine::Camera&) {
    for (const auto& line : _debugLines)
        if (line.ShowInGameView) {
            glm::vec3 pair[] = {line.From, line.To};
            Engine::Graphics::DrawLines(pair, line.Colour());
        }
}

namespace {
/// A sphere as three great circles.
std::vector<glm::vec3> SphereLines(glm::vec3 centre, float radius) {
    // Points come in pairs, two for each segment: 3 circles of 24 segments give 144 points.
    constexpr int Segments = 24;
    std::vector<glm::vec3> pairs;
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < Segments; ++i) {
            // Gives point k of the circle around `axis`. The modulo picks the other two
            // coordinates: axis 2 uses x and y. With 24 segments, k = 6 is a quarter turn, and k =
            // 24 comes back round to the start, which closes the circle.
            auto at = [&](int k) {
                float angle = glm::two_pi<float>() * float(k) / Segments;
                glm::vec3 p(0);
                p[(axis + 1) % 3] = std::cos(angle) * radius;
                p[(axis + 2) % 3] = std::sin(angle) * radius;
                return centre + p;
            };
            pairs.push_back(at(i));
            pairs.push_back(at(i + 1));
        }
    return pairs;
}
/// The twelve edges of a unit box under a matrix.
std::vector<glm::vec3> BoxLines(const glm::mat4& matrix) {
    std::vector<glm::vec3> pairs;
    // Each of the low three bits picks a side on x, y and z: 5 (binary 101) is the corner (0.5,
    // -0.5, 0.5) before the matrix.
    auto corner = [&](int bits) {
        glm::vec4 p((bits & 1) ? 0.5f : -0.5f, (bits & 2) ? 0.5f : -0.5f, (bits & 4) ? 0.5f : -0.5f, 1);
        return glm::vec3(matrix * p);
    };
    // An edge joins two corners that differ in one bit. Taking it only from the corner where that
    // bit is clear gives each edge once: corner 0 starts three edges, corner 7 none, 12 in all.
    for (int a = 0; a < 8; ++a)
        for (int bit : {1, 2, 4})
            if (!(a & bit)) {
                pairs.push_back(corner(a));
                pairs.push_back(corner(a | bit));
            }
    return pairs;
}
} // namespace

// Each shape sets the gizmo colour for its own loop pass, and the scope puts the earlier colour
// back before the next shape. Cubes and spheres come out as lines whatever their wireframe flag
// says.
void DebugDrawBehaviour::OnDrawGizmos() const {
    using Type = GUIColour::GUIColourType;
    for (const auto& line : _debugLines) {
        GUIColour scope(line.Colour(), Type::Gizmos);
        glm::vec3 pair[] = {line.From, line.To};
        Engine::Graphics::DrawLines(pair, GUIColour::Current(Type::Gizmos));
    }
    for (const auto& ray : _debugRays) {
        GUIColour scope(ray.Colour(), Type::Gizmos);
        // The direction is not normalised here, so its length is the length of the drawn line.
        glm::vec3 pair[] = {ray.VexelRay.Origin, ray.VexelRay.Origin + ray.VexelRay.Direction};
        Engine::Graphics::DrawLines(pair, GUIColour::Current(Type::Gizmos));
    }
    for (const auto& cube : _debugCubes) {
        GUIColour scope(cube.Colour(), Type::Gizmos);
        // Applied from right to left: the unit box is scaled, then turned about its own centre,
        // then moved. Another order would skew the box or swing it around the origin.
        glm::mat4 matrix = glm::translate(glm::mat4(1), cube.Centre) * glm::mat4_cast(cube.Rotation) *
                           glm::scale(glm::mat4(1), cube.Size);
        Engine::Graphics::DrawLines(BoxLines(matrix), GUIColour::Current(Type::Gizmos));
    }
    for (const auto& sphere : _debugSpheres) {
        GUIColour scope(sphere.Colour(), Type::Gizmos);
        Engine::Graphics::DrawLines(SphereLines(sphere.Centre, sphere.Radius),
                                    GUIColour::Current(Type::Gizmos));
    }
}

namespace {
// The state that all the static draw calls share. Current outlives a call, so shapes drawn without
// a colour take the last one given.
struct Facade {
    Engine::Weak<DebugDrawBehaviour> Target;
    Engine::Color Current = Engine::Color::White();
    bool On = false;
};
// A static reset replaces the whole state, which turns drawing off and the colour white until Use
// is called again.
Facade& TheFacade() {
    static Facade facade;
    static bool registered = [] {
        Engine::StaticReset::Register("DebugDraw", [] { facade = Facade(); });
        return true;
    }();
    (void)registered;
    return facade;
}
} // namespace

// Leaves the current colour as it was, so switching components does not change it.
void DebugDraw::Use(DebugDrawBehaviour* behaviour) {
    auto& facade = TheFacade();
    facade.Target = Engine::Weak<DebugDrawBehaviour>(behaviour);
    facade.On = behaviour != nullptr;
}

Engine::Color DebugDraw::CurrentColour() { return TheFacade().Current; }

// Declares `facade` in the function that uses it and returns from that function while drawing is
// off. It must therefore stand first in a function that returns void, and the code after it relies
// on that name.
#define WF_DEBUG_DRAW_GUARD                                                                                  \
    auto& facade = TheFacade();                                                                              \
    if (!facade.On)                                                                                          \
        return;

// The overloads with a colour store it and then call the matching one without. The colour stays
// for later calls; while drawing is off the guard returns first and the colour is not stored.
void DebugDraw::DrawLine(glm::vec3 from, glm::vec3 to, const Engine::Color& colour, float lifeTimeSeconds,
                         bool showInGameView) {
    WF_DEBUG_DRAW_GUARD
    facade.Current = colour;
    DrawLine(from, to, lifeTimeSeconds, showInGameView);
}
void DebugDraw::DrawLine(glm::vec3 from, glm::vec3 to, float lifeTimeSeconds, bool showInGameView) {
    WF_DEBUG_DRAW_GUARD
    facade.Target->AddLine(from, to, facade.Current, showInGameView, lifeTimeSeconds);
}
void DebugDraw::DrawLine(glm::vec3 from, glm::vec3 to, const Engine::Color& colour, bool showInGameView) {
    WF_DEBUG_DRAW_GUARD
    facade.Current = colour;
    // With no life time among the arguments this picks the single-frame overload.
    DrawLine(from, to, showInGameView);
}
void DebugDraw::DrawLine(glm::vec3 from, glm::vec3 to, bool showInGameView) {
    WF_DEBUG_DRAW_GUARD
    facade.Target->AddLine(from, to, facade.Current, showInGameView);
}
void DebugDraw::DrawRay(const Engine::Ray& ray, const Engine::Color& colour, float lifeTimeSeconds) {
    WF_DEBUG_DRAW_GUARD
    facade.Current = colour;
    DrawRay(ray, lifeTimeSeconds);
}
void DebugDraw::DrawRay(const Engine::Ray& ray, float lifeTimeSeconds) {
    WF_DEBUG_DRAW_GUARD
    facade.Target->AddRay(ray, facade.Current, lifeTimeSeconds);
}
void DebugDraw::DrawRay(const Engine::Ray& ray, const Engine::Color& colour) {
    WF_DEBUG_DRAW_GUARD
    facade.Current = colour;
    DrawRay(ray);
}
void DebugDraw::DrawRay(const Engine::Ray& ray) {
    WF_DEBUG_DRAW_GUARD
    facade.Target->AddRay(ray, facade.Current);
}
void DebugDraw::DrawCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, const Engine::Color& colour,
                         float lifeTimeSeconds, bool isWireframe) {
    WF_DEBUG_DRAW_GUARD
    facade.Current = colour;
    DrawCube(centre, size, rotation, lifeTimeSeconds, isWireframe);
}
void DebugDraw::DrawCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, float lifeTimeSeconds,
                         bool isWireframe) {
    WF_DEBUG_DRAW_GUARD
    facade.Target->AddCube(centre, size, rotation, isWireframe, facade.Current, lifeTimeSeconds);
}
void DebugDraw::DrawCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, const Engine::Color& colour,
                         bool isWireframe) {
    WF_DEBUG_DRAW_GUARD
    facade.Current = colour;
    DrawCube(centre, size, rotation, isWireframe);
}
void DebugDraw::DrawCube(glm::vec3 centre, glm::vec3 size, glm::quat rotation, bool isWireframe) {
    WF_DEBUG_DRAW_GUARD
    facade.Target->AddCube(centre, size, rotation, isWireframe, facade.Current);
}
void DebugDraw::DrawSphere(glm::vec3 centre, float radius, const Engine::Color& colour, float lifeTimeSeconds,
                           bool isWireframe) {
    WF_DEBUG_DRAW_GUARD
    facade.Current = colour;
    DrawSphere(centre, radius, lifeTimeSeconds, isWireframe);
}
void DebugDraw::DrawSphere(glm::vec3 centre, float radius, float lifeTimeSeconds, bool isWireframe) {
    WF_DEBUG_DRAW_GUARD
    facade.Target->AddSphere(centre, radius, isWireframe, facade.Current, lifeTimeSeconds);
}
void DebugDraw::DrawSphere(glm::vec3 centre, float radius, const Engine::Color& colour, bool isWireframe) {
    WF_DEBUG_DRAW_GUARD
    facade.Current = colour;
    DrawSphere(centre, radius, isWireframe);
}
void DebugDraw::DrawSphere(glm::vec3 centre, float radius, bool isWireframe) {
    WF_DEBUG_DRAW_GUARD
    facade.Target->AddSphere(centre, radius, isWireframe, facade.Current);
}
// Empties the component's lists but leaves the current colour.
void DebugDraw::Flush() {
    WF_DEBUG_DRAW_GUARD
    facade.Target->Flush();
}

#undef WF_DEBUG_DRAW_GUARD

} // namespace DebugDrawing
} // namespace Tech::Vexel
