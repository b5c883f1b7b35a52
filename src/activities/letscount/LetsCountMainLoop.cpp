/*
 * Runs a counting board on which each first press of a button reveals the next number of the
 * count. LayOut derives the settings from the data and the size of the button grid, and the later
 * steps read sizes and totals from them. BeginPlay then pops in the tiles counted before the
 * start, sizes and fills the counter row, and brings in the buttons. The position in the count is
 * not stored: it comes from the number of right answers, so recording an answer in ClickButton
 * advances the number, the audio index and the end condition PlayRound waits on. Tiles, buttons
 * and counter groups are clones of masters made in CreatePhysicals, which must exist before play
 * begins.
 */
#include "activities/letscount/LetsCountMainLoop.h"

#include "activities/ActivitySequence.h"
#include "activities/ClassroomActivityStarter.h"
#include "activities/WordAssets.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/digital/ReadyScreen.h"

#include "assets/Activities.h"
#include "layouts/DigitalMatchMasterToFindFive.h"
#include "learning/ClassroomCurriculumObjects.h"
#include "localisation/Strings.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "audio/FMODEvent.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"

#include "engine/constraints/PositionConstraint.h"
#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace Client::Activities::DigitalActivities::LetsCount {

using Keys = Client::Assets::Activities::DigitalActivities::LetsCount_::Physicals;
namespace Layouts = Client::Layouts::Activities::DigitalActivities::LetsCount;
using Tech::Flow::Routine;
using Tech::Vexel::Assets::AssetKey;

namespace {

// The count is raised to at least 1, so settings that give 0 columns still produce a usable grid.
// With FixedColumnCount the number is columns; another constraint passed by the caller changes
// what it limits.
void SetGrid(Engine::UI::GridLayoutGroup& grid, int32_t columns, glm::vec2 cell,
             Engine::UI::GridLayoutGroup::Constraint constraint =
                 Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount) {
    grid.ConstraintMode = constraint;
    grid.ConstraintCount = std::max(columns, 1);
    grid.CellSize = cell;
}

// Applies the layout at once, so that children just added have their final places before they are
// animated. A node without a RectTransform is left as it is.
void Rebuild(Engine::SceneObject& node) {
    if (auto* rect = node.GetComponent<Engine::UI::RectTransform>())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

} // namespace

LetsCountScene::LetsCountScene() = default;
LetsCountScene::~LetsCountScene() = default;

std::optional<AssetKey> LetsCountScene::SceneName() const {
    return AssetKey(Client::Assets::Activities::DigitalActivities::LetsCount::LetsCountScene);
}

// Binds the layout on the first call and returns the same object afterwards. Calling it before the
// scene has loaded throws, so callers that may run early, such as CounterText, check SceneReady
// first.
LetsCountScene::Layout& LetsCountScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The let's count scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

namespace Physicals {

LetsCountTile::LetsCountTile(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// The layout is not copied: it belongs to the other object's node, and PostInstantiate binds a new
// one to this object's own node.
LetsCountTile::LetsCountTile(const LetsCountTile& other) : CloneableWrapper(other) {}
LetsCountTile::~LetsCountTile() = default;

std::optional<AssetKey> LetsCountTile::MouldKey() const { return AssetKey(Keys::LetsCountTile); }

// The base step comes first, then the layout is bound to the node. The other methods use _layout
// unchecked, so they must not be called before this has run.
void LetsCountTile::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::Physicals::LetsCountTile::LetsCountTileLayout>(SceneNode());
}

// Gives the tile its shape and prepares the word's picture without showing it. The picture is
// sized to 0.6 of the cell, so a cell of 50 by 50 gets a picture of 30 by 30. In numbers mode the
// main loop passes an empty unitSprite, which stays unseen because ShowWordImage is not called
// there.
void LetsCountTile::SetSprites(Engine::Ref<Engine::Sprite> sprite, Engine::Ref<Engine::Sprite> unitSprite,
                               glm::vec2 cellSize) {
    if (auto* image = _layout->Image.Get())
        image->SetSprite(std::move(sprite));
    // Hidden here so that the picture appears only through ShowWordImage: on reveal for a button's
    // tiles, at once for the counted start.
    if (auto* word = _layout->WordImageObject.Get())
        word->SetActive(false);
    if (auto* picture = _layout->WordImage.Get())
        picture->SetSprite(std::move(unitSprite));
    if (auto* rect = _layout->WordImageRectTransform.Get())
        rect->SetSizeDelta(cellSize * WordImageScale);
}

void LetsCountTile::ShowWordImage() {
    if (auto* word = _layout->WordImageObject.Get())
        word->SetActive(true);
}

LetsCountButton::LetsCountButton(Tech::Vexel::Scope& scope, LetsCountMode mode,
                                 Engine::Ref<LetsCountTile> baseTile)
    : CloneableWrapper(scope), _displayingNumbersContent(mode == LetsCountMode::Numbers),
      _baseTile(std::move(baseTile)) {}
// Carries over just the mode and the tile master. Number, Step, Revealed, the tiles and the click
// handlers start afresh, so a clone is an unrevealed button that still needs Initialise.
LetsCountButton::LetsCountButton(const LetsCountButton& other)
    : CloneableWrapper(other), _displayingNumbersContent(other._displayingNumbersContent),
      _baseTile(other._baseTile) {}
LetsCountButton::~LetsCountButton() = default;

std::optional<AssetKey> LetsCountButton::MouldKey() const { return AssetKey(Keys::LetsCountButton); }

void LetsCountButton::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::Physicals::LetsCountButton::LetsCountButtonLayout>(SceneNode());
    // Passes the widget's click on through the button's own event, so the main loop can subscribe
    // without knowing the layout.
    if (auto* button = _layout->Button.Get())
        button->OnClick.Add(this, [this] { OnClick.Raise(); });
}

// Splits the button's cell into a square of smaller ones and fills it with tiles. With squareSize
// 3 and a base cell of 150, each tile gets 50, and 7 tiles take three rows in a three-column grid.
// Calling it twice would add a second set of tiles, since nothing clears the first.
void LetsCountButton::Initialise(int32_t tileCount, int32_t squareSize, glm::vec2 baseCellSize,
                                 Engine::Ref<Engine::Sprite> tileSprite,
                                 Engine::Ref<Engine::Sprite> unitSprite) {
    // The lower bound of 1 keeps a squareSize of 0 from dividing by zero.
    const glm::vec2 tileCell = baseCellSize / static_cast<float>(std::max(squareSize, 1));
    if (auto* grid = _layout->SpriteLayoutGroup.Get())
        SetGrid(*grid, squareSize, tileCell);
    if (auto* circle = _layout->NumberCircleRectTransform.Get())
        circle->SetSizeDelta(baseCellSize * CircleScale);
    if (auto* circle = _layout->SmallNumberCircleRectTransform.Get())
        circle->SetSizeDelta(baseCellSize * SmallCircleScale);
    auto* group = _layout->SpriteGroupParent.Get();
    // Without a group to hold them no tiles are made, and _tiles stays empty.
    for (int32_t i = 0; i < tileCount && group; ++i) {
        auto tile = _baseTile->CloneInstantiate<LetsCountTile>();
        tile->DependsOn(this);
        tile->SetParentAndReset(group->Owner());
        tile->SetSprites(tileSprite, unitSprite, tileCell);
        _tiles.push_back(tile);
    }
    if (group)
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    // Shrunk to nothing until PopIn gives it a visible scale; the tiles have already been laid out
    // by then.
    SetLocalScale(glm::vec3(0));
}

// Records the reveal before touching the widgets, so the state holds even when a widget is missing
// from the layout. Numbers mode fills the large circle; otherwise the small one is used and the
// tiles show the word's picture. It does not check for an earlier reveal: the main loop does that
// before calling.
void LetsCountButton::ClickButton(int32_t number, int32_t step) {
    Number = number;
    Step = step;
    Revealed = true;
    auto* circle = _displayingNumbersContent ? _layout->NumberCircleSceneNode.Get()
                                             : _layout->SmallNumberCircleSceneNode.Get();
    auto* text = _displayingNumbersContent ? _layout->NumberText.Get() : _layout->SmallNumberText.Get();
    if (text)
        text->SetText(std::to_string(number));
    if (circle)
        circle->SetActive(true);
    if (!_displayingNumbersContent)
        for (auto& tile : _tiles)
            tile->ShowWordImage();
}

// Reads the text back from the widget. The choice between large and small circle must match the
// one in ClickButton, or a revealed button would report the other circle's text.
std::string LetsCountButton::ShownNumber() const {
    if (!Revealed || !_layout)
        return std::string();
    auto* text = _displayingNumbersContent ? _layout->NumberText.Get() : _layout->SmallNumberText.Get();
    return text ? text->GetText() : std::string();
}

// Switches the drawing alone and leaves the node active, so a hidden button keeps its place in the
// grid.
void LetsCountButton::SetRenderersEnabled(bool enabled) {
    if (HasSceneNode())
        for (auto* graphic : SceneNode().GetComponentsInChildren<Engine::UI::Graphic>(true))
            graphic->SetEnabled(enabled);
}

BottomElementImage::BottomElementImage(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
BottomElementImage::BottomElementImage(const BottomElementImage& other) : CloneableWrapper(other) {}
BottomElementImage::~BottomElementImage() = default;

std::optional<AssetKey> BottomElementImage::MouldKey() const { return AssetKey(Keys::BottomElementImage); }

void BottomElementImage::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::Physicals::BottomElementImage::BottomElementImageLayout>(SceneNode());
}

void BottomElementImage::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    if (auto* image = _layout->Image.Get())
        image->SetSprite(std::move(sprite));
}

// Makes the icon master once; copies of the element share it by reference, so cloning a group does
// not build another.
BottomElement::BottomElement(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _baseImage(Engine::New<BottomElementImage>(scope)) {}
BottomElement::BottomElement(const BottomElement& other)
    : CloneableWrapper(other), _baseImage(other._baseImage) {}
BottomElement::~BottomElement() = default;

std::optional<AssetKey> BottomElement::MouldKey() const { return AssetKey(Keys::BottomElement); }

void BottomElement::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::Physicals::BottomElement::BottomElementLayout>(SceneNode());
}

// Divides one counter cell among the icons of a group, as a button does with its tiles. With
// squareSize 2 and a cell of 60, icons get 30 each, and a group of 3 fills one row and half of the
// next. The group may hold fewer icons than a full step.
void BottomElement::Initialise(int32_t spriteCount, glm::vec2 baseCellSize, int32_t squareSize,
                               Engine::Ref<Engine::Sprite> sprite) {
    if (auto* grid = _layout->GridLayout.Get())
        SetGrid(*grid, squareSize, baseCellSize / static_cast<float>(std::max(squareSize, 1)));
    auto* rect = _layout->RectTransform.Get();
    for (int32_t i = 0; i < spriteCount && rect; ++i) {
        auto image = _baseImage->CloneInstantiate<BottomElementImage>();
        image->DependsOn(this);
        image->SetParentAndReset(rect->Owner());
        image->SetSprite(sprite);
        _images.push_back(image);
    }
}

} // namespace Physicals

// Missing data falls back to numbers mode so that construction succeeds; Refusal then reports the
// missing data.
LetsCountMainLoop::LetsCountMainLoop(const ActivityBlueprint& blueprint)
    : RoundGame(blueprint), _mode(ActivityData ? ActivityData->LetsCountMode : LetsCountMode::Numbers) {}
LetsCountMainLoop::~LetsCountMainLoop() = default;

std::string LetsCountMainLoop::GetTitle(LetsCountMode mode) {
    return mode == LetsCountMode::RandomWords ? Client::Strings::Activity::LetsCount::CountThemAll()
                                              : Client::Strings::Activity::LetsCount::Title();
}

std::string LetsCountMainLoop::GetTitle() const { return GetTitle(_mode); }

// Start number plus one interval for each reveal already made. With a start of 10 and an interval
// of 5, step 1 gives 10 and step 2 gives 15. The value moves on as soon as an answer is recorded,
// so read it before RecordAnswer when the number being revealed is wanted.
int32_t LetsCountMainLoop::CurrentNumber() const {
    return _settings.IntervalSize * (CurrentStep() - 1) + (ActivityData ? ActivityData->StartNumber : 0);
}

std::vector<int32_t> LetsCountMainLoop::CounterElements() const {
    std::vector<int32_t> counts;
    for (const auto& element : _counterElements)
        counts.push_back(element->ImageCount());
    return counts;
}

// Empty while the text is hidden, as it is during a reveal between hiding the old number and
// placing the new one.
std::string LetsCountMainLoop::CounterText() const {
    if (!SceneReady())
        return std::string();
    auto* text = ActivityScene->SceneLayout().CounterText.Get();
    return text && text->Owner().ActiveSelf() ? text->GetText() : std::string();
}

void LetsCountMainLoop::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    // The tile master must come before the button master, which takes a reference to it and clones
    // it for every button.
    _baseTile = Engine::New<Physicals::LetsCountTile>(*this);
    _letsCountButtonMaster = Engine::New<Physicals::LetsCountButton>(*this, _mode, _baseTile);
    _bottomElementMaster = Engine::New<Physicals::BottomElement>(*this);
}

AssetKey LetsCountMainLoop::ReadyTemplate() const { return AssetKey(Keys::LetsCountReadyScreen); }

// An empty string means there is nothing against playing. BeginPlay and the steps after it
// dereference the data and the assets without checking, so both conditions here guard them.
std::string LetsCountMainLoop::Refusal() const {
    if (!ActivityData)
        return "it was given no counting data";
    return AssetLoader->Assets() ? std::string() : "its pictures did not load";
}

Routine LetsCountMainLoop::LoadRoundContent() {
    co_yield AssetLoader->Load(_mode == LetsCountMode::RandomWords);
}

void LetsCountMainLoop::LayOut() {
    if (!ActivityData)
        return;
    auto& layout = ActivityScene->SceneLayout();
    auto* grid = layout.ButtonsGridGridLayoutGroup.Get();
    auto* rect = grid ? grid->Owner().GetComponent<Engine::UI::RectTransform>() : nullptr;
    // The settings depend on the grid's actual size, so they are worked out here, once the scene
    // is there, and before anything that reads them. Without a rect the size passed is zero.
    _settings = LetsCountSettings::GetSettings(*ActivityData, rect ? rect->Size() : glm::vec2(0));
    if (grid)
        SetGrid(*grid, _settings.ConstraintCount, _settings.CellSize, _settings.ConstraintType);
    // Without a counted start nothing stands beside the buttons: they take the board's middle.
    if (rect && ActivityData->StartNumber - _settings.IntervalSize < 1)
        rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
    ActivityScene->EnableCanvasPointer(
        layout.BackgroundImage ? layout.BackgroundImage->Owner().Parent() : nullptr, true);
    if (const auto& assets = AssetLoader->Assets()) {
        if (auto* background = layout.BackgroundImage.Get())
            background->SetSprite(assets->BackgroundImage);
        if (auto* inset = layout.InsetImage.Get())
            inset->SetSprite(assets->InsetImage);
    }
}

// Starts the growth and returns long before it ends: it waits 0.08 while the tween takes 0.7.
// Called in a loop, this makes items appear in an overlapping wave; with 10 items the last one
// starts after 0.72. OutBack overshoots full size slightly before settling.
Routine LetsCountMainLoop::PopIn(Engine::SceneObject* node) {
    if (!node)
        co_return;
    node->GetTransform().SetLocalScale(glm::vec3(0.05f));
    Engine::TweenOptions options;
    options.Time = 0.7f;
    options.Ease = Engine::EaseType::OutBack;
    Engine::Tweener::ScaleTo(*node, glm::vec3(1), options);
    co_yield 0.08f;
}

// The order matters. The word's picture is chosen first because both the starting tiles and the
// buttons take it, and the counter is sized before any group is added to it. Presses are ignored
// until _buttonsShown is set at the end.
Routine LetsCountMainLoop::BeginPlay() {
    if (_mode == LetsCountMode::RandomWords && !ActivityData->Words.empty()) {
        _randomWord = Tech::General::Rand::RandomItem(ActivityData->Words);
        const auto& container = AssetLoader->AssetContainer;
        // A word whose assets are not in the container gives an empty reference instead of a
        // failed lookup.
        auto word = container->Contains(_randomWord->ElementID())
                        ? container->Get<WordAssets>(_randomWord->ElementID())
                        : Engine::Ref<WordAssets>();
        _unitSprite = Activities2D::PictureSprite(word);
    }
    co_yield ShowStartingTiles();
    SizeCounter();
    co_yield ShowStartingCounter();
    co_yield ShowButtons();
    _buttonsShown = true;
}

// Only waits; the progress is made by the ClickButton coroutines. With 10 buttons it ends when the
// tenth right answer brings the step to 11, and with none it ends at once.
Routine LetsCountMainLoop::PlayRound(int32_t) {
    TakeAnswers(true);
    while (CurrentStep() <= _settings.TotalButtonsCount)
        co_yield nullptr;
    TakeAnswers(false);
}

Routine LetsCountMainLoop::EndPlay() {
    co_yield 1.5f;
    _finished = true;
}

Routine LetsCountMainLoop::ShowStartingTiles() {
    // What was counted before the first button. A start of 10 with an interval of 5 shows 5 tiles,
    // and the first button then reveals 10. A start of 1 with an interval of 1 gives 0, and
    // nothing is shown.
    const int32_t count = ActivityData->StartNumber - _settings.IntervalSize;
    if (count < 1)
        co_return;
    auto& layout = ActivityScene->SceneLayout();
    auto* grid = layout.StartingValueGridLayout.Get();
    if (!grid)
        co_return;
    const glm::vec2 cell = StartingCellSize / static_cast<float>(_settings.StarterSquareSize);
    SetGrid(*grid, _settings.StarterSquareSize, cell);
    const auto& assets = *AssetLoader->Assets();
    for (int32_t i = 0; i < count; ++i) {
        auto tile = _baseTile->CloneInstantiate<Physicals::LetsCountTile>();
        tile->DependsOn(this);
        tile->SetParentAndReset(grid->Owner());
        tile->SetSprites(assets.ShapeImage, _unitSprite, cell);
        if (_mode == LetsCountMode::RandomWords)
            tile->ShowWordImage();
        // Keeps the tile unseen until its turn in the PopIn loop below.
        tile->SetLocalScale(glm::vec3(0));
        _startingTiles.push_back(tile);
    }
    // Places the whole set before the first tile appears, so none of them shifts while popping in.
    Rebuild(grid->Owner());
    for (auto& tile : _startingTiles)
        co_yield PopIn(&tile->SceneNode());
    // The number comes after the last tile has begun to grow, so the total follows the things it
    // counts.
    if (auto* circle = layout.StartingNumberCircle.Get())
        circle->SetActive(true);
    if (auto* text = layout.StartingNumberText.Get())
        text->SetText(std::to_string(count));
}

// Picks one square cell size for the whole game, reserving room for the groups still to come so
// that the row need not be resized on each reveal. It has to run before AddCounterElement, which
// uses the result.
void LetsCountMainLoop::SizeCounter() {
    auto& layout = ActivityScene->SceneLayout();
    auto* grid = layout.CountGroupGrid.Get();
    auto* rect = layout.CountGroupRect.Get();
    if (!grid || !rect)
        return;
    const int32_t interval = _settings.IntervalSize;
    // One group for each button plus the whole steps before the start. With 8 buttons, a start of
    // 10 and an interval of 5, that is 8 + 1 = 9. The lower bound of 0 stops a start below the
    // interval from reducing the total.
    const int32_t expected =
        _settings.TotalButtonsCount + std::max(0, (ActivityData->StartNumber - interval) / interval);
    const int32_t columns = std::max(grid->ConstraintCount, 1);
    // Rounds up: 9 groups in 5 columns give (9 + 4) / 5 = 2 rows.
    const int32_t rows = std::max(1, (expected + columns - 1) / columns);
    const glm::vec2 size = rect->Size();
    // Height decides first. For a height of 110, spacing of 10 and 2 rows, the cell is (110 - 10)
    // / 2 = 50. Five such cells need 250; if the row is 240 wide, the width decides instead,
    // giving (240 - 40) / 5 = 40.
    float cell = (size.y - grid->Spacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    if (cell * static_cast<float>(columns) > size.x)
        cell = (size.x - grid->Spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    _counterCellSize = glm::vec2(cell, cell);
    grid->CellSize = _counterCellSize;
}

// Adds the already counted amount in steps, with any remainder as a last, smaller group. A start
// of 15 and an interval of 5 leave 10, shown as 5 and 5; a start of 12 leaves 7, shown as 5 and 2.
Routine LetsCountMainLoop::ShowStartingCounter() {
    int32_t left = ActivityData->StartNumber - _settings.IntervalSize;
    if (left < 1)
        co_return;
    auto& layout = ActivityScene->SceneLayout();
    if (auto* text = layout.CounterText.Get()) {
        text->SetText(std::to_string(left));
        text->Owner().SetActive(true);
    }
    while (left >= 1) {
        co_yield AddCounterElement(std::min(left, _settings.IntervalSize));
        left -= _settings.IntervalSize;
    }
}

// Builds every button undrawn, lays the grid out once, then shows the buttons one by one.
Routine LetsCountMainLoop::ShowButtons() {
    auto& layout = ActivityScene->SceneLayout();
    auto* grid = layout.ButtonsGridGridLayoutGroup.Get();
    if (!grid)
        co_return;
    const auto& assets = *AssetLoader->Assets();
    for (int32_t i = 0; i < _settings.TotalButtonsCount; ++i) {
        auto button = _letsCountButtonMaster->CloneInstantiate<Physicals::LetsCountButton>();
        button->DependsOn(this);
        button->SetParentAndReset(grid->Owner());
        button->Initialise(_settings.IntervalSize, _settings.SquareSize, _settings.CellSize,
                           assets.ShapeImage, _unitSprite);
        // The handler is stored in the button's own event, so it holds the button weakly; a strong
        // reference would make the button keep itself alive. Each press starts its own coroutine,
        // so several can be under way at once.
        button->OnClick.Add(this, [this, pressed = Engine::Weak<Physicals::LetsCountButton>(button.Get())] {
            NewCoroutine(&LetsCountMainLoop::ClickButton, this, pressed);
        });
        button->SetRenderersEnabled(false);
        _allButtons.push_back(button);
    }
    // Runs once all the buttons are in the grid, so each has its final place before it is drawn.
    Rebuild(grid->Owner());
    for (auto& button : _allButtons) {
        button->SetRenderersEnabled(true);
        co_yield PopIn(&button->SceneNode());
    }
}

// Appends a group to the counter row and moves the counter's number to it. A negative count stands
// for a full interval, which is what a reveal passes; the counted start passes exact amounts.
Routine LetsCountMainLoop::AddCounterElement(int32_t count) {
    auto& layout = ActivityScene->SceneLayout();
    auto* row = layout.CountGroupSceneNode.Get();
    if (!row)
        co_return;
    const int32_t icons = count < 0 ? _settings.IntervalSize : count;
    auto element = _bottomElementMaster->CloneInstantiate<Physicals::BottomElement>();
    element->DependsOn(this);
    element->SetParentAndReset(*row);
    element->Initialise(icons, _counterCellSize, _settings.SquareSize, AssetLoader->Assets()->IconImage);
    _counterElements.push_back(element);
    Rebuild(*row);
    // Gives way once after the rebuild, before the number is tied to the new group.
    co_yield nullptr;
    if (auto* constraint = layout.CounterTextPositionConstraint.Get()) {
        Engine::ConstraintSource source;
        source.SourceTransform = Engine::Weak<Engine::SceneObject>(&element->SceneNode());
        source.Weight = 1;
        // Replacing source 0 instead of adding another keeps the number attached to the newest
        // group alone, not drawn between several.
        if (constraint->SourceCount() > 0)
            constraint->SetSource(0, source);
        else
            constraint->AddSource(source);
    }
}

// The index counts from 0 while steps count from 1, so callers pass step - 1. An index out of
// range or a number without a clip stays silent.
void LetsCountMainLoop::PlayNumberAudio(int32_t index) {
    const auto& assets = AssetLoader->Assets();
    if (!assets || index < 0 || index >= static_cast<int32_t>(assets->NumberAudio.size()))
        return;
    if (auto clip = assets->NumberAudio[static_cast<size_t>(index)])
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, clip);
}

// Handles one press, either repeating a revealed number or making the next reveal. Which button is
// pressed does not affect the number: with a start of 10 and an interval of 5, the second new
// button pressed shows 15, wherever it stands, and plays clip 1.
Routine LetsCountMainLoop::ClickButton(Engine::Weak<Physicals::LetsCountButton> pressed) {
    auto* button = pressed.Get();
    // The press is held weakly, so the button may be gone by the time this runs; presses made
    // during the entrance are dropped.
    if (!button || button->IsDeleted() || !_buttonsShown)
        co_return;
    // A revealed button is marked by its flag: a count through 0 or below still counts as revealed.
    if (button->Revealed) {
        // Uses the step stored at the reveal, not the current one, so the button repeats its own
        // number however far the count has gone.
        PlayNumberAudio(button->Step - 1);
        co_return;
    }
    // Read once, before the answer is recorded, because CurrentStep changes with it.
    const int32_t step = CurrentStep();
    if (step > _settings.TotalButtonsCount)
        co_return;
    button->ClickButton(CurrentNumber(), step);
    auto& layout = ActivityScene->SceneLayout();
    auto* text = layout.CounterText.Get();
    // Hidden while the new group is added and the position moves, so the new number does not show
    // at the old place.
    if (text)
        text->Owner().SetActive(false);
    PlayNumberAudio(step - 1);
    // Must stay ahead of RecordAnswer: afterwards CurrentNumber already gives the next number, and
    // the counter would run one step ahead of the button.
    if (text)
        text->SetText(std::to_string(CurrentNumber()));
    // Each reveal is the next number of the count, put and answered at once: the count moves on.
    BeginQuestion();
    // Nothing gives way between reading the step and this call, so two quick presses cannot reveal
    // the same number. On the last reveal this also lets PlayRound finish while the lines below
    // are still adding the group.
    RecordAnswer(true);
    co_yield AddCounterElement(-1);
    co_yield nullptr;
    if (text)
        text->Owner().SetActive(true);
}

// Registers, under the data's type name, how to turn a curriculum source into this game's data. A
// source of another type fails the cast and yields an empty reference.
void LetsCountGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "LetsCountActivityData", [](const Engine::Ref<Engine::Object>& source, bool withRetriever) {
            auto count = Engine::Cast<Classroom::Curriculum::CurriculumLetsCount>(source);
            return count ? Engine::Ref<Engine::Object>(Engine::New<LetsCountActivityData>(
                               Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(count),
                               withRetriever))
                         : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::DigitalActivities::LetsCount

WRENFOLD_GAME(letscount, Client::Activities::DigitalActivities::LetsCount::LetsCountGame)
