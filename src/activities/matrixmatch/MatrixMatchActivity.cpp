/*
 * Runs a round game in which picture pieces are dragged into the grid cell where their two words
 * meet. A MatrixPlan made from the word identities gives the grid its axes and the pieces their
 * cells, and the round number picks the piece to play. BeginPlay has to build the grid and the
 * pieces before PlayRound, which reveals one piece and waits. Meanwhile a press raises the piece's
 * event, OnDragStart ties it to the mouse and OnDragEnd judges the drop. The completed flag set
 * there lets the waiting round end.
 */
#include "activities/matrixmatch/MatrixMatchActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/GameConfiguration.h"
#include "activities/activities2d/SpriteDrag.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/EmptyScene.h"
#include "activities/digital/TopUI.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"
#include "localisation/Strings.h"

#include "app/services/Overlay.h"
#include "audio/FMODEvent.h"
#include "learning/ClassroomCurriculumObjects.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::DigitalActivities::MatrixMatch {

namespace Keys = Client::Assets::Activities::DigitalActivities;
using Tech::Vexel::Physical2DExtensions;
using Tech::Vexel::Assets::AssetKey;

namespace {

// The key under which words are planned, looked up and given pictures here; a null word yields an
// empty string instead of being dereferenced.
std::string IdOf(const WordElement& word) {
    return word ? word.Element()->ElementID().ToString() : std::string();
}

/// Scales the renderer's object so its picture is `size` across at its longer side.
void FitPicture(Engine::SpriteRenderer* renderer, const Engine::Ref<Engine::Sprite>& sprite, float size) {
    if (!renderer)
        return;
    renderer->SetSprite(sprite);
    // A 4 by 2 sprite fitted to 1.6 is scaled by 1.6 / 4 = 0.4 and shows at 1.6 by 0.8, so the
    // proportions hold. With no sprite, or one of no size, the old scale stays and nothing is
    // divided by zero.
    const float own = sprite ? std::max(sprite->Size().x, sprite->Size().y) : 0.0f;
    if (own > 0)
        renderer->Owner().GetTransform().SetLocalScale(glm::vec3(size / own, size / own, 1));
}

// Sizes a square background through the renderer's own size instead of the object's scale, so the
// sliced borders are not stretched with it.
void FitBackground(Engine::SpriteRenderer* renderer, float size) {
    if (!renderer)
        return;
    renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer->SetSize(glm::vec2(size));
}

} // namespace

MatrixMatchScene::MatrixMatchScene() = default;
MatrixMatchScene::~MatrixMatchScene() = default;

std::optional<AssetKey> MatrixMatchScene::SceneName() const {
    return AssetKey(Keys::MatrixMatch::MatrixMatchScene);
}

// The layout is built on the first call and then reused. Calling this before the scene has loaded
// throws, so callers have to run after loading.
MatrixMatchScene::Layout& MatrixMatchScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The matrix scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

namespace Physicals {

MatrixSlot::MatrixSlot(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Copies the base alone: the clone starts with no layout, row and column 0 and the Invisible role,
// whatever the source held.
MatrixSlot::MatrixSlot(const MatrixSlot& other) : CloneableWrapper(other) {}
MatrixSlot::~MatrixSlot() = default;

std::optional<AssetKey> MatrixSlot::MouldKey() const {
    return AssetKey(Keys::MatrixMatch_::Physicals::MatrixSlot);
}

// Builds this instance's own layout, then hides its contents. A role set before this point is
// overwritten by Invisible, so roles are to be given after instantiation.
void MatrixSlot::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    SetRole(Role::Invisible);
}

// Fits the picture for the largest cell, 0.8 of 2.0 = 1.6 units; the real cell size is applied by
// a later SetSize, which has to follow this call.
void MatrixSlot::SetDisplay(Engine::Ref<Engine::Sprite> picture) {
    if (_layout)
        FitPicture(_layout->Sprite.Get(), picture, MatrixMatchActivity::MaxCellSize * 0.8f);
    SetRole(Role::Display);
}

// The picture and the yellow background go on and off together, and the brown one excludes both;
// Invisible leaves all three off while the object itself stays in the grid and keeps its place
// there.
void MatrixSlot::SetRole(Role role) {
    _role = role;
    if (!_layout)
        return;
    _layout->SpriteSceneNode->SetActive(role == Role::Display);
    _layout->YellowBGSceneNode->SetActive(role == Role::Display);
    _layout->BrownBGSceneNode->SetActive(role == Role::FillSlot);
}

void MatrixSlot::SetSize(float size) {
    if (!_layout)
        return;
    _layout->MatrixSlotRectTransform->SetSizeDelta(glm::vec2(size));
    FitBackground(_layout->YellowBG.Get(), size);
    FitBackground(_layout->BrownBG.Get(), size);
    // Refits whatever sprite the renderer already holds, since SetDisplay fitted it for the
    // largest cell. An empty cell passes a null sprite and keeps its scale.
    if (auto* sprite = _layout->Sprite.Get())
        FitPicture(sprite, sprite->GetSprite(), size * 0.8f);
}

MatrixElement::MatrixElement(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Like the slot's copy, this takes over the base alone: listeners, words, cell and completed flag
// start fresh in the clone.
MatrixElement::MatrixElement(const MatrixElement& other) : CloneableWrapper(other) {}
MatrixElement::~MatrixElement() = default;

std::optional<AssetKey> MatrixElement::MouldKey() const {
    return AssetKey(Keys::MatrixMatch_::Physicals::MatrixElement);
}

void MatrixElement::PostInstantiate() {
    Physical2D::PostInstantiate();
    SetListenForCollisions(true);
    _layout = std::make_shared<Layout>(SceneNode());
    // All the pieces are cloned before the first round, so each stays hidden until RevealAt shows
    // it.
    SetActive(false);
}

void MatrixElement::SetComboWord(Engine::Ref<Engine::Sprite> combination) {
    FitPicture(_layout->SpriteSingleSpriteRenderer.Get(), combination,
               MatrixMatchActivity::MaxCellSize * 0.8f);
    _layout->SpriteSingleSceneNode->SetActive(true);
    _layout->SpritePair1SceneNode->SetActive(false);
    _layout->SpritePair2SceneNode->SetActive(false);
}

void MatrixElement::SetCurriculumWords(Engine::Ref<Engine::Sprite> vertical,
                                       Engine::Ref<Engine::Sprite> horizontal) {
    // The two pictures swap places at random, so their position does not tell which word belongs
    // to the row and which to the column. Each gets 0.45 of the largest cell, 0.9 units, and the
    // pair 1.8 of 2.0.
    const bool horizontalFirst = Tech::General::Rand::NextBool(0.5f);
    FitPicture(_layout->SpritePair1SpriteRenderer.Get(), horizontalFirst ? horizontal : vertical,
               MatrixMatchActivity::MaxCellSize * 0.45f);
    FitPicture(_layout->SpritePair2SpriteRenderer.Get(), horizontalFirst ? vertical : horizontal,
               MatrixMatchActivity::MaxCellSize * 0.45f);
    _layout->SpriteSingleSceneNode->SetActive(false);
    _layout->SpritePair1SceneNode->SetActive(true);
    _layout->SpritePair2SceneNode->SetActive(true);
}

// Scales the whole piece, because its pictures were fitted for the largest cell. At a cell size of
// 1.56 the scale is 0.78, and a single picture of 1.6 shows at about 1.25, again 0.8 of the cell.
void MatrixElement::SetSize(float size) {
    SceneNode().GetTransform().SetLocalScale(glm::vec3(size / MatrixMatchActivity::MaxCellSize));
}

void MatrixElement::RevealAt(glm::vec3 at) {
    // Remembered so that SnapBack can return the piece here after a miss.
    _spawn = at;
    SetPosition(at);
    SetRotation(Tech::General::Rand::NextFloat(-15.0f, 15.0f));
    Draggable = true;
    SetActive(true);
}

void MatrixElement::SnapBack() { RevealAt(_spawn); }

void MatrixElement::SetComplete(glm::vec3 at) {
    SetPosition(at);
    SetRotation(0.0f);
    Draggable = false;
    // PlayRound polls this flag, so setting it ends the round; it also keeps later presses from
    // starting a drag.
    _complete = true;
}

void MatrixElement::OnMouseDown() {
    Physical2D::OnMouseDown();
    // Straightens the piece before the drag begins; a miss tilts it again through RevealAt.
    SetRotation(0.0f);
    if (Draggable && !_complete)
        DraggableMouseDown.Raise();
}

} // namespace Physicals

// Passes on the blueprint's data, sequence and variation executor but leaves the last argument
// empty, so the base sees nothing of what the caller put there.
MatrixMatchActivity::MatrixMatchActivity(const ActivityBlueprint& blueprint)
    : Base(ActivityBlueprint(blueprint.ActivityData, blueprint.ActivitySequence,
                             blueprint.ActivityVariationExecutor, {})) {}
MatrixMatchActivity::~MatrixMatchActivity() = default;

// Checks the row before indexing it for its column count. Before the grid is built there are no
// rows, so any position gives null.
Physicals::MatrixSlot* MatrixMatchActivity::SlotAt(int32_t row, int32_t column) const {
    if (row < 0 || column < 0 || row >= static_cast<int32_t>(_matrixSlotGrid.size()) ||
        column >= static_cast<int32_t>(_matrixSlotGrid[static_cast<size_t>(row)].size()))
        return nullptr;
    return _matrixSlotGrid[static_cast<size_t>(row)][static_cast<size_t>(column)].Get();
}

// The slot and the element made here are masters: the board's cells and pieces are clones of them.
// The top bar is instantiated later, in ShowReady.
void MatrixMatchActivity::CreatePhysicals() {
    Base::CreatePhysicals();
    _topUI = Engine::New<Common::UIs::TopUI>(*this, Keys::Common::UIs::TopUI1);
    _matrixSlotMaster = Engine::New<Physicals::MatrixSlot>(*this);
    _matrixElementMaster = Engine::New<Physicals::MatrixElement>(*this);
}

AssetKey MatrixMatchActivity::ReadyTemplate() const {
    return AssetKey(Keys::MatrixMatch_::Physicals::MatrixMatchReadyScreen);
}

Tech::Flow::Routine MatrixMatchActivity::LoadRoundContent() {
    auto background = Common::Scenes::LoadRandomBackground(*this);
    // A run without cells is refused, with a log line.
    if (ActivityData && !ActivityData->Matrix().empty())
        co_yield AssetLoader->Load();
    // Reads the scene layout, which throws unless the scene has loaded; a run without cells
    // reaches this too.
    co_yield Common::Scenes::ShowBackground(background, ActivityScene->SceneLayout().SceneBGImage);
}

// Keeps the order of the matrix and puts the column's word first, the row's second. Missing
// activity data gives an empty list, which Refusal turns into a message.
std::vector<std::pair<std::string, std::string>> MatrixMatchActivity::Cells() const {
    std::vector<std::pair<std::string, std::string>> cells;
    if (ActivityData)
        for (const auto& cell : ActivityData->Matrix())
            cells.emplace_back(IdOf(cell.InputA), IdOf(cell.InputB));
    return cells;
}

// Returns the text to log when the plan has no pieces, and an empty string when the run can go
// ahead.
std::string MatrixMatchActivity::Refusal() const {
    return MatrixPlan::Of(Cells(), false).Pieces.empty()
               ? std::string(LogPrefix) + " the matrix has no cells to fill"
               : std::string();
}

// Counts one round per piece. BeginPlay plans the same cells again in this run's order, and
// PlayRound indexes the resulting pieces by round, so both plans have to yield the same number.
RoundPlan MatrixMatchActivity::DeclarePlan() const {
    return {static_cast<int32_t>(MatrixPlan::Of(Cells(), false).Pieces.size()), 0, 0};
}

Engine::Ref<Engine::Sprite> MatrixMatchActivity::PictureOf(const WordElement& word) const {
    return Activities2D::PictureSprite(AssetLoader->Get(IdOf(word)));
}

Tech::Flow::Routine MatrixMatchActivity::ShowReady() {
    _topUI->Instantiate();
    _topUI->SetTitle(Title());
    PrepareInitialSceneNodes();
    co_yield Base::ShowReady();
}

Tech::Flow::Routine MatrixMatchActivity::BeginPlay() {
    // The top words, the side words and the pieces in an order of this run's.
    _plan = MatrixPlan::Of(Cells(), true);
    CreateMatrixGrid();
    // Yields once between the two batches of cloning, so the grid and the pieces are not built in
    // the same step.
    co_yield nullptr;
    CreateElementTiles();
}

Tech::Flow::Routine MatrixMatchActivity::PlayRound(int32_t round) {
    // Pieces were stored in plan order, so the round number is the index; at() throws if there are
    // more rounds than pieces.
    auto& element = _matrixElementTiles.at(static_cast<size_t>(round));
    using Memory = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;
    Tech::FMOD::FMODEvent::PlayOneShot(this, Client::FMOD::SoundKey(Memory::sfx_CardShrink));
    element->RevealAt(ActivityScene->SceneLayout().MatrixElementSceneNode->GetTransform().Position());
    Physical2DExtensions::BringToFront(*element);
    // Set before answers are taken, because OnDragEnd records a drop only for the current piece.
    _current = element.Get();
    // Each piece asks for its cell: every drop answers it.
    BeginQuestion();
    TakeAnswers(true);
    // A miss records a wrong answer and leaves the piece unfinished, so a round can hold several
    // wrong answers and ends at the first right one.
    while (!element->IsComplete())
        co_yield nullptr;
    TakeAnswers(false);
    _current = nullptr;
}

Tech::Flow::Routine MatrixMatchActivity::AfterRound(int32_t) { co_yield PiecePause; }

Tech::Flow::Routine MatrixMatchActivity::EndPlay() {
    Overlay::Get().SetMode(OverlayMode::Hidden);
    using Memory = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;
    Tech::FMOD::FMODEvent::PlayOneShot(this, Client::FMOD::SoundKey(Memory::sfx_FinalReveal));
    if (auto* thumbs = ActivityScene->SceneLayout().ThumpUpSceneNode.Get())
        thumbs->SetActive(true);
    co_yield CongratsSeconds;
}

void MatrixMatchActivity::PrepareInitialSceneNodes() {
    auto& layout = ActivityScene->SceneLayout();
    // Half the width of the spawn point's rectangle is the greatest distance at which a drop still
    // counts: a width of 2 gives 1. Without a rectangle the range is 1.
    _slotRange =
        layout.MatrixElementRectTransform ? layout.MatrixElementRectTransform->Size().x * 0.5f : 1.0f;
    layout.GridCenterSceneNode->SetActive(false);
    layout.MatrixElementSceneNode->SetActive(false);
    // Destroys from a copy of the child list, so removals cannot disturb the loop. This has to
    // come before CreateMatrixGrid, whose cells are children of the same node.
    const auto children = layout.GridCenterSceneNode->Children();
    for (const auto& child : std::vector<Engine::Ref<Engine::SceneObject>>(children.begin(), children.end()))
        Engine::SceneObject::Destroy(*child);
}

void MatrixMatchActivity::CreateMatrixGrid() {
    auto& layout = ActivityScene->SceneLayout();
    layout.GridCenterSceneNode->SetActive(true);
    const int32_t rows = GridRowMax(), columns = GridColumnMax();
    const float longest = static_cast<float>(std::max(rows, columns));
    // The longer axis decides, less the gaps between its cells. For 5 cells, (8.4 - 0.15 * 4) / 5
    // = 1.56; for 3, the 2.7 that would fit is cut to the maximum of 2.0.
    _cellSize = std::min(MaxCellSize, (GridRoom - CellSpacing * (longest - 1)) / longest);
    if (auto* grid = layout.GridLayoutGroup.Get()) {
        grid->ConstraintMode = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
        // Cells are added row by row, so the column count has to match the plan for each row to
        // break in the right place.
        grid->ConstraintCount = columns;
        grid->CellSize = glm::vec2(_cellSize);
        grid->Spacing = glm::vec2(CellSpacing);
        grid->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    }
    // The plan holds identities alone, so this leads back from an identity to its word. A word
    // found in several cells takes one entry, the last one written.
    std::map<std::string, WordElement> words;
    for (const auto& cell : ActivityData->Matrix()) {
        words[IdOf(cell.InputA)] = cell.InputA;
        words[IdOf(cell.InputB)] = cell.InputB;
    }
    _matrixSlotGrid.assign(static_cast<size_t>(rows), {});
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < columns; ++j) {
            auto slot = _matrixSlotMaster->CloneInstantiate<Physicals::MatrixSlot>();
            slot->DependsOn(this);
            slot->SetParent(*layout.GridCenterSceneNode, true);
            slot->Row = i;
            slot->Column = j;
            slot->SceneNode().SetName("Cell" + std::to_string(i) + "-" + std::to_string(j));
            // With three first and three second words the grid is 4 by 4: row 0 shows words in
            // columns 0 to 2, column 3 shows words in rows 1 to 3, and the nine cells between are
            // to be filled. The corner at row 0, column 3 matches no case and stays Invisible. The
            // side words start at row 1, hence the i - 1.
            if (i == FirstGridRowIndex && j < LastGridColumnIndex())
                slot->SetDisplay(PictureOf(words[_plan.Horizontal[static_cast<size_t>(j)]]));
            else if (i > FirstGridRowIndex && j == LastGridColumnIndex())
                slot->SetDisplay(PictureOf(words[_plan.Vertical[static_cast<size_t>(i - 1)]]));
            else if (i > FirstGridRowIndex)
                slot->SetRole(Physicals::MatrixSlot::Role::FillSlot);
            slot->SetSize(_cellSize);
            _matrixSlotGrid[static_cast<size_t>(i)].push_back(slot);
        }
    // A cell the matrix lacks takes no piece: it stays empty rather than waiting for one.
    std::vector<std::pair<int32_t, int32_t>> filled;
    for (const auto& piece : _plan.Pieces)
        filled.emplace_back(piece.Row, piece.Column);
    // Starts below the top row and stops before the last column, so the cells that show words keep
    // their role.
    for (int32_t i = FirstGridRowIndex + 1; i < rows; ++i)
        for (int32_t j = 0; j < LastGridColumnIndex(); ++j)
            if (std::find(filled.begin(), filled.end(), std::pair{i, j}) == filled.end())
                SlotAt(i, j)->SetRole(Physicals::MatrixSlot::Role::Invisible);
    // Lays the grid out at once, so the cells already have their final positions when drops are
    // measured against them.
    if (auto* rect = layout.GridCenterRectTransform.Get())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void MatrixMatchActivity::CreateElementTiles() {
    const auto& matrix = ActivityData->Matrix();
    for (const auto& piece : _plan.Pieces) {
        // piece.Cell indexes the matrix itself, so the matrix must not change between planning and
        // this step.
        const auto& cell = matrix[piece.Cell];
        auto element = _matrixElementMaster->CloneInstantiate<Physicals::MatrixElement>();
        element->DependsOn(this);
        element->HorizontalWord = cell.InputA;
        element->VerticalWord = cell.InputB;
        element->Row = piece.Row;
        element->Column = piece.Column;
        element->SceneNode().SetName("Piece" + std::to_string(piece.Row) + "-" +
                                     std::to_string(piece.Column));
        // Falls back to the pair's two pictures when the matrix has no result for these words or
        // the result holds no word.
        if (auto output = ActivityData->GetCellOutput(cell.InputA, cell.InputB); output && *output)
            element->SetComboWord(PictureOf(*output));
        else
            element->SetCurriculumWords(PictureOf(cell.InputB), PictureOf(cell.InputA));
        element->SetSize(_cellSize);
        // The event belongs to the piece, so a strong reference captured here would make the piece
        // keep itself alive.
        element->DraggableMouseDown.Add(this, [this, weak = Engine::Weak<Physicals::MatrixElement>(
                                                         element.Get())] { OnDragStart(weak); });
        _matrixElementTiles.push_back(element);
    }
}

// The weak reference travels on into the drop callback, so a piece destroyed in mid-drag is
// noticed there instead of being kept alive.
void MatrixMatchActivity::OnDragStart(Engine::Weak<Physicals::MatrixElement> weak) {
    auto* element = weak.Get();
    if (!element || element->IsDeleted())
        return;
    Physical2DExtensions::BringToFront(*element);
    Activities2D::SpriteDrag::AttachToMouse(*element, [this, weak] { OnDragEnd(weak); }, BoardCamera());
}

void MatrixMatchActivity::OnDragEnd(Engine::Weak<Physicals::MatrixElement> weak) {
    auto* element = weak.Get();
    if (!element || element->IsDeleted() || IsDeleted())
        return;
    auto* cell = SlotAt(element->Row, element->Column);
    const glm::vec3 at = element->Position();
    // A piece without a cell gets its own position as the centre, which would measure as a perfect
    // drop; the separate test for a null cell makes it a miss.
    const glm::vec3 centre = cell ? cell->Position() : at;
    using Memory = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;
    // Distance is measured in the board's plane, without depth. With a range of 1, a drop off by
    // 0.6 both ways is 0.85 away and lands; one off by 0.8 both ways is 1.13 away and goes back.
    if (!cell || glm::length(glm::vec2(centre.x - at.x, centre.y - at.y)) > _slotRange) {
        using Sheep = Client::FMOD::Banks::CountingSheep::sfx::Activities::CountingSheep;
        Tech::FMOD::FMODEvent::PlayOneShot(this, Client::FMOD::SoundKey(Sheep::SelectionFailure));
        element->SnapBack();
        if (element == _current.Get())
            RecordAnswer(false);
        return;
    }
    Tech::FMOD::FMODEvent::PlayOneShot(this, Client::FMOD::SoundKey(Memory::sfx_CardCorrect));
    // Centres the piece on its cell but keeps the piece's own depth, not the cell's.
    element->SetComplete(glm::vec3(centre.x, centre.y, at.z));
    if (element == _current.Get())
        RecordAnswer(true);
}

// Registers the maker that turns a lesson's matrix object into this game's data. A source of
// another type fails the cast and gives a null reference, not an error.
void MatrixMatchGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "WordMatrixActivityData", [](const Engine::Ref<Engine::Object>& source, bool withRetriever) {
            auto matrix = Engine::Cast<Orvane::Curriculum::Data::Objects::CurriculumMatrixMatch>(source);
            return matrix ? Engine::Ref<Engine::Object>(Engine::New<WordMatrixActivityData>(
                                Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(matrix),
                                withRetriever))
                          : Engine::Ref<Engine::Object>();
        });
}

std::string MatrixMatchActivity::Title() { return Client::Strings::Activity::MatrixMatch::Title(); }

} // namespace Client::Activities::DigitalActivities::MatrixMatch

WRENFOLD_GAME(matrixmatch, Client::Activities::DigitalActivities::MatrixMatch::MatrixMatchGame)
