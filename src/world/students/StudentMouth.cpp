/*
 * Moves a child's mouth by swapping the material on its renderer, following a curve that belongs
 * to the playing clip. `Load` brings the shape materials and curves into the scope and must finish
 * before a `StudentMouth` is constructed, because the constructor takes whatever is there. From
 * then on `Update` runs each tick: a change of animator state picks a new clip and curve, and the
 * curve's value at the current time is the number of the shape to show.
 */
#include "world/students/StudentMouth.h"

#include "assets/World.h"
#include "framework/animation/AnimationCurvesScriptableObject.h"
#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"
#include "framework/scene/Scope.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Enum.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <cctype>
#include <cmath>

namespace Client::Physicals {

using Shapes = Client::Assets::World::Physicals::Actors_::Player_::Customization::MouthShapes;
using Curves = Tech::Vexel::Animation::AnimationCurvesScriptableObject;

namespace {
constexpr const char* CurvesAddress = "Assets/InternalAssets/World/Physicals/Actors/Player/MouthCurves.json";

/// One set of curves serves every mouth; each new mouth takes the latest its scope loaded.
Engine::Ref<Curves>& SharedCurves() {
    static Engine::Ref<Curves> curves;
    return curves;
}

void Report(const std::string& message) {
    Engine::Diagnostics::Report(Engine::Severity::Error, "Mouth", message);
}
} // namespace

// Reads the three digits after the prefix and ignores what follows: "Mouth012" gives 12, and so
// would "Mouth0123". A shorter name, another prefix or a non-digit gives -1, which the constructor
// skips.
int StudentMouth::ShapeNumber(std::string_view memberName) {
    constexpr std::string_view prefix = "Mouth";
    if (memberName.size() < prefix.size() + 3 || memberName.substr(0, prefix.size()) != prefix)
        return -1;
    int number = 0;
    for (char c : memberName.substr(prefix.size(), 3)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Requests just what the scope lacks and returns a barrier over those loads, or null when both are
// present, so callers must test the result before waiting.
Engine::Ref<Tech::Flow::Barrier> StudentMouth::Load(Tech::Vexel::Scope& scope) {
    bool haveCurves = scope.Assets.Contains(Tech::Vexel::Assets::AssetKey(CurvesAddress));
    bool haveShapes = !scope.Assets.GetGroup<Engine::Material, Shapes>().Empty();
    if (haveCurves && haveShapes)
        return nullptr;
    auto barrier = Engine::New<Tech::Flow::Barrier>();
    if (!haveShapes)
        barrier->Add(Tech::Vexel::Assets::Asset::LoadGroupAsync<Engine::Material, Shapes>(&scope));
    if (!haveCurves)
        barrier->Add(Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(
            Tech::Vexel::Assets::AssetKey(CurvesAddress), &scope,
            [](const Engine::Ref<Engine::TextAsset>& text) {
                // If the text did not load, the shared curves stay as they were, possibly null;
                // the mouth code tests for that before use.
                if (text)
                    SharedCurves() = Curves::Parse(text->Text(), "MouthCurves");
            }));
    return barrier;
}

// Indexes the materials by shape number, since the curves speak in numbers. The reference to the
// curves is taken once, so curves parsed later do not reach a mouth already built.
StudentMouth::StudentMouth(Tech::Vexel::Scope& scope) {
    auto group = scope.Assets.GetGroup<Engine::Material, Shapes>();
    for (auto& [shape, material] : group)
        if (int number = ShapeNumber(Engine::EnumName(shape)); number >= 0 && material)
            _mouthMaterials[number] = material;
    _curves = SharedCurves();
}

StudentMouth::~StudentMouth() = default;

void StudentMouth::SetMouthMaterial(Engine::Renderer& mouth, Engine::Ref<Engine::Material> material) {
    mouth.SetSharedMaterial(std::move(material));
}

// The sign is dropped and the fraction cut, so 3.9 and -3.2 both mean shape 3. Returning early on
// an unchanged number spares the renderer a material change on most ticks.
void StudentMouth::UpdateMouthFrame(float value, Engine::Renderer& mouth) {
    int number = static_cast<int>(std::trunc(std::abs(value)));
    if (number == _mouthFrame)
        return;
    _mouthFrame = number;
    auto found = _mouthMaterials.find(number);
    if (found == _mouthMaterials.end()) {
        // Logged once for each change; the mouth keeps the shape it had.
        Report("couldn't find mouth texture: " + std::to_string(number));
        return;
    }
    SetMouthMaterial(mouth, found->second);
}

// For callers that know the clip and time themselves. A clip without a curve puts the mouth back
// to shape 0 instead of leaving it at the last shape spoken.
void StudentMouth::Update(const Engine::AnimationClip* clip, float time, Engine::Renderer& mouth) {
    _currentMouthCurve = clip && _curves ? _curves->GetCurve(clip->Name()) : nullptr;
    if (_currentMouthCurve)
        UpdateMouthFrame(_currentMouthCurve->Evaluate(time), mouth);
    else if (_mouthFrame != 0)
        UpdateMouthFrame(0, mouth);
}

// Unlike `UpdateMouthFrame`, it sets the material even when the number is unchanged, and names the
// clip in its error.
void StudentMouth::ShowShape(int number, Engine::Renderer& mouth, const std::string& clipName) {
    _mouthFrame = number;
    auto found = _mouthMaterials.find(number);
    if (found == _mouthMaterials.end()) {
        Report("couldn't find mouth texture: " + std::to_string(number) + " for animation: " + clipName);
        return;
    }
    SetMouthMaterial(mouth, found->second);
}

// Clip and curve are looked up here, once per state, and reused by `Update` on the following
// ticks. A clip that changes while the state keeps its name is therefore not noticed.
void StudentMouth::ChangedAnimationState(const std::string& state, const Engine::Animator& animator,
                                         Engine::Renderer& mouth) {
    _currentAnimationState = state;
    auto clips = animator.GetCurrentAnimatorClipInfo(0);
    // With no clip on the layer both pointers are cleared, so `Update` stops there and the mouth
    // keeps its present shape.
    if (clips.empty() || !clips.front().clip) {
        _currentMouthCurve = nullptr;
        _currentAnimationClip = nullptr;
        return;
    }
    _currentAnimationClip = clips.front().clip;
    _currentMouthCurve = _curves ? _curves->GetCurve(_currentAnimationClip->Name()) : nullptr;
    // A state whose clip has no curve is a silent one, so a mouth left at another shape returns to
    // 0.
    if (!_currentMouthCurve && _mouthFrame != 0)
        ShowShape(0, mouth, _currentAnimationClip->Name());
}

void StudentMouth::Update(const Engine::Animator& animator, Engine::Renderer& mouth) {
    if (!animator.Owner().ActiveInHierarchy())
        return;
    auto info = animator.GetCurrentAnimatorStateInfo(0);
    // The layer name is part of the key, so it matches only the same state on the same layer.
    std::string state = info.layerName + "." + info.name;
    if (state != _currentAnimationState)
        ChangedAnimationState(state, animator, mouth);
    if (!_currentMouthCurve || !_currentAnimationClip)
        return;
    // A looping talk keeps talking: each pass reads the curve from its start again.
    float share = info.loop ? info.normalizedTime - std::floor(info.normalizedTime) : info.normalizedTime;
    // Normalised time counts passes through the clip: 2.25 in a looping two-second clip gives a
    // share of 0.25 and reads the curve at 0.5 seconds. Without looping the share can pass 1, and
    // the curve is then read beyond the clip's length.
    UpdateMouthFrame(_currentMouthCurve->Evaluate(_currentAnimationClip->Length() * share), mouth);
}

} // namespace Client::Physicals
