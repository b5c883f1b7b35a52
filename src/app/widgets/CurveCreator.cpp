/*
 * Draws a zigzag line along a Bezier curve fitted to its own rectangle and spreads the children of
 * its Content object along it. Rebuild does this in a fixed order, points, handles, line, objects,
 * outline, either on each update or once at the start. Placing the objects records their curve
 * times in Times, which DoLine later reads to glide the boundary between the two line colours to a
 * chosen object. The outline is a second CurveCreator on a copy of the object, given its width and
 * colour from here.
 */
#include "app/widgets/CurveCreator.h"

#include "app/widgets/BezierCurve.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Client::UiExtensions {

using Engine::UI::ColourGradient;

// Found or added on demand, so callers need not care whether the component exists yet.
BezierCurve& CurveCreator::Bezier() {
    if (auto* curve = GetComponent<BezierCurve>())
        return *curve;
    return Owner().AddComponent<BezierCurve>();
}

Engine::UI::RectTransform& CurveCreator::RectTransform() const {
    return dynamic_cast<Engine::UI::RectTransform&>(GetTransform());
}

Engine::UI::UILineRenderer& CurveCreator::LineRenderer() {
    if (auto* line = GetComponent<Engine::UI::UILineRenderer>())
        return *line;
    auto& line = Owner().AddComponent<Engine::UI::UILineRenderer>();
    // Set only on a renderer added here; one already on the object keeps its own setting.
    line.SetRaycastTarget(false);
    return line;
}

Engine::SceneObject* CurveCreator::ContentParent() const { return Owner().Find("Content"); }

void CurveCreator::Start() {
    // SetGradientPosition reuses this gradient and replaces only its keys, so the mode is set once
    // here.
    _gradient.GradientMode = ColourGradient::Mode::Fixed;
    // For a curve whose layout stays put: it is built once, before disabling ends the rebuilds
    // from Update.
    if (DisableAfterStart) {
        Rebuild();
        SetEnabled(false);
    }
}

void CurveCreator::Update() { Rebuild(); }

void CurveCreator::Rebuild() {
    UpdateNumBezierPoints();
    _fourCorners = RectTransform().GetWorldCorners();
    auto& bezier = Bezier();
    const glm::vec3 lowerLeft = _fourCorners[0], upperLeft = _fourCorners[1], lowerRight = _fourCorners[3];
    // With NumPoints at 0 the loop below places nothing, yet the curve still has one point; this
    // gives it a position.
    bezier.SetPointPosition(0, lowerLeft);
    // One key point has no step to take: it stays at the lower left corner.
    const float step = NumPoints > 1
                           ? glm::distance(glm::vec2(lowerLeft), glm::vec2(lowerRight)) / float(NumPoints - 1)
                           : 0.0f;
    const float z = GetTransform().Position().z;
    // Even points lie on the bottom edge and odd ones on the top. Five points across an upright
    // rectangle 400 wide are 100 apart, so the last one reaches the right edge.
    for (int i = 0; i < NumPoints; ++i)
        bezier.SetPointPosition(i,
                                {lowerLeft.x + step * float(i), i % 2 == 0 ? lowerLeft.y : upperLeft.y, z});
    // Ties the handles to the average length per point, so the curve keeps its look at other
    // sizes: length 1000, factor 0.5 and 5 points give 100. The points must be in place before the
    // length is measured.
    SetSmoothness(bezier.GetApproximateLength() * SmoothnessFactor / float(std::max(NumPoints, 1)));
    UpdateLine();
    if (IsOutlineOnly)
        return;
    PlaceObjects();
    if (OutlineCurve)
        UpdateOutline();
}

// Keeps at least one point, even for a zero or negative NumPoints.
void CurveCreator::UpdateNumBezierPoints() { Bezier().SetPointCount(std::max(NumPoints, 1)); }

void CurveCreator::SetSmoothness(float smoothness) {
    auto& bezier = Bezier();
    // Equal and opposite horizontal handles let the line pass through each point smoothly and
    // level, which rounds the peaks and dips.
    for (int i = 0; i < bezier.PointCount(); ++i)
        bezier.SetHandles(i, {-smoothness, 0, 0}, {smoothness, 0, 0});
}

void CurveCreator::UpdateLine() {
    auto& bezier = Bezier();
    // A line needs two ends: one segment asked for still draws the first point and the last.
    const int count = std::max(NumLineSegments, 2);
    std::vector<glm::vec3> positions;
    positions.reserve(size_t(count));
    // The samples include both ends of the curve: a count of 5 gives 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < count; ++i)
        positions.push_back(bezier.GetPointAt(float(i) / float(count - 1)));
    auto& line = LineRenderer();
    line.SetUseWorldSpace(true);
    line.SetPositions(std::move(positions));
    line.SetWidth(LineWidth);
}

void CurveCreator::PlaceObjects() {
    auto* content = ContentParent();
    if (content == nullptr)
        return;
    const auto& children = content->Children();
    // Three children get the times 0, 0.5 and 1. A lone child divides by 1 instead of 0 and sits
    // at the start.
    const float d = children.size() < 2 ? 1.0f : float(children.size() - 1);
    auto& bezier = Bezier();
    for (size_t i = 0; i < children.size(); ++i) {
        const float t = float(i) / d;
        UpdateTimes(int(i), t);
        auto& transform = children[i]->GetTransform();
        const glm::vec3 at = bezier.GetPointAt(t);
        // Only x and y follow the curve; the child keeps its own depth.
        transform.SetPosition({at.x, at.y, transform.Position().z});
    }
}

// Grows ten entries at a time, so Times can be longer than the list of children, with zeros in the
// spare entries. Index 12 on an empty list takes it to 20.
void CurveCreator::UpdateTimes(int index, float time) {
    while (size_t(index) >= Times.size())
        Times.resize(Times.size() + 10, 0.0f);
    Times[size_t(index)] = time;
}

void CurveCreator::SetGradient(float position) {
    ColourGradient gradient;
    gradient.GradientMode = ColourGradient::Mode::Blend;
    // The gap of 0.01 between the keys gives a short blend from one colour to the other instead of
    // a hard edge.
    gradient.ColourKeys = {{position, SecondaryLineColor}, {position + 0.01f, LineColor}};
    gradient.AlphaKeys = {{0, 1}, {1, 1}};
    LineRenderer().SetGradient(std::move(gradient));
}

void CurveCreator::SetGradientPosition(float time) {
    auto& line = LineRenderer();
    _gradient.ColourKeys = {{time, SecondaryLineColor}, {1, LineColor}};
    // Alpha is taken from the line's present gradient, so moving the colour boundary leaves its
    // transparency alone.
    _gradient.AlphaKeys = line.Gradient().AlphaKeys;
    line.SetGradient(_gradient);
}

Engine::Ref<Tech::Flow::Coroutine> CurveCreator::DoLine(int index, float finishOffset, float initialDelay,
                                                        float duration) {
    _gradientIndex = index;
    // Needs the objects to have been placed already: at() throws for an index beyond Times.
    const float t = Times.at(size_t(index));
    Engine::Weak<CurveCreator> self(this);
    // Finished glides are dropped only here, when the next one starts.
    std::erase_if(_glides, [](const auto& glide) { return glide->IsDeleted(); });
    auto glide = Engine::New<Tech::Flow::Coroutine>(
        [self, t, finishOffset, initialDelay, duration] {
            return self.operator->()->SetGradientTween(t, t - finishOffset, initialDelay, duration);
        },
        std::string(), true);
    _glides.push_back(glide);
    return glide;
}

// Waits, glides the colour boundary from where it is to finishPositionOffset, then sets it to
// position. That second value is a place on the curve, not a distance: for t = 0.5 and a
// finishOffset of 0.05, DoLine passes 0.45, so the glide ends there and the last step puts the
// boundary at 0.5.
Tech::Flow::Routine CurveCreator::SetGradientTween(float position, float finishPositionOffset,
                                                   float initialDelay, float duration) {
    Engine::Weak<CurveCreator> self(this);
    co_yield initialDelay;
    // The object may be destroyed during a wait, so its existence is checked again before its
    // members are used.
    if (!Engine::Exists(self.Get()))
        co_return;
    const auto& keys = LineRenderer().Gradient().ColourKeys;
    // Read after the delay, so the glide starts from wherever the boundary stands by then.
    const float from = keys.empty() ? 0.0f : keys.front().Time;
    Engine::TweenOptions options;
    options.Time = duration;
    options.Ease = Engine::EaseType::Linear;
    auto tween = Engine::Tweener::ValueTo(&Owner(), from, finishPositionOffset, options, [self](float value) {
        if (auto* curve = self.Get(); Engine::Exists(curve))
            curve->SetGradientPosition(value);
    });
    while (tween && !tween->IsDone())
        co_yield nullptr;
    if (auto* curve = self.Get(); Engine::Exists(curve))
        curve->SetGradientPosition(position);
}

void CurveCreator::CreateOutline() {
    if (Engine::Exists(OutlineCurve.Get()))
        return;
    // A canvas draws in hierarchy order, so the copy goes just before this object among its
    // siblings, where it is drawn first and so behind; it sits in the same rectangle.
    auto* parent = Owner().Parent();
    auto copy = Engine::SceneObject::Instantiate(Owner(), parent);
    copy->SetName("Outline");
    copy->SetSiblingIndex(Owner().SiblingIndex());
    auto* curve = copy->GetComponent<CurveCreator>();
    // Both are set before the copy's Rebuild: marked as an outline, it stops after drawing its
    // line and neither places objects nor looks for an outline of its own.
    curve->IsOutlineOnly = true;
    curve->OutlineCurve = nullptr;
    OutlineCurve = Engine::Weak<CurveCreator>(curve);
    // Collected first, because destroying children while walking the list would change it under
    // the loop.
    std::vector<Engine::SceneObject*> extra;
    for (const auto& child : copy->Children())
        if (child->Name() != "Points")
            extra.push_back(child.Get());
    for (auto* child : extra)
        Engine::SceneObject::DestroyImmediate(*child);
    curve->LineWidth = OutlineWidth;
    curve->Rebuild();
    UpdateOutline();
}

void CurveCreator::UpdateOutline() {
    auto* outline = OutlineCurve.Get();
    if (!Engine::Exists(outline))
        return;
    // The field is set along with the renderer's width, because the copy's own UpdateLine writes
    // LineWidth to its renderer on each rebuild.
    outline->LineWidth = OutlineWidth;
    ColourGradient gradient;
    gradient.GradientMode = ColourGradient::Mode::Fixed;
    gradient.ColourKeys = {{0, OutlineColor}, {1, OutlineColor}};
    gradient.AlphaKeys = {{0, 1}, {1, 1}};
    outline->LineRenderer().SetWidth(OutlineWidth);
    outline->LineRenderer().SetGradient(std::move(gradient));
}

void CurveCreator::RemapReferences(Engine::ReferenceRemap& remap) { remap(OutlineCurve); }

void CurveCreator::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    NumPoints = Int(reader, "points", NumPoints);
    SmoothnessFactor = Float(reader, "smoothness", SmoothnessFactor);
    NumLineSegments = Int(reader, "segments", NumLineSegments);
    LineWidth = Float(reader, "width", LineWidth);
    OutlineWidth = Float(reader, "outline-width", OutlineWidth);
    IsOutlineOnly = Bool(reader, "outline-only", IsOutlineOnly);
    LineColor = ColorField(reader, "colour", LineColor);
    SecondaryLineColor = ColorField(reader, "secondary-colour", SecondaryLineColor);
    OutlineColor = ColorField(reader, "outline-colour", OutlineColor);
    DisableAfterStart = Bool(reader, "disable-after-start", DisableAfterStart);
    reader.Reference("outline", OutlineCurve);
}

} // namespace Client::UiExtensions
