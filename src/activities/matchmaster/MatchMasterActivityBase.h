/*
 * Runs a drag-and-drop matching game in rounds on top of RoundGame. LoadRoundContent fetches the
 * pool of items through GetVocabPhysicalData, PlayRound builds rows from it and waits until the
 * right answers equal the rows, and AfterRound clears the board and lengthens the last round. A
 * drag goes from Drag to Released, which looks for a slot or label under the tile, and on to
 * FoundPossibleTarget, which judges it by the links CreateVocabPhysicals set. The lists of tiles
 * are shared by all these steps and hold one round at a time, so ClearAndReset has to run between
 * rounds.
 */
#pragma once

#include "activities/activities2d/SpriteDrag.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/EmptyScene.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/RoundGame.h"
#include "activities/digital/TopUI.h"
#include "activities/digital/VocabPhysicals.h"
#include "activities/matchmaster/MatchMasterScene.h"
#include "localisation/Strings.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalMatchMasterToFindFive.h"
#include "layouts/DigitalShared.h"

#include "app/services/Overlay.h"
#include "audio/FMODEvent.h"

#include "framework/engine/GlyphmeshUtility.h"
#include "framework/flow/Future.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
}

namespace Client::Activities::DigitalActivities::MatchMaster {

/// The tuning of the matching games.
struct MatchMasterActivitySettings {
    static constexpr int32_t MaxRounds = 3;
    /// Rows of every round but the last, which has one more.
    static constexpr int32_t StartingRows = 2;
};

/// What a row shows of one match item; any part may be missing.
struct VocabPhysicalData {
    std::string Text;
    Engine::Ref<Engine::Sprite> Sprite;
    Engine::Ref<Engine::Sound::AudioClip> AudioClip;
    // Items equal in all three parts count as the same item. This matters in CreateVocabPhysicals,
    // which hands the items already used to RandomItem as exclusions.
    bool operator==(const VocabPhysicalData& other) const {
        return Text == other.Text && Sprite == other.Sprite && AudioClip == other.AudioClip;
    }
};

// The part a tile plays in its row: Selectable is dragged, EmptyPlaceholder is the slot it snaps
// into and Target is the label. CreateVocabPhysical styles each clone by this value.
enum class VocabTileType : int32_t { Selectable = 0, EmptyPlaceholder = 1, Target = 2 };

/// Whether a tile dropped on `candidate` belongs there: on its own row's slot or on the row's
/// label. Free of the scene, for the tests.
inline bool IsRightDrop(const Common::Physicals::VocabPhysical& tile,
                        const Common::Physicals::VocabPhysical* candidate) {
    if (!candidate)
        return false;
    // The tile and its row's label both link to the same slot, so a hit on either the slot or the
    // label passes, while the pieces of another row lead to a different slot and fail. The test
    // for a null slot matters: without it, an unlinked tile would match a candidate that has no
    // SnapToPlaceholder, since null equals null.
    auto* slot = tile.MatchingVocabPhysical.Get();
    return slot && (slot == candidate || slot == candidate->SnapToPlaceholder.Get());
}

/// The first candidate, in list order, whose centre lies within `radius` of `at` in the flat
/// plane (equal counts as within); none when nothing is that close.
template <class T>
T* FirstWithin(const std::vector<Engine::Ref<T>>& candidates, glm::vec3 at, float radius) {
    // The search stops at the first hit and does not look for the nearest. With a radius of 1 and
    // centres at distances 0.9 and 0.2, the one at 0.9 is returned if it stands earlier in the
    // list. Deleted candidates and those without a rectangle are passed over.
    for (const auto& candidate : candidates) {
        auto* rect = candidate && !candidate->IsDeleted() ? candidate->RectTransform() : nullptr;
        if (!rect)
            continue;
        const glm::vec3 centre = rect->Owner().GetTransform().Position();
        if (glm::length(glm::vec2(centre.x - at.x, centre.y - at.y)) <= radius)
            return candidate.Get();
    }
    return nullptr;
}

/// The right or the wrong sound of a drop, made in `scope` and played when a drop is judged.
inline Engine::Ref<Tech::FMOD::FMODEvent> DropSound(Tech::Vexel::Scope& scope, bool right) {
    using Sfx = Client::FMOD::Banks::Mushroom::sfx::Activities::Mushroom;
    return Engine::New<Tech::FMOD::FMODEvent>(
        Client::FMOD::SoundKey(right ? Sfx::YouGotItRight : Sfx::YouGotItWrong), &scope, false, false, true);
}

/// The cheer of a board solved, played once in `scope`.
inline void PlayCheer(Tech::Vexel::Scope& scope) {
    using Celebrate = Client::FMOD::Banks::RobotTalk::sfx::Activities::RobotTalk;
    Tech::FMOD::FMODEvent::PlayOneShot(&scope, Client::FMOD::SoundKey(Celebrate::Kids_Celebrate));
}

/// Half the width of a tile's rectangle in world units: how near a drop must come.
inline float DropRadius(const Common::Physicals::VocabPhysicalBase& tile) {
    // A rectangle 4 wide at a world scale of 0.5 gives 4 * 0.5 * 0.5 = 1. Without a rectangle the
    // radius is 0, and only a drop exactly on a centre counts.
    auto* rect = tile.RectTransform();
    if (!rect)
        return 0;
    const auto scale = rect->Owner().GetTransform().LossyScale();
    return rect->Size().x * scale.x * 0.5f;
}

/// What every matching game shows of its board, whatever its items: for the driver and tests.
class MatchMasterBoard {
public:
    using Row = std::pair<Engine::Ref<Common::Physicals::VocabPhysical>,
                          Engine::Ref<Common::Physicals::VocabPhysical>>;
    virtual ~MatchMasterBoard() = default;
    /// The rows of the round on screen: each its selectable and its target.
    virtual const std::vector<Row>& Rows() const noexcept = 0;
    /// Whether the round's rows are on screen and take drops.
    virtual bool RoundShown() const noexcept = 0;
    virtual int32_t FoundItems() const noexcept = 0;
    virtual Common::UIs::TopUI* TopBar() const = 0;
    virtual Common::UIs::ReadyScreen* Ready() const = 0;
    virtual Engine::Camera* BoardCamera() const = 0;
};

/// The loop of the matching games, a round game of `MaxRounds` rounds. Each round lays out a
/// few rows: a label (the target), an empty slot beside it and, in the selection column, the
/// tile that belongs to the row. The child drags every tile onto its row; a right drop snaps it
/// into the slot. The last of the rounds has one row more. The games only supply the match
/// items and restyle the tiles.
template <class TActivityData, class TActivityAssetLoader>
class MatchMasterActivityBase
    : public Common::RoundGame<MatchMasterScene, TActivityAssetLoader, TActivityData>,
      public MatchMasterBoard {
    using Base = Common::RoundGame<MatchMasterScene, TActivityAssetLoader, TActivityData>;

public:
    using VocabPhysical = Common::Physicals::VocabPhysical;
    using Settings = MatchMasterActivitySettings;

    // Only these three parts of the caller's blueprint are passed on; the fourth is left empty
    // whatever the caller's blueprint holds.
    explicit MatchMasterActivityBase(const ActivityBlueprint& blueprint)
        : Base(ActivityBlueprint(blueprint.ActivityData, blueprint.ActivitySequence,
                                 blueprint.ActivityVariationExecutor, {})) {}

    // The board is seen through the scene's own camera, which BoardCamera and Drag take from
    // ActivityScene.
    bool CreateActivityCameraAtStart() const override { return false; }

    virtual std::string Title() const { return Client::Strings::Activity::MatchMaster::Words(); }
    std::string GameTitle() const override { return Title(); }
    virtual Tech::Vexel::Assets::AssetKey ReadyScreenMouldKey() const {
        return Tech::Vexel::Assets::AssetKey(
            Client::Assets::Activities::DigitalActivities::MatchMaster::Physicals::MatchMasterReadyScreen);
    }

    int32_t MaxItems() const noexcept { return _maxItems; }
    const std::vector<VocabPhysicalData>& Pool() const noexcept { return _vocabPhysicalDatas; }
    const std::vector<Row>& Rows() const noexcept override { return _rows; }
    /// The round takes drops while it is answered.
    bool RoundShown() const noexcept override { return this->Phase() == RoundPhase::Answering; }
    /// The tiles dropped on their places this round: the round's right answers.
    int32_t FoundItems() const noexcept override { return this->RightInQuestion(); }
    Common::UIs::TopUI* TopBar() const override { return _topUI.Get(); }
    Common::UIs::ReadyScreen* Ready() const override { return this->ReadyPrompt(); }
    // Null as long as there is no scene, so callers have to check the result.
    Engine::Camera* BoardCamera() const override {
        return this->ActivityScene ? this->ActivityScene->ViewCamera() : nullptr;
    }

protected:
    // Deletes the round's tiles and then drops the references to them. The exclusions go too, so
    // an item can come back in a later round and is kept from repeating only within one. The pool
    // and _maxItems survive. An override has to call this version as well, or old tiles stay on
    // the board and old rows stay in the lists.
    virtual void ClearAndReset() {
        // _allVocabs holds all three tiles of every row, while the other lists hold some of the
        // same tiles, so deleting through this one list reaches each tile once.
        for (auto& tile : _allVocabs)
            if (tile && !tile->IsDeleted())
                tile->Delete();
        _allVocabs.clear();
        _rows.clear();
        _targetElements.clear();
        _requiresBoxes.clear();
        _excludedVocabElements.clear();
        _textToStandardize.clear();
    }
    /// Delivers the pool of match items once, through `delivered`, before it ends.
    virtual Tech::Flow::Routine
    GetVocabPhysicalData(std::function<void(std::vector<VocabPhysicalData>)> delivered) = 0;
    /// Called once before each row is made.
    virtual void InitRowData() {}
    // Clones the master, gives the clone its picture and sound, and then applies what its role
    // needs. Here the text is used only for the label, whose picture is hidden; a selectable
    // becomes draggable and is brought to the front, and a slot gets nothing further. Overrides
    // call this first and restyle the tile it returns.
    virtual Engine::Ref<VocabPhysical> CreateVocabPhysical(VocabPhysical& master, const std::string& text,
                                                           Engine::Ref<Engine::Sprite> sprite,
                                                           Engine::Ref<Engine::Sound::AudioClip> audioClip,
                                                           VocabTileType type) {
        auto tile = master.CloneInstantiate<VocabPhysical>();
        tile->DependsOn(this);
        tile->SetSprite(std::move(sprite));
        tile->Audio = std::move(audioClip);
        switch (type) {
        case VocabTileType::Target:
            tile->SetText(text, Engine::Color(0, 0, 0, 1), -1);
            SetSpriteShown(*tile, false);
            break;
        case VocabTileType::Selectable:
            tile->Draggable = true;
            Tech::Vexel::Physical2DExtensions::BringToFront(*tile);
            break;
        case VocabTileType::EmptyPlaceholder: break;
        }
        return tile;
    }
    // Switches only the renderer and leaves the sprite set, so a picture hidden here can be shown
    // again later, as the number game does with its labels. A tile without a layout or a renderer
    // is left as it is.
    static void SetSpriteShown(VocabPhysical& tile, bool shown) {
        if (auto* layout = tile.GetLayout(); layout && layout->SpriteRenderer)
            layout->SpriteRenderer->SetEnabled(shown);
    }

    // Makes the masters that the rounds clone from, one for each tile role and one for the boxes,
    // along with the top bar and the two drop sounds. BeginPlay, CreateVocabPhysicals and
    // CreateBackgroundBoxes use these members without a null check, so this has to run before
    // them.
    void CreatePhysicals() override {
        Base::CreatePhysicals();
        namespace Keys = Client::Assets::Activities::DigitalActivities;
        using Tech::Vexel::Assets::AssetKey;
        _vocabPhysicalMaster =
            Engine::New<VocabPhysical>(AssetKey(Keys::MatchMaster::Physicals::TargetVocabElement), *this);
        _rectTransformSpriteMaster = Engine::New<Common::Physicals::RectTransformSprite>(*this);
        _emptyDisplayVocabMaster = Engine::New<VocabPhysical>(
            AssetKey(Keys::MatchMaster::Physicals::EmptyDisplayVocabElement), *this);
        _selectableVocabMaster =
            Engine::New<VocabPhysical>(AssetKey(Keys::MatchMaster::Physicals::SelectableVocabElement), *this);
        _topUI =
            Engine::New<Common::UIs::TopUI>(*this, Keys::Common::UIs::TopUI1, Keys::Common::UIs::RoundItem1);
        _incorrectSound = DropSound(*this, false);
        _correctSound = DropSound(*this, true);
    }

    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override { return ReadyScreenMouldKey(); }
    RoundPlan DeclarePlan() const override { return {Settings::MaxRounds}; }

    /// The pool of match items, the box and the background, once the scene is there.
    Tech::Flow::Routine LoadRoundContent() override {
        auto& layout = this->ActivityScene->SceneLayout();
        // Both positions must be read before HideAwayParents first moves the parents, because
        // these copies are the only record of where to put them back.
        _answerParentOriginalPos = layout.AnswerPositionsSceneNode->GetTransform().LocalPosition();
        _selectionParentOriginalPos = layout.SelectionPositionsSceneNode->GetTransform().LocalPosition();
        // Held weakly, so the waits below do not keep the image alive.
        const Engine::Weak<Engine::UI::Image> backgroundImage = layout.SceneBGImage;
        // The pool arrives through the callback before the routine ends, so _vocabPhysicalDatas is
        // filled by the time this wait is over. Derived games that need their own assets for the
        // items must load them before calling this method.
        co_yield GetVocabPhysicalData(
            [this](std::vector<VocabPhysicalData> pool) { _vocabPhysicalDatas = std::move(pool); });
        auto box = Activities2D::LoadSpriteAsync(
            Tech::Vexel::Assets::AssetKey(
                Client::Assets::Activities::DigitalActivities::MatchMaster::UI::TileBlank),
            *this);
        // Requested before the wait on the box picture, so that the two loads need not run one
        // after the other.
        auto background = Common::Scenes::LoadRandomBackground(*this);
        co_yield box;
        // If the picture does not load, _boxSprite stays null and the game goes on.
        if (box->Available())
            _boxSprite = box->Value();
        co_yield Common::Scenes::ShowBackground(background, backgroundImage);
    }

    Tech::Flow::Routine BeginPlay() override {
        // The bar is instantiated before its title and counters are filled in. The count starts at
        // 0, as it shows rounds finished, which AfterRound updates.
        _topUI->Instantiate();
        _topUI->SetTitle(Title());
        _topUI->SetRoundMax(Settings::MaxRounds);
        _topUI->SetRoundCount(0);
        co_return;
    }

    /// Each round is a question; every tile dropped on a place answers it. The round is over
    /// once every row's tile sits in its slot.
    Tech::Flow::Routine PlayRound(int32_t) override {
        // Opens the question whose right answers FoundItems counts. The loop below compares that
        // count with this round's rows, so it must not carry over from the round before.
        this->BeginQuestion();
        // The parents are moved away before any tile is made, so the rows are built, boxed and
        // laid out out of view.
        HideAwayParents(true);
        _rows = CreateVocabPhysicals(_vocabPhysicalDatas);
        CreateBackgroundBoxes();
        // The board stays out of view during this wait, which gives the text-sizing coroutine
        // started by CreateVocabPhysicals a chance to run before the rows appear.
        co_yield 10;
        HideAwayParents(false);
        // Read only after the parents are back in place; taken earlier, these positions would be
        // those of the hidden board.
        for (auto& row : _rows)
            row.first->SetOriginalPosition(row.first->Position());
        this->TakeAnswers(true);
        // Each right drop adds one and locks its tile, so a row cannot count twice, and wrong
        // drops add nothing. Three rows end the wait at the third right drop. With no rows the
        // condition is 0 < 0 and the round ends at once.
        while (FoundItems() < static_cast<int32_t>(_rows.size()))
            co_yield nullptr;
        this->TakeAnswers(false);
    }

    /// The round's marker ticks, the board holds a second and is cleared; the last round has a
    /// row more.
    Tech::Flow::Routine AfterRound(int32_t round) override {
        // Rounds are numbered from 0, so finishing round 0 shows 1 and finishing round 2 shows 3.
        _topUI->SetRoundCount(round + 1);
        co_yield 1.0f;
        ClearAndReset();
        // With three rounds this is true only after round 1: _maxItems goes from 2 to 3, so rounds
        // 0 and 1 ask for two rows and round 2 for three.
        if (round == Settings::MaxRounds - 2)
            ++_maxItems;
    }

    Tech::Flow::Routine EndPlay() override {
        Overlay::Get().SetMode(OverlayMode::Hidden);
        // The thumbs-up is optional: without its node the cheer still plays and the run still
        // ends.
        if (auto* thumbs = this->ActivityScene->SceneLayout().ThumbsUpSceneNode.Get())
            thumbs->SetActive(true);
        PlayCheer(*this);
        co_yield 1.0f;
    }

    // Draws the round's items and makes a selectable, a label and a slot for each, linked so that
    // IsRightDrop can judge a drop. It also fills the lists that the drop search, the boxes and
    // ClearAndReset work from. The returned pairs hold the selectable and the label; the slot is
    // reached through the links.
    std::vector<Row> CreateVocabPhysicals(const std::vector<VocabPhysicalData>& vocabData) {
        std::vector<Row> rows;
        auto& layout = this->ActivityScene->SceneLayout();
        auto& answers = *layout.AnswerPositionsSceneNode;
        auto& selection = *layout.SelectionPositionsSceneNode;
        // A small pool gives fewer rows instead of asking for more items than there are: one item
        // with _maxItems at 2 makes one row, and an empty pool makes none.
        const int32_t count = std::min(static_cast<int32_t>(vocabData.size()), _maxItems);
        std::vector<Engine::Ref<VocabPhysical>> selectables;
        for (int32_t i = 0; i < count; ++i) {
            // Comes before the row's three tiles, so that a choice made in an override, such as
            // which side of a letter row is upper case, holds for the whole row.
            InitRowData();
            auto item = Tech::General::Rand::RandomItem(vocabData, _excludedVocabElements);
            _excludedVocabElements.push_back(item);
            auto selectable = CreateVocabPhysical(*_selectableVocabMaster, item.Text, item.Sprite,
                                                  item.AudioClip, VocabTileType::Selectable);
            auto target = CreateVocabPhysical(*_vocabPhysicalMaster, item.Text, item.Sprite, item.AudioClip,
                                              VocabTileType::Target);
            auto placeholder = CreateVocabPhysical(*_emptyDisplayVocabMaster, item.Text, item.Sprite,
                                                   item.AudioClip, VocabTileType::EmptyPlaceholder);
            selectables.push_back(selectable);
            // The slot goes in ahead of its label, and rows go in as they are drawn. FirstWithin
            // follows this order when a drop is within reach of several pieces.
            _targetElements.push_back(placeholder);
            _targetElements.push_back(target);
            _requiresBoxes.push_back(target);
            _allVocabs.push_back(placeholder);
            _allVocabs.push_back(target);
            _allVocabs.push_back(selectable);
            if (auto* text = target->GetGlyphmeshObject())
                _textToStandardize.emplace_back(text);
            // The handler is stored in the tile's own event, so it holds the tile weakly; a strong
            // reference would let the tile keep itself alive.
            selectable->OnDraggableSelected.Add(
                this, [this, tile = Engine::Weak<VocabPhysical>(selectable.Get())] { Drag(tile); });
            selectable->SceneNode().SetName("Selectable" + std::to_string(i));
            // This link and the label's SnapToPlaceholder must name the same slot, since
            // IsRightDrop compares the two.
            selectable->MatchingVocabPhysical = placeholder;
            target->SetParent(answers, true);
            target->SceneNode().SetName("TargetAnswer" + std::to_string(i));
            target->SnapToPlaceholder = placeholder;
            placeholder->SetParent(answers, true);
            placeholder->SceneNode().SetName("TargetEmptyAnswer" + std::to_string(i));
            rows.emplace_back(selectable, target);
        }
        // Shuffles only this local list, and the tiles are parented in the shuffled order. The
        // labels and slots were parented as they were drawn, so a tile's place in its column does
        // not give away its row.
        Tech::General::Rand::RandomizeOrder(selectables);
        for (auto& selectable : selectables)
            selectable->SetParent(selection, true);
        // Lays out both columns now instead of in a later layout pass, so the children have their
        // places before PlayRound reads the positions.
        for (auto* parent : {&answers, &selection})
            if (auto* rect = parent->template GetComponent<Engine::UI::RectTransform>())
                Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        // The coroutine gets its own copy of the list, because ClearAndReset empties the member
        // and the coroutine may still be running.
        if (!_textToStandardize.empty())
            this->NewCoroutine([texts = _textToStandardize] {
                return Tech::Vexel::GlyphmeshUtility::StandardizeFontSize(texts);
            });
        return rows;
    }

    // Puts a box behind each label of the round. It reads _requiresBoxes, so it has to run after
    // CreateVocabPhysicals and before ClearAndReset.
    void CreateBackgroundBoxes() {
        for (auto& target : _requiresBoxes) {
            auto box = _rectTransformSpriteMaster
                           ->template CloneInstantiate<Common::Physicals::RectTransformSprite>();
            box->DependsOn(target.Get());
            box->SetSprite(_boxSprite);
            Tech::Vexel::Physical2DExtensions::SetSortingLayerTo(*box, 0);
            box->SetParent(*target, false);
            box->SetLocalPosition(glm::vec2(0, 0));
            if (auto* layout = box->GetLayout(); layout && layout->SpriteRenderer) {
                // Sliced drawing lets the box take on the label's size without stretching its
                // borders, so the mode is set before the size.
                layout->SpriteRenderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
                if (auto* rect = target->RectTransform())
                    layout->SpriteRenderer->SetSize(rect->Size());
            }
            Tech::Vexel::Physical2DExtensions::SendToBack(*box);
        }
    }

    // Moves the two parents instead of switching them off, so their children stay active and can
    // be laid out while out of view.
    void HideAwayParents(bool hide) {
        auto& layout = this->ActivityScene->SceneLayout();
        layout.AnswerPositionsSceneNode->GetTransform().SetLocalPosition(hide ? HiddenPos
                                                                              : _answerParentOriginalPos);
        layout.SelectionPositionsSceneNode->GetTransform().SetLocalPosition(
            hide ? HiddenPos : _selectionParentOriginalPos);
    }

    void Drag(Engine::Weak<VocabPhysical> picked) {
        auto* tile = picked.Get();
        // A tile already in its slot is no longer draggable, and outside the answering phase no
        // drag starts, so neither a solved row nor a board being built or cleared can be
        // disturbed.
        if (!tile || tile->IsDeleted() || !tile->Draggable || !RoundShown())
            return;
        // Taken afresh for each drag, as this is where a wrong drop sends the tile back to.
        const glm::vec3 from = tile->Position();
        Tech::Vexel::Physical2DExtensions::BringToFront(*tile);
        Activities2D::SpriteDrag::AttachToMouse(
            *tile, [this, picked, from] { Released(picked, from); },
            this->ActivityScene ? this->ActivityScene->ViewCamera() : nullptr);
    }

    void Released(Engine::Weak<VocabPhysical> picked, glm::vec3 from) {
        auto* tile = picked.Get();
        // The release comes some time after the drag began, so the tile is looked up and checked
        // again.
        if (!tile || tile->IsDeleted() || this->IsDeleted())
            return;
        auto* rect = tile->RectTransform();
        // Measured at the rectangle's owner, just as FirstWithin measures the candidates, so that
        // the distance compares like with like.
        const glm::vec3 at = rect ? rect->Owner().GetTransform().Position() : tile->Position();
        FoundPossibleTarget(*tile, FirstWithin(_targetElements, at, DropRadius(*tile)), from);
    }

    // Records exactly one answer for each drop, right or wrong. A null candidate means the tile
    // was dropped near nothing and counts as wrong. The child may try again without limit, as only
    // right answers bring the round to its end.
    void FoundPossibleTarget(VocabPhysical& selected, VocabPhysical* candidate, glm::vec3 originalPosition) {
        if (IsRightDrop(selected, candidate)) {
            // Cannot be null here, since IsRightDrop is true only for a tile that has a slot. The
            // tile moves to the slot even if it was dropped on the label.
            auto* slot = selected.MatchingVocabPhysical.Get();
            if (auto* slotRect = slot->RectTransform())
                selected.SetPosition(slotRect->Owner().GetTransform().Position());
            // Hides the slot's picture so that only the tile shows there. The slot remains in
            // _targetElements, so another tile dropped on it is still found and judged wrong.
            for (auto* renderer :
                 slot->SceneNode().template GetComponentsInChildren<Engine::SpriteRenderer>())
                renderer->SetEnabled(false);
            selected.PlayAudio();
            // Locks the tile in place; without this it could be dragged again and counted a second
            // time.
            selected.Draggable = false;
            this->RecordAnswer(true);
            _correctSound->Play(true);
            return;
        }
        // A drop on another row or on nothing is wrong, and sounds so.
        this->RecordAnswer(false);
        // Plays the sound of the item the tile was dropped on, not that of the tile. After a drop
        // on nothing, only the wrong sound is heard.
        if (candidate)
            candidate->PlayAudio();
        selected.SetPosition(originalPosition);
        _incorrectSound->Play(true);
    }

    static constexpr glm::vec3 HiddenPos{-1000, -1000, 0};

    // The most rows a round may have. AfterRound raises it once and ClearAndReset leaves it alone.
    int32_t _maxItems = Settings::StartingRows;
    // Filled once in LoadRoundContent and only read by the rounds.
    std::vector<VocabPhysicalData> _vocabPhysicalDatas;
    // The items already drawn in this round.
    std::vector<VocabPhysicalData> _excludedVocabElements;
    // What a drop is tested against: the slots and labels, not the draggable tiles.
    std::vector<Engine::Ref<VocabPhysical>> _targetElements;
    std::vector<Engine::Ref<VocabPhysical>> _requiresBoxes;
    std::vector<Engine::Ref<VocabPhysical>> _allVocabs;
    std::vector<Engine::Weak<Engine::UI::WorldText>> _textToStandardize;
    std::vector<Row> _rows;
    Engine::Ref<VocabPhysical> _vocabPhysicalMaster;
    Engine::Ref<VocabPhysical> _emptyDisplayVocabMaster;
    Engine::Ref<VocabPhysical> _selectableVocabMaster;
    Engine::Ref<Common::Physicals::RectTransformSprite> _rectTransformSpriteMaster;
    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<Tech::FMOD::FMODEvent> _incorrectSound;
    Engine::Ref<Tech::FMOD::FMODEvent> _correctSound;
    // Shared by the boxes of all rounds; null if it did not load.
    Engine::Ref<Engine::Sprite> _boxSprite;
    glm::vec3 _answerParentOriginalPos{0};
    glm::vec3 _selectionParentOriginalPos{0};
};

} // namespace Client::Activities::DigitalActivities::MatchMaster
