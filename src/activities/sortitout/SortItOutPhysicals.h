#pragma once

#include "activities/WordListActivityData.h"

#include "curriculum/CurriculumEnums.h"
#include "learning/assets/MappingInstances.h"

#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Engine::UI {
class RectTransform;
}
namespace Client::Layouts::Activities::DigitalActivities::SortItOut::Physicals {
namespace SortingShelf {
class SortingShelfLayout;
}
namespace SortingAreas::BaseSortingArea {
class BaseSortingAreaLayout;
}
namespace CanvasSortElement {
class CanvasSortElementLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::SortItOut::Physicals

namespace Client::Activities::DigitalActivities::SortItOut {

class SortItOutActivity;

/// One shelf of a sorting area: where dropped pictures land along it and at what height. It
/// keeps the spans its pictures take, in the order they came, and lets a new one settle beside
/// the one it was dropped on.
class Shelf {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::SortItOut::Physicals::SortingShelf::SortingShelfLayout;

    /// A span along the shelf, in its collider's local x.
    struct XBounds {
        float LeftPos = 0;
        float RightPos = 0;
        bool operator==(const XBounds&) const = default;
        std::string ToString() const;
    };
    /// A picture's place on the shelf: its centre and width.
    struct SpaceInfo {
        SpaceInfo(float x, float width) : X(x), Width(width), Bounds{x - width / 2, x + width / 2} {}
        float X;
        float Width;
        XBounds Bounds;
        bool operator==(const SpaceInfo&) const = default;
        std::string ToString() const;
    };

    /// Binds the shelf's layout over its object; its span is taken once, now.
    explicit Shelf(Engine::UI::RectTransform& shelfObject);
    /// A shelf of the given span with no object, for the packing alone.
    explicit Shelf(XBounds bounds);
    ~Shelf();
    Shelf(Shelf&&) noexcept;

    Engine::UI::RectTransform* ColliderRect() const;
    Engine::UI::RectTransform* SnappingPoint() const;
    const XBounds& Bounds() const noexcept { return _bounds; }
    const std::vector<SpaceInfo>& UsedSpaces() const noexcept { return _usedSpaces; }

    /// Where along the shelf a picture dropped on it settles, as the collider's local x.
    float GetClosestAvailableX(const Engine::UI::RectTransform& dropRect) const;
    /// The same for a drop at `x` of a picture `width` wide.
    float GetClosestAvailableX(float x, float width) const;
    /// How far the element's bottom lies above (or below, negative) the nearest snap point's
    /// bottom, in the canvas's space; none without snap points.
    std::optional<float> GetNearestSnapHeight(const Engine::UI::RectTransform& element,
                                              const Engine::UI::RectTransform& canvasRect) const;
    void RegisterSpaceUsed(float x, float width) { _usedSpaces.emplace_back(x, width); }

private:
    float ClampToBounds(float x, float half) const;
    /// Whether `point` lies within the space, its edges included.
    static bool PositionIsInSpace(const SpaceInfo& space, float point) {
        return space.Bounds.LeftPos <= point && point <= space.Bounds.RightPos;
    }
    /// Whether a picture `width` wide fits between the space's right edge and the shelf's, and
    /// between the shelf's left edge and the space's.
    bool CheckRightBounds(const SpaceInfo& space, float width) const;
    bool CheckLeftBounds(const SpaceInfo& space, float width) const;
    std::optional<float> GetPositionToTheRight(const SpaceInfo& hit, float width) const;
    std::optional<float> GetPositionToTheLeft(const SpaceInfo& hit, float width) const;

    Engine::Weak<Engine::UI::RectTransform> _rect;
    std::unique_ptr<Layout> _layout;
    XBounds _bounds;
    std::vector<SpaceInfo> _usedSpaces;
};

namespace Physicals {

/// The shelves (or roads, or sky, sea and land) of a run, the pad the pictures arrive on and
/// the thumbs-up of the end. The background picks the template, the number of groups the row
/// variant; each child of that variant is a shelf.
class SortingArea : public Tech::Vexel::CloneableWrapper<SortingArea, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::DigitalActivities::SortItOut::Physicals::SortingAreas::
        BaseSortingArea::BaseSortingAreaLayout;
    static constexpr const char* LogPrefix = "#SortingAreas#[SortingAreas]";

    SortingArea(Tech::Vexel::Scope& scope, Orvane::Curriculum::Data::SortItOutBackgroundType background,
                int32_t rowCount, Engine::UI::RectTransform* canvasRect);
    SortingArea(const SortingArea& other);
    ~SortingArea() override;

    /// The template of a background; none for a type outside the three.
    static std::optional<Tech::Vexel::Assets::AssetKey>
    MouldKeyFor(Orvane::Curriculum::Data::SortItOutBackgroundType background);
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return true; }

    size_t ShelfCount() const noexcept { return _shelves.size(); }
    Shelf& GetShelf(size_t i) { return _shelves.at(i); }
    Engine::UI::RectTransform* GetShelfCollider(size_t i) const { return _shelves.at(i).ColliderRect(); }
    Engine::UI::RectTransform* GetSnappingPoint(size_t i) const { return _shelves.at(i).SnappingPoint(); }
    std::optional<float> GetNearestSnapHeight(const Engine::UI::RectTransform& element, size_t i) const;
    float GetClosestAvailableX(size_t i, const Engine::UI::RectTransform& dropRect) const {
        return _shelves.at(i).GetClosestAvailableX(dropRect);
    }
    void RegisterSpaceUsed(size_t i, float x, float width) { _shelves.at(i).RegisterSpaceUsed(x, width); }
    Engine::UI::RectTransform* SpawnPad() const;
    void ShowThumb(bool show);
    bool ThumbShown() const;

protected:
    void PostInstantiate() override;

private:
    void CheckAndSetVariant(Engine::UI::RectTransform* variant);

    std::optional<Tech::Vexel::Assets::AssetKey> _mouldKey;
    std::vector<Shelf> _shelves;
    std::shared_ptr<Layout> _layout;
    Engine::Weak<Engine::UI::RectTransform> _canvasRect;
    int32_t _rowCount;
};

/// A picture to sort: it waits hidden, appears tilted on the pad, grows while it is dragged
/// and lands on its shelf for good.
class CanvasSortElement : public Tech::Vexel::CloneableWrapper<CanvasSortElement, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::DigitalActivities::SortItOut::Physicals::CanvasSortElement::
        CanvasSortElementLayout;

    static constexpr float TweenDuration = 0.1f;
    static constexpr float GrowthFactor = 1.5f;
    static constexpr float PositionTweenLerpRate = 0.25f;
    static constexpr float MaxRandomAngle = 15.0f;

    explicit CanvasSortElement(SortItOutActivity& activity);
    CanvasSortElement(const CanvasSortElement& other);
    ~CanvasSortElement() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    /// It stays on the canvas's layer.
    bool IgnoreLayerChange() const override { return true; }

    WordElement Word;
    Engine::Ref<GameWorld::Learning::Assets::WordAssets> Assets;
    /// Alive until the element is placed; the main loop waits on it.
    Engine::Ref<Tech::Flow::Transient> Completion;
    bool Draggable = false;
    /// A press while draggable and not yet placed.
    Engine::Event<CanvasSortElement&> DraggableMouseDown;

    void SetCurriculumWord(WordElement word, Engine::Ref<GameWorld::Learning::Assets::WordAssets> assets);
    /// Shows the element at the rectangle's place, tilted at random, draggable.
    void Reveal(Engine::UI::RectTransform& transform);
    /// Upright and grown, as it is carried.
    void Float();
    void Grow();
    void Shrink(bool tween);
    /// Back to where it was last revealed, at its own size.
    void SnapBack();
    /// The range of the element's centre that keeps it inside `rect` along one axis.
    glm::vec3 GetRange(const Engine::UI::RectTransform& rect, bool horizontal) const;
    /// Lands the element on the shelf whose collider is `rect`, at `xPosition`; deletes
    /// Completion at once.
    void SetComplete(Engine::UI::RectTransform& rect, const Engine::UI::RectTransform& snappingPointRect,
                     float xPosition, std::optional<float> forceHeight, bool tween);
    Engine::UI::RectTransform* ElementRect() const;
    bool IsPlaced() const { return !Completion || Completion->IsDeleted(); }
    void OnPointerDown();

protected:
    void PostInstantiate() override;

private:
    void ScaleTo(glm::vec3 scale, bool tween);

    std::shared_ptr<Layout> _layout;
    Engine::Weak<Engine::UI::RectTransform> _spawnTransform;
    Engine::Ref<Tech::Flow::Transient> _scaleTransient;
    Engine::Weak<SortItOutActivity> _activity;
    glm::vec3 _originalScale{1.0f};
    bool _useBaseLine = false;
};

} // namespace Physicals

} // namespace Client::Activities::DigitalActivities::SortItOut
