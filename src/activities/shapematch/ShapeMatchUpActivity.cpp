/*
 * Deals a board of coloured shapes in which each target is a shape with a smaller hole of the same
 * outline, and the matching piece to drag has the same shape and colour. The sprites are loaded
 * first, then pairs are cloned from the tile master and the mask master, so both masters must
 * exist before dealing. A mask parented to each target cuts the hole, and its size and sorting
 * range are derived from the target's picture. Answers start hidden at the start spot and are
 * shown one by one as their turn comes.
 */
#include "activities/shapematch/ShapeMatchUpActivity.h"
#include "localisation/Strings.h"

#include "activities/ActivitySequence.h"
#include "activities/GameConfiguration.h"
#include "activities/SimpleWordListActivityConfiguration.h"
#include "activities/activities2d/SpriteDrag.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/EmptyScene.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/digital/VocabPhysicals.h"
#include "activities/shadowmatch/MatchUpPlay.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalShared.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "audio/FMODEvent.h"

#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Enum.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::DigitalActivities::ShapeMatchUp {

namespace Keys = Client::Assets::Activities::DigitalActivities;
using Tech::Vexel::Physical2DExtensions;
using Tech::Vexel::Assets::AssetKey;

namespace Physicals {

ShapeMask::ShapeMask(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ShapeMask::ShapeMask(const ShapeMask& other) : CloneableWrapper(other) {}
ShapeMask::~ShapeMask() = default;

std::optional<AssetKey> ShapeMask::MouldKey() const {
    return AssetKey(Keys::ShapeMatchUp::Physicals::SpriteMask);
}

// The layout can be bound only once the scene node exists, hence the base call first. The
// accessors below accept a missing layout or mask: reading gives null and setting does nothing.
void ShapeMask::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
}

Engine::Ref<Engine::Sprite> ShapeMask::Sprite() const {
    auto* mask = _layout ? _layout->Mask.Get() : nullptr;
    return mask ? mask->GetSprite() : nullptr;
}

void ShapeMask::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    if (auto* mask = _layout ? _layout->Mask.Get() : nullptr)
        mask->SetSprite(std::move(sprite));
}

// Limits the mask to sorting orders between `min` at the back and `max` at the front, so that it
// does not cut sprites elsewhere in the order. The custom range has to be switched on for the two
// bounds to count.
void ShapeMask::SetMaskRange(int32_t min, int32_t max) {
    auto* mask = _layout ? _layout->Mask.Get() : nullptr;
    if (!mask)
        return;
    mask->SetCustomRangeActive(true);
    mask->SetBackSortingOrder(min);
    mask->SetFrontSortingOrder(max);
}

} // namespace Physicals

namespace {

/// Shows `sprite` on the tile at `size` world units across, whatever the picture's own size.
void FitShape(Common::Physicals::VocabPhysical& tile, const Engine::Ref<Engine::Sprite>& sprite, float size) {
    tile.SetSprite(sprite);
    // The rectangle gets the full square even when there is no sprite to scale, so the tile still
    // takes up its place.
    if (auto* rect = tile.RectTransform())
        rect->SetSizeDelta(glm::vec2(size, size));
    auto* layout = tile.GetLayout();
    auto* renderer = layout ? layout->SpriteRenderer.Get() : nullptr;
    if (!renderer || !sprite || sprite->Size().x <= 0)
        return;
    // Dividing by the longer side keeps the proportions: a sprite of 4 by 2 shown at size 1 is
    // scaled by 0.25 and comes out 1 by 0.5. The check above keeps the divisor above zero. The
    // scale is set outright, so a further adjustment must come after this call.
    const float scale = size / std::max(sprite->Size().x, sprite->Size().y);
    renderer->Owner().GetTransform().SetLocalScale(glm::vec3(scale, scale, 1));
}

void ColourShape(Common::Physicals::VocabPhysical& tile, Engine::Color colour) {
    if (auto* layout = tile.GetLayout(); layout && layout->SpriteRenderer)
        layout->SpriteRenderer->SetColor(colour);
}

} // namespace

ShapeMatchUpActivity::ShapeMatchUpActivity(const ActivityBlueprint& blueprint) : Base(blueprint) {}
ShapeMatchUpActivity::~ShapeMatchUpActivity() = default;

// Turns channels of 0 to 255 into the engine's 0 to 1, fully opaque: 25, 41, 124 becomes about
// 0.10, 0.16, 0.49. The float divisor avoids integer division, which would give 0 for anything
// below 255.
Engine::Color ShapeMatchUpActivity::CreateColor(int r, int g, int b) {
    return Engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, 1.0f);
}

// A fresh list on each call, so dealing can remove colours from it freely. Its nine different
// entries are enough for nine pairs without a repeat.
std::vector<Engine::Color> ShapeMatchUpActivity::GetColors() {
    return {CreateColor(196, 155, 187), CreateColor(25, 41, 124),  CreateColor(96, 225, 224),
            CreateColor(175, 27, 63),   CreateColor(83, 221, 108), CreateColor(229, 211, 82),
            CreateColor(86, 203, 249),  CreateColor(46, 41, 78),   CreateColor(243, 179, 166)};
}

std::string ShapeMatchUpActivity::Title() const { return Client::Strings::Activity::ShapeMatchUp::Title(); }

AssetKey ShapeMatchUpActivity::ReadyScreenMouldAssetKey() const {
    return AssetKey(Keys::ShapeMatchUp::Physicals::ReadyScreenShapeMatchUp);
}

void ShapeMatchUpActivity::CreatePhysicals() {
    Base::CreatePhysicals();
    // `CreateShapePairs` clones this master for the hole of each target.
    _shapeMaskMaster = Engine::New<Physicals::ShapeMask>(*this);
}

Tech::Flow::Routine ShapeMatchUpActivity::LoadShapes() {
    // Emptied first so that loading again does not list the shapes twice.
    _shapeSprites.clear();
    const auto& type = Engine::EnumType::Of<Keys::ShapeMatchUp::Sprites::Shapes>();
    std::vector<Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>> loads;
    // One load is started for each member of the shapes enum before any is waited for, so they can
    // run side by side. A new enum member joins the game without a change here.
    for (const auto& member : type.Members())
        loads.push_back(Activities2D::LoadSpriteAsync(AssetKey(Engine::EnumKey(type, member.Value)), *this));
    // Waiting in starting order keeps the sprites in enum order, whichever finishes first. A shape
    // that fails to load is left out and the rest are still used.
    for (auto& load : loads) {
        co_yield load;
        if (load->Available())
            _shapeSprites.push_back(load->Value());
    }
}

void ShapeMatchUpActivity::LayOut() {
    auto& layout = ActivityScene->SceneLayout();
    if (auto* grid = layout.GridCenterLayoutGroup.Get()) {
        grid->Spacing = glm::vec2(0.2f, 0.2f);
        grid->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    }
    // Only the height is fixed; the horizontal place stays as the scene has it. The value is
    // absolute, so laying out again does not shift the grid further.
    if (auto* rect = layout.GridCenterRectTransform.Get())
        rect->SetAnchoredPosition(glm::vec2(rect->AnchoredPosition().x, -0.2f));
}

void ShapeMatchUpActivity::ArrangeGrid(Engine::UI::GridLayoutGroup& grid) {
    // The same size is given to the target's rectangle in `CreateShapePairs`, so tile and cell
    // agree.
    grid.CellSize = glm::vec2(CellSize, CellSize);
    grid.ConstraintMode = Engine::UI::GridLayoutGroup::Constraint::FixedRowCount;
    grid.ConstraintCount = RowCount;
}

std::vector<ShapeMatchUpActivity::Pair> ShapeMatchUpActivity::CreatePairs() {
    return CreateShapePairs(_shapeSprites);
}

// The card goes behind the target, whose hole would otherwise be covered along with its picture.
void ShapeMatchUpActivity::SortTargetCard(Common::Physicals::RectTransformSprite& card) {
    Physical2DExtensions::SendToBack(card);
}

void ShapeMatchUpActivity::PrepareNextPhysical(VocabPhysical& piece) {
    Physical2DExtensions::BringToFront(piece);
    piece.SetPosition(StartPosition());
    piece.SetActive(true);
}

std::vector<ShapeMatchUpActivity::Pair>
ShapeMatchUpActivity::CreateShapePairs(const std::vector<Engine::Ref<Engine::Sprite>>& shapes) {
    // The targets of an earlier deal must not remain in the list.
    _targetPhysicals.clear();
    auto colours = GetColors();
    std::vector<Engine::Ref<Engine::Sprite>> used;
    std::vector<Pair> pairs;
    auto& layout = ActivityScene->SceneLayout();
    const glm::vec3 start = StartPosition();
    for (int32_t i = 0; i < PairsToDeal(); ++i) {
        // `used` keeps a shape from being dealt twice, while `shapes` itself stays untouched for
        // the next deal. Colours are popped instead, as their list is local.
        auto shape = Tech::General::Rand::RandomItem(shapes, used);
        used.push_back(shape);
        const auto colour = Tech::General::Rand::PopRandom(colours);
        auto answer = _vocabPhysicalMaster->CloneInstantiate<VocabPhysical>();
        answer->DependsOn(this);
        ColourShape(*answer, colour);
        FitShape(*answer, shape, AnswerSize);
        answer->Draggable = true;
        answer->SetOriginalPosition(start);
        answer->SetPosition(start);
        answer->SetActive(false);
        answer->SceneNode().SetName("Shape" + std::to_string(i));
        auto target = _vocabPhysicalMaster->CloneInstantiate<VocabPhysical>();
        target->DependsOn(this);
        // The links are set both ways; a drop is judged by the one on the answer.
        answer->MatchingVocabPhysical = target;
        target->MatchingVocabPhysical = answer;
        ColourShape(*target, colour);
        FitShape(*target, shape, CellSize);
        // Shrinks just the picture within its cell, leaving the rectangle at `CellSize`. It
        // multiplies the scale that `FitShape` has set, so it must follow that call.
        if (auto* targetLayout = target->GetLayout(); targetLayout && targetLayout->SpriteRenderer)
            targetLayout->SpriteRenderer->Owner().GetTransform().SetLocalScale(
                targetLayout->SpriteRenderer->Owner().GetTransform().LocalScale() * TargetShapeShare);
        // This has to come before the mask range is worked out below, which reads the picture's
        // sorting order.
        Physical2DExtensions::BringToFront(*target);
        if (auto* grid = layout.GridCenterRectTransform.Get())
            target->SetParent(grid->Owner(), true);
        target->SceneNode().SetName("ShapeTarget" + std::to_string(i));
        _targetPhysicals.push_back(target);
        AddGridTarget(target);
        auto inset = _shapeMaskMaster->CloneInstantiate<Physicals::ShapeMask>();
        inset->DependsOn(target.Get());
        inset->SetSprite(shape);
        inset->SetParent(*target, false);
        inset->SetLocalPosition(glm::vec3(0, 0, 0));
        // The mask is scaled from the sprite's longer side as the picture was, so the hole is
        // `InsetScale` times the shown shape at any sprite size. With no usable sprite, 1 stands
        // in to avoid dividing by zero.
        const float own = shape && shape->Size().x > 0 ? std::max(shape->Size().x, shape->Size().y) : 1.0f;
        inset->SceneNode().GetTransform().SetLocalScale(
            glm::vec3(InsetScale * CellSize * TargetShapeShare / own));
        // The target's picture shows around its hole, which the answer fills; the hole opens for
        // the picture's own order only.
        if (auto* targetLayout = target->GetLayout(); targetLayout && targetLayout->SpriteRenderer) {
            // For a picture at order 5 the range runs from 4 to 6. The bounds are fixed numbers,
            // so a later change of the picture's order would need the range set again.
            const int32_t order = targetLayout->SpriteRenderer->SortingOrder();
            inset->SetMaskRange(order - 1, order + 1);
            targetLayout->SpriteRenderer->SetMaskInteraction(
                Engine::SpriteMaskInteraction::VisibleOutsideMask);
        }
        // Only the answer reacts to a press; the target is left without a drag handler.
        DragOnPress(*answer);
        pairs.emplace_back(answer, target);
    }
    return pairs;
}

// The target is left as it is, so its coloured rim stays visible around the answer that now fills
// the hole.
void ShapeMatchUpActivity::FoundCorrectItem(VocabPhysical& answerItem, VocabPhysical&) {
    answerItem.Draggable = false;
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> ShapeMatchUpGame::Requirements() {
    return Entities::ActivityLauncher::ReadWordGameRequirements(MinimumLearningElements);
}

} // namespace Client::Activities::DigitalActivities::ShapeMatchUp

WRENFOLD_GAME(shapematch, Client::Activities::DigitalActivities::ShapeMatchUp::ShapeMatchUpGame)
