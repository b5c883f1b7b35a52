#include "activities/shadowmatch/ShadowMatchUpMainLoop.h"

#include "activities/ActivitySequence.h"
#include "activities/GameConfiguration.h"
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

#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

namespace Keys = Client::Assets::Activities::DigitalActivities;
using Tech::Vexel::Physical2DExtensions;
using Tech::Vexel::Assets::AssetKey;

ShadowMatchUpMainLoop::ShadowMatchUpMainLoop(const ActivityBlueprint& blueprint)
    : Base(ActivityBlueprint(blueprint.ActivityData, blueprint.ActivitySequence,
                             blueprint.ActivityVariationExecutor, {})) {}
ShadowMatchUpMainLoop::~ShadowMatchUpMainLoop() = default;

AssetKey ShadowMatchUpMainLoop::ReadyScreenMouldAssetKey() const {
    return AssetKey(Keys::ShadowMatchUp_::Physicals::ReadyScreenShadowMatch);
}

Engine::Camera* ShadowMatchUpMainLoop::BoardCamera() const {
    return ActivityScene ? ActivityScene->ViewCamera() : nullptr;
}

void ShadowMatchUpMainLoop::CreatePhysicals() {
    Base::CreatePhysicals();
    _vocabPhysicalMaster = Engine::New<VocabPhysical>(*this);
    _rectTransformSpriteMaster = Engine::New<Common::Physicals::RectTransformSprite>(*this);
    _topUI = Engine::New<Common::UIs::TopUI>(*this, Keys::Common::UIs::TopUI1);
    SetReadyScreen(Engine::New<Common::UIs::ReadyScreen>(*this, ReadyScreenMouldAssetKey()));
    using Sfx = Client::FMOD::Banks::Mushroom::sfx::Activities::Mushroom;
    _incorrectSound = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sfx::YouGotItWrong), this,
                                                         false, false, true);
    _correctSound = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sfx::YouGotItRight), this,
                                                       false, false, true);
}

Tech::Flow::Routine ShadowMatchUpMainLoop::LoadAllContent() {
    if (ActivityData)
        co_yield AssetLoader->Load(ActivityData->Words());
    auto card = Activities2D::LoadSpriteAsync(
        AssetKey(Client::Assets::Activities::MatchUpSlices::UI::MatchupCard), *this);
    auto background = Common::Scenes::LoadRandomBackground(*this);
    auto material = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Material>(
        AssetKey(Keys::ShadowMatchUp_::Materials::ShadowMaterial), this);
    co_yield card;
    co_yield background;
    co_yield material;
    if (card->Available())
        _boxSprite = card->Value();
    if (material->Available())
        _shadowMaterial = material->Value();
    co_yield Base::LoadAllContent();
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        co_return;
    if (background->Available())
        if (auto* image = ActivityScene->SceneLayout().SceneBGImage.Get())
            image->SetSprite(background->Value());
}

Tech::Flow::Routine ShadowMatchUpMainLoop::DisplayReadyScreen() {
    Engine::Ref<Common::UIs::ReadyScreen> ready(Ready());
    ready->Show(Title(), ActivitySequence.Get());
    co_yield ready;
}

Tech::Flow::Routine ShadowMatchUpMainLoop::RunActivityInternal() {
    co_yield Base::RunActivityInternal();
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        co_return;
    co_yield DisplayReadyScreen();
    auto& layout = ActivityScene->SceneLayout();
    _topUI->Instantiate();
    _topUI->SetTitle(Title());
    if (auto* grid = layout.GridCenterLayoutGroup.Get()) {
        grid->ConstraintMode = Engine::UI::GridLayoutGroup::Constraint::FixedRowCount;
        grid->ConstraintCount = RowCount;
    }
    std::vector<WordElement> words;
    if (ActivityData)
        words = ActivityData->Words();
    const auto total = std::min({RowCount * ColumnCount, MaxItems, static_cast<int32_t>(words.size())});
    auto pairs = CreateVocabPhysicals(std::move(words), total);
    Deal(static_cast<int32_t>(pairs.size()));
    auto startCard = MatchUpPlay::MakeCard(*_rectTransformSpriteMaster, _boxSprite, glm::vec2(StartCardSize));
    startCard->DependsOn(this);
    startCard->SetPosition(layout.VocabPositionSceneNode->GetTransform().Position());
    Physical2DExtensions::SendToBack(*startCard);
    if (auto* rect = layout.GridCenterRectTransform.Get())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    co_yield nullptr;
    for (auto& [picture, target] : pairs) {
        auto* rect = target->RectTransform();
        auto card = MatchUpPlay::MakeCard(*_rectTransformSpriteMaster, _boxSprite,
                                          rect ? rect->Size() : glm::vec2(StartCardSize));
        card->DependsOn(target.Get());
        Physical2DExtensions::SetSortingLayerTo(*card, 0);
        card->SetParent(*target, false);
        card->SetLocalPosition(glm::vec3(0, 0, 0.01f));
    }
    while (!pairs.empty()) {
        auto [picture, target] = Tech::General::Rand::PopRandom(pairs);
        PrepareNextPhysical(*picture);
        Offer(*picture);
        while (!_foundCorrectItem)
            co_yield nullptr;
        FoundCorrectItem(*picture, *target);
        _foundCorrectItem = false;
        Solve();
        co_yield PairPause;
    }
    Completed = true;
    MatchUpPlay::ShowEnd(*ActivityScene, startCard.Get());
    Finish();
    co_yield MatchUpPlay::Celebrate(Engine::Ref<ActivityMainLoop>(this), PairPause);
}

std::vector<ShadowMatchUpMainLoop::Pair>
ShadowMatchUpMainLoop::CreateVocabPhysicals(std::vector<WordElement> words, int32_t totalItems) {
    std::vector<Pair> pairs;
    auto& layout = ActivityScene->SceneLayout();
    const glm::vec3 start = layout.VocabPositionSceneNode->GetTransform().Position();
    for (int32_t i = 0; i < totalItems && !words.empty(); ++i) {
        auto element = Tech::General::Rand::PopRandom(words);
        auto assets = element ? AssetLoader->Get(element.Element()->ElementID().ToString()) : nullptr;
        auto sprite = Activities2D::PictureSprite(assets, 1.4f);
        auto audio = assets ? assets->AudioClip : nullptr;
        auto shadow = CreateVocabPhysical(sprite, audio, true);
        auto picture = CreateVocabPhysical(sprite, audio, false);
        picture->SetOriginalPosition(start);
        picture->SetPosition(start);
        picture->SetActive(false);
        picture->OnDraggableSelected.Add(
            this, [this, tile = Engine::Weak<VocabPhysical>(picture.Get())] { Drag(tile); });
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

void ShadowMatchUpMainLoop::FoundCorrectItem(VocabPhysical& answerItem, VocabPhysical& incorrectItem) {
    if (auto* layout = incorrectItem.GetLayout(); layout && layout->SpriteRenderer)
        layout->SpriteRenderer->SetEnabled(false);
    answerItem.Draggable = false;
}

void ShadowMatchUpMainLoop::Drag(Engine::Weak<VocabPhysical> primaryPhysical) {
    auto* picture = primaryPhysical.Get();
    if (!picture || picture->IsDeleted() || !picture->Draggable)
        return;
    Activities2D::SpriteDrag::AttachToMouse(
        *picture,
        [this, primaryPhysical] {
            auto* released = primaryPhysical.Get();
            // The picture is a candidate too: a drop near no other tile finds the picture
            // itself, which is wrong.
            if (released && !released->IsDeleted() && !IsDeleted() &&
                MatchUpPlay::Drop(*released, _targetElements, *_correctSound, *_incorrectSound, true))
                _foundCorrectItem = true;
        },
        BoardCamera());
}

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp

WRENFOLD_GAME(shadowmatch, Client::Activities::DigitalActivities::ShadowMatchUp::ShadowMatchUpGame)
