#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/ActivityData.h"
#include "activities/activities2d/SpriteDrag.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/EmptyScene.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/RoundGame.h"
#include "activities/digital/TopUI.h"
#include "activities/digital/VocabPhysicals.h"
#include "activities/matchmaster/MatchMasterActivityBase.h"
#include "activities/shadowmatch/MatchUpBoard.h"
#include "activities/shadowmatch/MatchUpPlay.h"
#include "activities/shadowmatch/ShadowMatchUpScene.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalShared.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "audio/FMODEvent.h"

#include "framework/assets/AssetKey.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Flow.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

/// The play every match-up game shares, whatever its pieces, as a round game of a round a pair:
/// the ready screen, the top bar, a grid of targets each on its card, one piece at a time
/// offered at the start spot on a card of its own and dragged onto its target, and the
/// thumbs-up and cheer once every pair is solved. Each pair is a question, which every drop that
/// sounds right or wrong answers. A game says what its pieces are, how many pairs it deals, how
/// the grid and the cards are laid, and what a solved pair looks like.
template <class TAssetLoader = DummyAssetLoader, class TActivityData = ActivityData>
class MatchUpLoop : public Common::RoundGame<ShadowMatchUpScene, TAssetLoader, TActivityData>,
                    public MatchUpBoard {
    using Base = Common::RoundGame<ShadowMatchUpScene, TAssetLoader, TActivityData>;

public:
    using VocabPhysical = MatchUpBoard::VocabPhysical;
    /// A piece to drag and the grid target it belongs on.
    using Pair = std::pair<Engine::Ref<VocabPhysical>, Engine::Ref<VocabPhysical>>;
    /// The pause after each solved pair, and after the last before the end.
    static constexpr float PairPause = 0.5f;

    /// The game takes no registrar: a match-up registers nothing.
    explicit MatchUpLoop(const ActivityBlueprint& blueprint)
        : Base(ActivityBlueprint(blueprint.ActivityData, blueprint.ActivitySequence,
                                 blueprint.ActivityVariationExecutor, {})) {}

    bool CreateActivityCameraAtStart() const override { return false; }
    Engine::Camera* BoardCamera() const override {
        return this->ActivityScene ? this->ActivityScene->ViewCamera() : nullptr;
    }
    Common::UIs::ReadyScreen* Ready() const override { return this->ReadyPrompt(); }
    virtual std::string Title() const = 0;
    std::string GameTitle() const override { return Title(); }
    virtual Tech::Vexel::Assets::AssetKey ReadyScreenMouldAssetKey() const = 0;

protected:
    /// Loads what the pieces are made of, while the cards and the background load.
    virtual Tech::Flow::Routine LoadPieces() = 0;
    /// How many pairs `CreatePairs` deals.
    virtual int32_t PairsToDeal() const = 0;
    /// Shapes the grid before its targets are laid in it.
    virtual void ArrangeGrid(Engine::UI::GridLayoutGroup& grid) = 0;
    /// The game's pairs, each target laid in the grid.
    virtual std::vector<Pair> CreatePairs() = 0;
    /// The card under the start spot, in world units across.
    virtual float StartCardSize() const = 0;
    /// The size of the card behind a grid target, and where it sorts before it is hung on the
    /// target.
    virtual glm::vec2 TargetCardSize(VocabPhysical& target) const = 0;
    virtual void SortTargetCard(Common::Physicals::RectTransformSprite& card) = 0;
    /// The piece is the next to drag: it shows at the start spot.
    virtual void PrepareNextPhysical(VocabPhysical& piece) = 0;
    /// Called with the pair's piece and its grid target once the piece is on it.
    virtual void FoundCorrectItem(VocabPhysical& answerItem, VocabPhysical& target) = 0;
    /// Where a dropped piece may land, and whether a drop near none of them is wrong.
    virtual const std::vector<Engine::Ref<VocabPhysical>>& DropCandidates() const = 0;
    virtual bool MissIsWrong() const = 0;

    /// Where the pieces start.
    glm::vec3 StartPosition() const {
        return this->ActivityScene->SceneLayout().VocabPositionSceneNode->GetTransform().Position();
    }
    /// `piece` is dragged by the pointer when it is pressed.
    void DragOnPress(VocabPhysical& piece) {
        piece.OnDraggableSelected.Add(this,
                                      [this, tile = Engine::Weak<VocabPhysical>(&piece)] { Drag(tile); });
    }

    void CreatePhysicals() override {
        Base::CreatePhysicals();
        namespace Keys = Client::Assets::Activities::DigitalActivities;
        _vocabPhysicalMaster = Engine::New<VocabPhysical>(*this);
        _rectTransformSpriteMaster = Engine::New<Common::Physicals::RectTransformSprite>(*this);
        _topUI = Engine::New<Common::UIs::TopUI>(*this, Keys::Common::UIs::TopUI1);
        _incorrectSound = MatchMaster::DropSound(*this, false);
        _correctSound = MatchMaster::DropSound(*this, true);
    }

    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override { return ReadyScreenMouldAssetKey(); }
    /// A round for each pair; a board without pairs goes from the ready screen to the end.
    RoundPlan DeclarePlan() const override { return {PairsToDeal()}; }

    /// The cards, the background and the pieces, once the scene is there.
    Tech::Flow::Routine LoadRoundContent() override {
        const Engine::Weak<Engine::UI::Image> backgroundImage =
            this->ActivityScene->SceneLayout().SceneBGImage;
        auto card = Activities2D::LoadSpriteAsync(
            Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::MatchUpSlices::UI::MatchupCard), *this);
        auto background = Common::Scenes::LoadRandomBackground(*this);
        co_yield LoadPieces();
        co_yield card;
        if (card->Available())
            _boxSprite = card->Value();
        co_yield Common::Scenes::ShowBackground(background, backgroundImage);
    }

    /// The bar, the grid's targets on their cards and the start spot's card.
    Tech::Flow::Routine BeginPlay() override {
        using Tech::Vexel::Physical2DExtensions;
        auto& layout = this->ActivityScene->SceneLayout();
        _topUI->Instantiate();
        _topUI->SetTitle(Title());
        if (auto* grid = layout.GridCenterLayoutGroup.Get())
            ArrangeGrid(*grid);
        _pairs = CreatePairs();
        _startCard =
            MatchUpPlay::MakeCard(*_rectTransformSpriteMaster, _boxSprite, glm::vec2(StartCardSize()));
        _startCard->DependsOn(this);
        _startCard->SetPosition(StartPosition());
        Physical2DExtensions::SendToBack(*_startCard);
        if (auto* rect = layout.GridCenterRectTransform.Get())
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        co_yield nullptr;
        for (auto& [piece, target] : _pairs) {
            auto card =
                MatchUpPlay::MakeCard(*_rectTransformSpriteMaster, _boxSprite, TargetCardSize(*target));
            card->DependsOn(target.Get());
            SortTargetCard(*card);
            card->SetParent(*target, false);
            card->SetLocalPosition(glm::vec3(0, 0, 0.01f));
        }
    }

    /// A pair drawn at random is offered until its piece is dropped on its target.
    Tech::Flow::Routine PlayRound(int32_t) override {
        if (_pairs.empty())
            co_return;
        auto [piece, target] = Tech::General::Rand::PopRandom(_pairs);
        PrepareNextPhysical(*piece);
        Offer(*piece);
        this->BeginQuestion();
        this->TakeAnswers(true);
        while (!this->QuestionAnsweredRight())
            co_yield nullptr;
        this->TakeAnswers(false);
        FoundCorrectItem(*piece, *target);
        Solve();
    }

    Tech::Flow::Routine AfterRound(int32_t) override { co_yield PairPause; }

    Tech::Flow::Routine EndPlay() override {
        MatchUpPlay::ShowEnd(*this->ActivityScene, _startCard.Get());
        MatchMaster::PlayCheer(*this);
        co_yield PairPause;
    }

    Engine::Ref<VocabPhysical> _vocabPhysicalMaster;
    Engine::Ref<Common::Physicals::RectTransformSprite> _rectTransformSpriteMaster;
    Engine::Ref<Tech::FMOD::FMODEvent> _incorrectSound;
    Engine::Ref<Tech::FMOD::FMODEvent> _correctSound;
    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<Engine::Sprite> _boxSprite;

private:
    void Drag(Engine::Weak<VocabPhysical> primaryPhysical) {
        auto* piece = primaryPhysical.Get();
        if (!piece || piece->IsDeleted() || !piece->Draggable)
            return;
        Activities2D::SpriteDrag::AttachToMouse(
            *piece,
            [this, primaryPhysical] {
                auto* released = primaryPhysical.Get();
                if (!released || released->IsDeleted() || this->IsDeleted())
                    return;
                const auto answer = MatchUpPlay::Drop(*released, DropCandidates(), *_correctSound,
                                                      *_incorrectSound, MissIsWrong());
                if (answer && this->Phase() == RoundPhase::Answering)
                    this->RecordAnswer(*answer);
            },
            BoardCamera());
    }

    /// The pairs not offered yet.
    std::vector<Pair> _pairs;
    Engine::Ref<Common::Physicals::RectTransformSprite> _startCard;
};

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
