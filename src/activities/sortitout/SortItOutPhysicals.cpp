/*
 * Implements the shelves and the pictures sorted onto them. SortingArea switches on the variant
 * built for the number of groups and collects its children as shelves, whose order gives the shelf
 * indices the activity uses. CanvasSortElement goes from hidden to revealed on the pad, is
 * enlarged while dragged, and then either snaps back or completes on a shelf. Layout-dependent
 * calls have an effect only after PostInstantiate has bound the layout.
 */
#include "activities/sortitout/SortItOutPhysicals.h"

#include "activities/activities2d/SpriteLoading.h"
#include "activities/sortitout/SortItOutActivity.h"

#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "app/widgets/EventRelays.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "framework/engine/VectorTools.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::SortItOut::Physicals {

using Keys = Client::Assets::Activities::DigitalActivities::SortItOut_::Physicals;
using Areas = Client::Assets::Activities::DigitalActivities::SortItOut_::Physicals_::SortingAreas;
using Background = Orvane::Curriculum::Data::SortItOutBackgroundType;
using Tech::General::Log;
using Tech::Vexel::Utility::PhysicalTwinerUtility;

// ---- the splash screen ----------------------------------------------------------------------

// ---- the sorting area -----------------------------------------------------------------------

SortingArea::SortingArea(Tech::Vexel::Scope& scope, Background background, int32_t rowCount,
                         Engine::UI::RectTransform* canvasRect)
    : CloneableWrapper(scope), _mouldKey(MouldKeyFor(background)), _canvasRect(canvasRect),
      _rowCount(rowCount) {}
// Copies the set-up only. The layout and the shelves belong to an instantiated object, so a copy
// gets its own in PostInstantiate.
SortingArea::SortingArea(const SortingArea& other)
    : CloneableWrapper(other), _mouldKey(other._mouldKey), _canvasRect(other._canvasRect),
      _rowCount(other._rowCount) {}
SortingArea::~SortingArea() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SortingArea::MouldKeyFor(Background background) {
    switch (background) {
    case Background::Shelves: return Tech::Vexel::Assets::AssetKey(Areas::Shelves);
    case Background::Roads: return Tech::Vexel::Assets::AssetKey(Areas::Roads);
    case Background::SkySeaLand: return Tech::Vexel::Assets::AssetKey(Areas::SkySeaLand);
    }
    // Reached only by a value outside the known backgrounds; the area is then left without a mould
    // key.
    Log::Error(Engine::Format("{0} Unhandled type {1}", LogPrefix, static_cast<int>(background)));
    return std::nullopt;
}

void SortingArea::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    ShowThumb(false);
    Engine::UI::RectTransform* variant = nullptr;
    switch (_rowCount) {
    case 1: variant = _layout->VariantOneParent.Get(); break;
    case 2: variant = _layout->VariantTwoParent.Get(); break;
    case 3: variant = _layout->VariantThreeParent.Get(); break;
    // Takes four groups and every other count too, including the zero passed when there is no
    // data.
    default: variant = _layout->VariantFourParent.Get(); break;
    }
    CheckAndSetVariant(variant);
}

void SortingArea::CheckAndSetVariant(Engine::UI::RectTransform* variant) {
    // Checked before anything is switched, so an unsupported count leaves the variants as they
    // were and adds no shelves.
    if (!variant || variant->Owner().Children().empty()) {
        Log::Error(Engine::Format("{0} {1} does not support {2} groups.", LogPrefix,
                                  _mouldKey ? _mouldKey->ToString() : std::string("none"), _rowCount));
        return;
    }
    for (auto* other : {_layout->VariantOneParent.Get(), _layout->VariantTwoParent.Get(),
                        _layout->VariantThreeParent.Get(), _layout->VariantFourParent.Get()})
        if (other)
            other->Owner().SetActive(other == variant);
    // The order of the children fixes the shelf indices. A child without a rect is skipped and
    // takes no index.
    for (const auto& child : variant->Owner().Children())
        if (auto* rect = child->GetComponent<Engine::UI::RectTransform>())
            _shelves.emplace_back(*rect);
}

std::optional<float> SortingArea::GetNearestSnapHeight(const Engine::UI::RectTransform& element,
                                                       size_t i) const {
    auto* canvas = _canvasRect.Get();
    // Without a canvas there is no height to give, and SetComplete then falls back on its own
    // calculation.
    return canvas ? _shelves.at(i).GetNearestSnapHeight(element, *canvas) : std::nullopt;
}

Engine::UI::RectTransform* SortingArea::SpawnPad() const {
    return _layout ? _layout->SpawnPad.Get() : nullptr;
}

void SortingArea::ShowThumb(bool show) {
    if (auto* thumb = _layout ? _layout->ThumbsUpObject.Get() : nullptr)
        thumb->SetActive(show);
}

bool SortingArea::ThumbShown() const {
    auto* thumb = _layout ? _layout->ThumbsUpObject.Get() : nullptr;
    return thumb && thumb->ActiveSelf();
}

// ---- the picture to sort --------------------------------------------------------------------

CanvasSortElement::CanvasSortElement(SortItOutActivity& activity)
    : CloneableWrapper(activity), _activity(&activity) {}
// The listeners, the scale, the pad and Completion are not copied, so each clone starts with none
// of its master's state in play.
CanvasSortElement::CanvasSortElement(const CanvasSortElement& other)
    : CloneableWrapper(other), Word(other.Word), Assets(other.Assets), _activity(other._activity),
      _useBaseLine(other._useBaseLine) {}
CanvasSortElement::~CanvasSortElement() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CanvasSortElement::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::CanvasSortElement);
}

void CanvasSortElement::PostInstantiate() {
    Physical2D::PostInstantiate();
    SetListenForCollisions(true);
    _layout = std::make_shared<Layout>(SceneNode());
    // Kept as the base for all later scaling, so it has to be read before the first Grow.
    if (auto* rect = _layout->ElementRectTransform.Get())
        _originalScale = rect->Owner().GetTransform().LocalScale();
    auto& object = SceneNode();
    auto* listener = object.GetComponent<UiExtensions::ScenescriptListener>();
    if (!listener)
        listener = &object.AddComponent<UiExtensions::ScenescriptListener>();
    listener->PointerDown.Add(this, [this](Engine::UI::PointerEventData&) { OnPointerDown(); });
    // Stays hidden until Reveal, so all elements can be made up front while only one shows on the
    // pad.
    object.SetActive(false);
    // PlayRound waits on this, and SetComplete deletes it to say that the picture has been placed.
    Completion = NewTransient("SortElementCompletion");
}

void CanvasSortElement::OnPointerDown() {
    // A picture already on its shelf, such as an example, ignores presses.
    if (!DraggableMouseDown.Empty() && Draggable && !IsPlaced() && !IsDeleted())
        DraggableMouseDown.Raise(*this);
}

Engine::UI::RectTransform* CanvasSortElement::ElementRect() const {
    return _layout ? _layout->ElementRectTransform.Get() : nullptr;
}

void CanvasSortElement::SetCurriculumWord(WordElement word,
                                          Engine::Ref<GameWorld::Learning::Assets::WordAssets> assets) {
    Word = std::move(word);
    Assets = std::move(assets);
    if (auto* image = _layout ? _layout->Image.Get() : nullptr)
        image->SetSprite(Activities2D::PictureSprite(Assets));
}

// Remembers the pad so that SnapBack can return to it. Each call draws a new tilt between
// -MaxRandomAngle and MaxRandomAngle, so a returned picture may lean differently, and makes the
// picture draggable again.
void CanvasSortElement::Reveal(Engine::UI::RectTransform& transform) {
    _spawnTransform = Engine::Weak<Engine::UI::RectTransform>(&transform);
    if (!HasSceneNode())
        return;
    auto& node = SceneNode().GetTransform();
    node.SetPosition(transform.Owner().GetTransform().Position());
    const float angle = Tech::General::Rand::NextFloat(-MaxRandomAngle, MaxRandomAngle);
    node.SetLocalEulerAngles(glm::vec3(0, 0, angle));
    Draggable = true;
    SceneNode().SetActive(true);
}

void CanvasSortElement::Float() {
    if (HasSceneNode())
        SceneNode().GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Grow();
}

void CanvasSortElement::ScaleTo(glm::vec3 scale, bool tween) {
    // A tween still running would go on changing the scale against the new one, for instance when
    // a picture is dropped before it has finished growing.
    if (_scaleTransient && !_scaleTransient->IsDeleted())
        _scaleTransient->Delete();
    _scaleTransient = nullptr;
    auto* rect = ElementRect();
    if (!rect)
        return;
    if (!tween) {
        rect->Owner().GetTransform().SetLocalScale(scale);
        return;
    }
    _scaleTransient =
        PhysicalTwinerUtility::ScaleTo(rect->Owner(), scale, TweenDuration, Engine::EaseType::Linear);
    _scaleTransient->DependsOn(this);
}

// Multiplies the original scale, not the present one, so repeated calls do not add up: with a
// factor of 1.2, two calls still give 1.2 and not 1.44.
void CanvasSortElement::Grow() { ScaleTo(_originalScale * GrowthFactor, true); }

void CanvasSortElement::Shrink(bool tween) { ScaleTo(_originalScale, tween); }

void CanvasSortElement::SnapBack() {
    if (auto* spawn = _spawnTransform.Get())
        Reveal(*spawn);
    // The picture has jumped back to the pad, so its size is reset at once as well. ScaleTo also
    // stops any growth still under way.
    Shrink(false);
}

// Gives the lowest, middle and highest offsets from the centre that keep the picture inside the
// rect. A shelf 600 wide and a picture 100 wide leave 500 of room, so the result is -250, 0 and
// 250.
glm::vec3 CanvasSortElement::GetRange(const Engine::UI::RectTransform& rect, bool horizontal) const {
    auto* own = ElementRect();
    const Engine::Rect r = rect.GetRect();
    const Engine::Rect e = own ? own->GetRect() : Engine::Rect();
    const float room = horizontal ? r.width - e.width : r.height - e.height;
    return {-room / 2, 0, room / 2};
}

// Moves the picture from the collider's parent space to its landing point, at once or by tween,
// then locks it and ends its Completion. The x comes from the caller; the height comes from
// forceHeight if given, else from the baseline or the snapping point.
void CanvasSortElement::SetComplete(Engine::UI::RectTransform& rect,
                                    const Engine::UI::RectTransform& snappingPointRect, float xPosition,
                                    std::optional<float> forceHeight, bool tween) {
    auto* own = ElementRect();
    if (!own || !HasSceneNode())
        return;
    auto& node = SceneNode();
    // Keeps the world position, so the picture does not jump when its parent changes. The anchored
    // position read below is then relative to the new parent.
    if (auto* shelf = rect.Owner().Parent())
        node.SetParent(shelf, true);
    node.SetAsLastSibling();
    Shrink(tween);
    const glm::vec3 range = GetRange(rect, false);
    const glm::vec2 anchored = own->AnchoredPosition();
    // A snapping rect with no height acts as a line, and the picture lands on its y. One with
    // height lets the picture stay where it was dropped, held within the shelf's vertical range.
    const float clamped = snappingPointRect.GetRect().height != 0 ? std::clamp(anchored.y, range.x, range.z)
                                                                  : snappingPointRect.AnchoredPosition().y;
    float landingY = _useBaseLine ? range.y : clamped;
    if (forceHeight) {
        const float height = own->GetRect().height;
        // Also takes off half of what growing adds to the height. With y at 40, a forced height of
        // 25, a picture 100 high and a factor of 1.2, the landing is 40 - 25 - 10 = 5.
        landingY = anchored.y - *forceHeight - (height * GrowthFactor - height) / 2;
    }
    const glm::vec2 landing(xPosition, landingY);
    const glm::vec3 rotation = rect.Owner().GetTransform().LocalEulerAngles();
    if (tween) {
        Engine::Weak<Engine::UI::RectTransform> moving(own);
        auto glide = PhysicalTwinerUtility::ValueTo(&node, 0, 1, TweenDuration, [moving, landing](float) {
            if (auto* r = moving.Get()) {
                const glm::vec2 at = r->AnchoredPosition();
                // Covers a share of the remaining distance at each step, so the glide slows as it
                // nears its end. At a rate of 0.25, 100 units left become 75, then 56.25.
                r->SetAnchoredPosition(at + (landing - at) * std::clamp(PositionTweenLerpRate, 0.0f, 1.0f));
            }
        });
        // However few steps it had, it ends exactly on the landing point.
        glide->Deleted.Add([moving, landing](Tech::Flow::Transient&) {
            if (auto* r = moving.Get())
                r->SetAnchoredPosition(landing);
        });
        glide->DependsOn(this);
        PhysicalTwinerUtility::RotateTo(node, rotation, TweenDuration, Engine::EaseType::Linear)
            ->DependsOn(this);
    } else {
        own->SetAnchoredPosition(landing);
        node.GetTransform().SetLocalEulerAngles(rotation);
    }
    Draggable = false;
    // Deleted as soon as the landing is decided, not when the glide ends, so PlayRound's pause
    // overlaps the movement. The check lets a second call pass without deleting it again.
    if (Completion && !Completion->IsDeleted())
        Completion->Delete();
}

} // namespace Client::Activities::DigitalActivities::SortItOut::Physicals
