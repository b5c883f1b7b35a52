/*
 * Moves a wand along a zig-zag worked out beforehand and wipes brush-sized squares off the mask
 * under it. SetMask turns the mask's bounds into legs, and Sweep walks them frame by frame through
 * SetNewPosition. The length and elapsed time of the current leg are members, so an answer that
 * arrives while the coroutine is suspended can rescale them. SetMask has to come before
 * StartMovements and never during a sweep, because Sweep iterates over the legs by reference.
 */
#include "activities/picturereveal/EraserPhysical.h"

#include "activities/picturereveal/PictureRevealActivity.h"
#include "activities/picturereveal/PictureRevealActivitySettings.h"

#include "assets/Activities.h"
#include "layouts/PictureRevealRhymesAndMushrooms.h"

#include "framework/animation/Lerper.h"
#include "framework/flow/Coroutine.h"

#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Client::Activities::Activities2D::PictureReveal {

using Settings = PictureRevealActivitySettings;
using Tech::Flow::Routine;
using Tech::Vexel::Easing::Easings;

EraserPhysical::EraserPhysical(Tech::Vexel::Scope& scope, PictureRevealActivity& activity)
    : CloneableWrapper(scope), _activity(&activity) {}
EraserPhysical::EraserPhysical(const EraserPhysical& other) = default;
EraserPhysical::~EraserPhysical() = default;

std::optional<Tech::Vexel::Assets::AssetKey> EraserPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::PictureReveal::Physicals::Eraser);
}

void EraserPhysical::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout =
        std::make_shared<Layouts::Activities::PictureReveal::Physicals::Eraser::EraserLayout>(SceneNode());
    // An answer speeds up the leg under way, keeping how far it has come.
    if (auto* activity = _activity.Get())
        activity->AnswerSelectedAction.Add(this, [this] {
            // With 200 of 400 ms gone the wand is halfway; a new length of 100 ms sets the elapsed
            // time to 50, so it goes on from the same point without a jump.
            if (!_sweeping || _legDurationMs <= 0)
                return;
            const float done = std::min(1.0f, _legElapsedMs / static_cast<float>(_legDurationMs));
            _legDurationMs = LegDurationMs(_legs.size(), Answered());
            _legElapsedMs = done * static_cast<float>(_legDurationMs);
        });
}

bool EraserPhysical::Answered() const {
    auto* activity = _activity.Get();
    return activity && activity->HaveSelectedAnswer();
}

glm::vec2 EraserPhysical::AnchoredPosition() const {
    auto* rect = _layout ? _layout->ParentRect.Get() : nullptr;
    return rect ? rect->AnchoredPosition() : glm::vec2(0);
}

int32_t EraserPhysical::CurrentLegMs() const { return _sweeping ? _legDurationMs : 0; }

// With a brush of 30 and a rectangle 300 wide, step is 270 / 30 = 9 and count is 270 / 9 = 30, so
// the centre runs from 15 to 285 and stays half a brush inside both sides. A rectangle no wider
// than the brush gives no legs.
std::vector<EraserPhysical::Leg> EraserPhysical::LegsFor(const Engine::Rect& bounds) {
    const float brush = static_cast<float>(Settings::BrushSize);
    const float step = (bounds.width - brush) / brush;
    const int count = step > 0 ? static_cast<int>((bounds.width - brush) / step) : 0;
    std::vector<Leg> legs;
    glm::vec2 from(bounds.XMin() + brush / 2, bounds.YMax() - brush / 2);
    for (int k = 0; k < count; ++k) {
        glm::vec2 to(from.x + step, k % 2 == 0 ? bounds.YMin() + brush / 2 : bounds.YMax() - brush / 2);
        legs.emplace_back(from, to);
        from = to;
    }
    return legs;
}

// Thirty legs of a ten-second sweep get 333 ms each, or 83 at a quarter of the time; the fraction
// is dropped. No legs returns early, before the division.
int32_t EraserPhysical::LegDurationMs(size_t legs, bool answered) {
    if (legs == 0)
        return 0;
    const float factor = answered ? Settings::EraserSpeedMultiplierOnceAnswerSelected : 1.0f;
    return static_cast<int32_t>(factor * Settings::SecondsToRevealImage * 1000.0f / static_cast<float>(legs));
}

void EraserPhysical::SetMask(Engine::Ref<RevealMask> mask) {
    _mask = std::move(mask);
    _boundingRect = _mask ? _mask->Bounds() : Engine::Rect();
    if (auto* rect = _layout ? _layout->ParentRect.Get() : nullptr)
        rect->SetAnchoredPosition({0, 0});
    _legs = LegsFor(_boundingRect);
    _startingPosition = _legs.empty() ? glm::vec2(0) : _legs.front().first;
}

Routine EraserPhysical::MoveToStartingPosition() {
    const glm::vec2 from = AnchoredPosition();
    const glm::vec2 offset = from - _startingPosition;
    // The dot product is a squared length, so 1e-10 stands for a distance of 1e-5.
    if (glm::dot(offset, offset) <= 1e-10f)
        co_return;
    co_yield Tech::Vexel::Lerps::Lerper::Lerp(
        this, from, _startingPosition, Settings::BackToStartingPositionTimeMs, Easings::Functions::Linear,
        [this](const glm::vec2& p) { SetNewPosition(p, false); });
}

void EraserPhysical::StartMovements() { NewCoroutine(&EraserPhysical::Sweep, this); }

Routine EraserPhysical::Sweep() {
    // PlayRound waits on this transient straight after StartMovements, so it has to exist before
    // the first yield.
    RevealingImageTrans = NewTransient("transient");
    // Each leg is a linear move over its duration. The time a frame runs past a leg's end goes
    // to the next leg, so the whole sweep takes the sum of its legs whatever the frame length.
    _sweeping = true;
    float carried = 0;
    for (const auto& [from, to] : _legs) {
        _previousPosition = from;
        _legDurationMs = LegDurationMs(_legs.size(), Answered());
        _legElapsedMs = carried;
        // One long frame may cover several legs: with legs of 83 ms and a frame of 200, the first
        // carries 117 over, the second is passed without a yield, and the third starts at 34. Each
        // leg's end is still visited, so the corners are wiped.
        while (_legElapsedMs < static_cast<float>(_legDurationMs)) {
            SetNewPosition(glm::mix(from, to, _legElapsedMs / static_cast<float>(_legDurationMs)), true);
            co_yield nullptr;
            _legElapsedMs += Tech::Flow::Transient::DeltaTimeMS;
        }
        SetNewPosition(to, true);
        carried = _legElapsedMs - static_cast<float>(_legDurationMs);
    }
    _sweeping = false;
    if (RevealingImageTrans && !RevealingImageTrans->IsDeleted())
        RevealingImageTrans->Delete();
}

void EraserPhysical::SetNewPosition(glm::vec2 position, bool erase) {
    auto* rect = _layout && !IsDeleted() && HasSceneNode() ? _layout->ParentRect.Get() : nullptr;
    if (!rect)
        return;
    rect->SetAnchoredPosition(position);
    if (erase && _mask) {
        const float brush = static_cast<float>(Settings::BrushSize);
        const glm::vec2 delta = position - _previousPosition;
        const float distance = glm::length(delta);
        const glm::vec2 direction = distance > 1e-5f ? delta / distance : glm::vec2(0);
        // A frame can move the wand farther than one brush width, so the path between is filled
        // in: 75 units with a brush of 30 wipes at 30 and 60, then at the new position itself.
        const int squares = static_cast<int>(std::floor(distance / brush));
        for (int k = 1; k <= squares; ++k)
            _mask->RevealPixel(_previousPosition + direction * brush * static_cast<float>(k));
        _mask->RevealPixel(position);
        _mask->ApplyChanges();
    }
    _previousPosition = position;
}

} // namespace Client::Activities::Activities2D::PictureReveal
