/*
 * Turns the shadow match-up loop into one where tiles show half of their picture. The cut is drawn
 * once at construction, so the mask master and the size and offset of its clones agree on it. Grid
 * tiles are masked as they are prepared, dragged ones when they come up next.
 */
#include "activities/slicematch/SliceMatchUpActivity.h"

#include "activities/GameConfiguration.h"
#include "activities/digital/VocabPhysicals.h"
#include "activities/slicematch/MaskPhysical.h"

#include "assets/Activities.h"
#include "layouts/DigitalShared.h"

#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::DigitalActivities::SliceMatchUp {

using Tech::Vexel::Physical2DExtensions;

SliceMatchUpActivity::SliceMatchUpActivity(const ActivityBlueprint& blueprint)
    : ShadowMatchUpMainLoop(blueprint), _useVerticalSlices(Tech::General::Rand::NextBool(0.5f)) {}
SliceMatchUpActivity::~SliceMatchUpActivity() = default;

Tech::Vexel::Assets::AssetKey SliceMatchUpActivity::ReadyScreenMouldAssetKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::SliceMatchUp::Physicals::SliceMatchUpReadyScreen);
}

void SliceMatchUpActivity::CreatePhysicals() {
    ShadowMatchUpMainLoop::CreatePhysicals();
    _maskPhysicalMaster = Engine::New<MaskPhysical>(_useVerticalSlices, *this);
}

void SliceMatchUpActivity::PrepareVocabPhysical(VocabPhysical& physical, bool isStaticType) {
    physical.Draggable = !isStaticType;
    // A tile to be dragged gets no mask here; PrepareNextPhysical gives it the answer half.
    if (!isStaticType) {
        Physical2DExtensions::BringToFront(physical);
        return;
    }
    // Sorting is settled before the mask is made, because AssignMask reads the tile's orders once
    // and does not follow later changes.
    Physical2DExtensions::SetSortingLayerTo(physical, 1);
    AssignMask(physical, MaskSide::QuestionSide);
}

void SliceMatchUpActivity::PrepareNextPhysical(VocabPhysical& physical) {
    ShadowMatchUpMainLoop::PrepareNextPhysical(physical);
    AssignMask(physical, MaskSide::AnswerSide);
}

void SliceMatchUpActivity::FoundCorrectItem(VocabPhysical& answerItem, VocabPhysical&) {
    answerItem.Draggable = false;
}

void SliceMatchUpActivity::AssignMask(VocabPhysical& physical, MaskSide side) {
    auto mask = _maskPhysicalMaster->CloneInstantiate<MaskPhysical>();
    mask->DependsOn(&physical);
    mask->SetLayerRange(Physical2DExtensions::GetLowestSortingOrder(physical),
                        Physical2DExtensions::GetHighestSortingOrder(physical));
    mask->SetParent(physical, true);
    auto* rect = physical.RectTransform();
    const glm::vec2 size = rect ? rect->Size() : glm::vec2(1.6f, 1.6f);
    // For a tile of 1.6 by 1.6 cut vertically, the mask is 0.8 by 1.6 and its offset is 0.25 * 1.6
    // = 0.4, to the left for the question side and to the right for the answer side, so the two
    // halves meet in the middle without overlapping.
    mask->SetSize(_useVerticalSlices ? glm::vec2(size.x / 2, size.y) : glm::vec2(size.x, size.y / 2));
    const float f = GetTargetOffset(side);
    // Set after SetParent, since a local position is measured from the parent.
    mask->SetLocalPosition(_useVerticalSlices ? glm::vec3(f * size.x, 0, 0) : glm::vec3(0, f * size.y, 0));
    // The picture shows inside its half only.
    if (auto* layout = physical.GetLayout(); layout && layout->SpriteRenderer)
        layout->SpriteRenderer->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
}

} // namespace Client::Activities::DigitalActivities::SliceMatchUp

WRENFOLD_GAME(slicematch, Client::Activities::DigitalActivities::SliceMatchUp::SliceMatchUpGame)
