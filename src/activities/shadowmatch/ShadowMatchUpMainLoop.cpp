/*
 * Deals a board of word pictures and their shadows: each drawn word gives two tiles with the same
 * sprite and sound, one fixed in the grid and one to drag. Loading comes first, because dealing
 * takes the pictures from the asset loader and the shadow look from the loaded material. The two
 * tiles are linked to each other, and both join the list of drop candidates. Pictures wait hidden
 * at the start spot until their turn, and a solved pair is left with its picture showing in place
 * of the shadow.
 */
#include "activities/shadowmatch/ShadowMatchUpMainLoop.h"

#include "activities/GameConfiguration.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/VocabPhysicals.h"

#include "assets/Activities.h"
#include "layouts/DigitalShared.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

namespace Keys = Client::Assets::Activities::DigitalActivities;
using Tech::Vexel::Physical2DExtensions;
using Tech::Vexel::Assets::AssetKey;

ShadowMatchUpMainLoop::ShadowMatchUpMainLoop(const ActivityBlueprint& blueprint) : Base(blueprint) {}
ShadowMatchUpMainLoop::~ShadowMatchUpMainLoop() = default;

AssetKey ShadowMatchUpMainLoop::ReadyScreenMouldAssetKey() const {
    return AssetKey(Keys::ShadowMatchUp_::Physicals::ReadyScreenShadowMatch);
}

Tech::Flow::Routine ShadowMatchUpMainLoop::LoadPieces() {
    if (ActivityData)
        co_yield AssetLoader->Load(ActivityData->Words());
    // The material is optional: if it does not load, the member stays unset and the grid tiles
    // keep the master's own material.
    auto material = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Material>(
        AssetKey(Keys::ShadowMatchUp_::Materials::ShadowMaterial), this);
    co_yield material;
    if (material->Available())
        _shadowMaterial = material->Value();
}

void ShadowMatchUpMainLoop::ArrangeGrid(Engine::UI::GridLayoutGroup& grid) {
    grid.ConstraintMode = Engine::UI::GridLayoutGroup::Constraint::FixedRowCount;
    grid.ConstraintCount = RowCount;
}

int32_t ShadowMatchUpMainLoop::PairsToDeal() const {
    const auto words = ActivityData ? static_cast<int32_t>(ActivityData->Words().size()) : 0;
    // The smallest limit wins: ten words give min(4, 6, 10) = 4 pairs, three words give 3, and
    // missing data gives none.
    return std::min({RowCount * ColumnCount, MaxItems, words});
}

std::vector<ShadowMatchUpMainLoop::Pair> ShadowMatchUpMainLoop::CreatePairs() {
    std::vector<WordElement> words;
    // Dealing removes words from the list it is given, so it works on a copy and the activity's
    // own words stay whole.
    if (ActivityData)
        words = ActivityData->Words();
    return CreateVocabPhysicals(std::move(words), PairsToDeal());
}

glm::vec2 ShadowMatchUpMainLoop::TargetCardSize(VocabPhysical& target) const {
    auto* rect = target.RectTransform();
    // Without a rectangle to measure, the card falls back to a square of the start card's width.
    return rect ? rect->Size() : glm::vec2(StartCardWidth);
}

void ShadowMatchUpMainLoop::SortTargetCard(Common::Physicals::RectTransformSprite& card) {
    Physical2DExtensions::SetSortingLayerTo(card, 0);
}

std::vector<ShadowMatchUpMainLoop::Pair>
ShadowMatchUpMainLoop::CreateVocabPhysicals(std::vector<WordElement> words, int32_t totalItems) {
    std::vector<Pair> pairs;
    auto& layout = ActivityScene->SceneLayout();
    const glm::vec3 start = StartPosition();
    // Drawn words leave the list, so an entry is dealt at most once, and the loop also ends early
    // if the list runs out before `totalItems`.
    for (int32_t i = 0; i < totalItems && !words.empty(); ++i) {
        auto element = Tech::General::Rand::PopRandom(words);
        auto assets = element ? AssetLoader->Get(element.Element()->ElementID().ToString()) : nullptr;
        auto sprite = Activities2D::PictureSprite(assets, 1.4f);
        auto audio = assets ? assets->AudioClip : nullptr;
        // The shadow must be made before its picture, since making a tile appends it to the drop
        // candidates. A dropped picture is always within reach of itself; listed first, it would
        // be found before its own shadow and no drop could be right.
        auto shadow = CreateVocabPhysical(sprite, audio, true);
        auto picture = CreateVocabPhysical(sprite, audio, false);
        // The original position is where a failed drop returns the picture, so it is set along
        // with the current one.
        picture->SetOriginalPosition(start);
        picture->SetPosition(start);
        picture->SetActive(false);
        DragOnPress(*picture);
        picture->SceneNode().SetName("Picture" + std::to_string(i));
        shadow->SceneNode().SetName("Target" + std::to_string(i));
        if (auto* grid = layout.GridCenterRectTransform.Get())
            shadow->SetParent(grid->Owner(), true);
        AddGridTarget(shadow);
        shadow->MatchingVocabPhysical = picture;
        picture->MatchingVocabPhysical = shadow;
        pairs.emplace_back(picture, shadow);
    }
    return pairs;
}

Engine::Ref<Common::Physicals::VocabPhysical> ShadowMatchUpMainLoop::CreateVocabPhysical(
    Engine::Ref<Engine::Sprite> sprite, Engine::Ref<Engine::Sound::AudioClip> audioClip, bool isStaticType) {
    auto tile = _vocabPhysicalMaster->CloneInstantiate<VocabPhysical>();
    tile->DependsOn(this);
    _targetElements.push_back(tile);
    tile->SetSprite(std::move(sprite));
    tile->Audio = std::move(audioClip);
    PrepareVocabPhysical(*tile, isStaticType);
    return tile;
}

// A picture to drag goes to the front and keeps its material. A grid tile goes to sorting layer 1,
// over the cards that `SortTargetCard` puts on layer 0, and takes the shadow material.
void ShadowMatchUpMainLoop::PrepareVocabPhysical(VocabPhysical& physical, bool isStaticType) {
    physical.Draggable = !isStaticType;
    if (!isStaticType) {
        Physical2DExtensions::BringToFront(physical);
        return;
    }
    Physical2DExtensions::SetSortingLayerTo(physical, 1);
    if (auto* layout = physical.GetLayout(); layout && layout->SpriteRenderer && _shadowMaterial)
        layout->SpriteRenderer->SetSharedMaterial(_shadowMaterial);
}

void ShadowMatchUpMainLoop::PrepareNextPhysical(VocabPhysical& physical) {
    physical.SetActive(true);
    Physical2DExtensions::BringToFront(physical);
}

void ShadowMatchUpMainLoop::FoundCorrectItem(VocabPhysical& answerItem, VocabPhysical& target) {
    // The picture already lies on its shadow, so hiding the shadow leaves just the coloured
    // picture. The tile itself stays active, and the picture can no longer be dragged away.
    if (auto* layout = target.GetLayout(); layout && layout->SpriteRenderer)
        layout->SpriteRenderer->SetEnabled(false);
    answerItem.Draggable = false;
}

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp

WRENFOLD_GAME(shadowmatch, Client::Activities::DigitalActivities::ShadowMatchUp::ShadowMatchUpGame)
