/*
 * Cuts a picture into nine sprites, gives each to a draggable piece and waits until all of them
 * lie in their own cells. RunActivityInternal builds the board and then waits on a transient;
 * Released, reached through each piece's OnReleaseHold, snaps the piece, checks the whole set and
 * deletes that transient to let the routine go on. CutRects and BuildPuzzle must walk the cells in
 * the same order, because a sprite is matched to its cell only by its place in the queue.
 */
#include "activities/jigsaw/JigsawActivity.h"

#include "activities/activities2d/SpriteDrag.h"
#include "activities/activities2d/SpriteLoading.h"

#include "app/services/Layers.h"
#include "assets/Activities.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"

#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Errors.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Client::Activities::Activities2D::Jigsaw {

using Tech::Flow::Routine;
using Keys = Client::Assets::Activities::Jigsaw;

std::optional<Tech::Vexel::Assets::AssetKey> JigsawActivityScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Keys::JigsawActivityScene);
}

// A piece.

Jigsaw::Jigsaw(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Only the coordinates are carried over: a clone starts with no listeners, no hold and no layout
// of its own until PostInstantiate runs.
Jigsaw::Jigsaw(const Jigsaw& other)
    : CloneableWrapper(other), TargetCoordinate(other.TargetCoordinate),
      CurrentCoordinate(other.CurrentCoordinate) {}
Jigsaw::~Jigsaw() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Jigsaw::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::PuzzlePiece);
}

void Jigsaw::PostInstantiate() {
    Physical2D::PostInstantiate();
    SetListenForCollisions(true);
    // Built here and not in the constructor because it reads the piece's scene node.
    // InitializeJigsaw skips the sprite and the collider while there is no layout, so it must come
    // after instantiation.
    _layout = std::make_shared<Layouts::Activities::Jigsaw::PuzzlePiece::PuzzlePieceLayout>(SceneNode());
}

void Jigsaw::InitializeJigsaw(Engine::Ref<Engine::Sprite> sprite, PuzzleCoordinate target) {
    if (_layout && _layout->PuzzlePieceSpriteRenderer)
        _layout->PuzzlePieceSpriteRenderer->SetSprite(sprite);
    if (_layout && _layout->Collider && sprite)
        _layout->Collider->SetSize(sprite->Size());
    TargetCoordinate = target;
}

void Jigsaw::OnMouseDown() {
    Physical2D::OnMouseDown();
    // A press during a running drag is ignored, so a piece never has two holds at once.
    if (Held())
        return;
    Tech::Vexel::Physical2DExtensions::BringToFront(*this);
    // The hold is cleared before the event is raised, so listeners already see Held() as false. A
    // piece deleted in mid-drag raises nothing.
    _hold = Activities2D::SpriteDrag::AttachToMouse(*this, [this] {
        _hold = nullptr;
        if (!IsDeleted())
            OnReleaseHold.Raise(*this);
    });
}

// The game.

JigsawActivity::JigsawActivity(Engine::Ref<Client::Activities::ActivityData> activityData,
                               Client::Activities::ActivitySequence& sequence)
    : ActivityMainLoop2D(std::move(activityData), sequence) {
    // A puzzle with no answers: its end sets neither Completed nor a result.
    SetRules(ActivityRules::Of(AnswerRegistration::None, RunEnding::Unmarked));
}

JigsawActivity::~JigsawActivity() = default;

void JigsawActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    // Serves only as the source of clones; it is not among the pieces that are checked for the
    // solution.
    _jigsawMaster = Engine::New<Jigsaw>(*this);
}

std::deque<Engine::Rect> JigsawActivity::CutRects(int32_t width, int32_t height) {
    std::deque<Engine::Rect> rects;
    // Whole-number division drops the remainder: a picture 100 pixels wide gives pieces of 33, and
    // its last pixel column is not shown.
    const int32_t w = width / PuzzleSize, h = height / PuzzleSize;
    for (int32_t i = 0; i < PuzzleSize; ++i)
        for (int32_t j = 0; j < PuzzleSize; ++j)
            rects.emplace_back(float(i * w), float(j * h), float(w), float(h));
    return rects;
}

Routine JigsawActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    co_yield BuildPuzzle();
    // Made only after all nine pieces exist: during the build the check in Released sees just the
    // pieces made so far, and without a blocker it cannot end the game.
    _puzzleCompleteBlocker = NewTransient("PuzzleComplete");
    co_yield _puzzleCompleteBlocker;
    _solved = true;
    co_yield 2.0f;
    Complete();
}

Routine JigsawActivity::BuildPuzzle() {
    auto picture = Activities2D::LoadSpriteAsync(Tech::Vexel::Assets::AssetKey(Keys::PuzzleImage), *this);
    co_yield picture;
    if (!picture->Available() || !picture->Value())
        throw Engine::InvalidOperationError("The jigsaw's picture could not be loaded");
    const auto source = picture->Value();
    const auto& texture = source->GetTexture();
    std::deque<Engine::Ref<Engine::Sprite>> sprites;
    for (const auto& rect : CutRects(texture->Width(), texture->Height()))
        sprites.push_back(Engine::Sprite::Create(texture, rect, {0.5f, 0.5f}, source->PixelsPerUnit()));

    // Read before the loop below empties the queue; all pieces share this size, so the first one
    // sets the grid's cells.
    const glm::vec2 piece = sprites.front()->Size();
    _grid.emplace(piece.x, piece.y, StartX, StartY, PuzzleSize, PuzzleSize);
    _grid->GenerateLines(GetParentSceneNode());

    for (int32_t x = 0; x < PuzzleSize; ++x)
        for (int32_t y = 0; y < PuzzleSize; ++y) {
            auto jigsaw = _jigsawMaster->CloneInstantiate<Jigsaw>();
            // The fourth sprite, cut from column 1 and row 0, goes to the piece whose target is
            // (1, 0).
            jigsaw->InitializeJigsaw(sprites.front(), {x, y});
            sprites.pop_front();
            _jigsawPieces.push_back(jigsaw);
            jigsaw->OnReleaseHold.Add(this, [this](Jigsaw& released) { Released(released); });
            // The height depends on the row alone, so pieces of the same row from all three
            // columns land on one spot. With pieces 1 high the rows rest at -1, 0 and 1.
            Tech::Vexel::Physical2DExtensions::LerpPosition(*jigsaw, {StartX, piece.y * float(y) - 1, 0},
                                                            0.3f);
            co_yield 0.1f;
        }
}

void JigsawActivity::Released(Jigsaw& piece) {
    if (!_grid)
        return;
    const auto snap = _grid->GetSnapData(piece.Position());
    Tech::Vexel::Physical2DExtensions::LerpPosition(piece, snap.Position, 0.2f);
    // Set at once from the snap data, so the check below does not wait for the 0.2 second glide to
    // finish.
    piece.CurrentCoordinate = snap.Coordinate;
    const bool solved = std::all_of(_jigsawPieces.begin(), _jigsawPieces.end(),
                                    [](const auto& each) { return each->InPosition(); });
    // Once the blocker is deleted, drops during the closing two seconds still snap but do not
    // signal the end again.
    if (solved && _puzzleCompleteBlocker && !_puzzleCompleteBlocker->IsDeleted())
        _puzzleCompleteBlocker->Delete();
}

} // namespace Client::Activities::Activities2D::Jigsaw
