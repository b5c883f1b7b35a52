#pragma once

#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/activities2d/PuzzleGrid.h"

#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Client::Layouts::Activities::Jigsaw::PuzzlePiece {
class PuzzlePieceLayout;
}

namespace Client::Activities::Activities2D::Jigsaw {

/// The jigsaw's flat view: a camera and what stands behind the board.
class JigsawActivityScene : public ActivityScene2D {
public:
    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
};

/// One piece of the picture, dragged while the pointer holds it.
class Jigsaw : public Tech::Vexel::CloneableWrapper<Jigsaw, Tech::Vexel::Physical2D> {
public:
    explicit Jigsaw(Tech::Vexel::Scope& scope);
    Jigsaw(const Jigsaw& other);
    ~Jigsaw() override;

    /// Raised when the child lets go of the piece.
    Engine::Event<Jigsaw&> OnReleaseHold;
    /// The cell that shows this part of the picture.
    PuzzleCoordinate TargetCoordinate;
    /// Where it was last snapped: (-1, -1) after a drop off the board, (0, 0) before the first.
    PuzzleCoordinate CurrentCoordinate{0, 0};
    bool InPosition() const noexcept { return CurrentCoordinate == TargetCoordinate; }
    /// Whether the child is holding it.
    bool Held() const noexcept { return static_cast<bool>(_hold) && !_hold->IsDeleted(); }

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// Shows `sprite`, sizes the box that takes the finger to it and names the piece's cell.
    void InitializeJigsaw(Engine::Ref<Engine::Sprite> sprite, PuzzleCoordinate target);

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;

private:
    std::shared_ptr<Layouts::Activities::Jigsaw::PuzzlePiece::PuzzlePieceLayout> _layout;
    Engine::Ref<Tech::Flow::Transient> _hold;
};

/// The jigsaw game: its picture cut into three by three pieces that fly to a column beside the
/// board; each piece dropped on the board snaps into the cell under it, and once every piece
/// lies in its own cell the game waits two seconds and ends. No launcher offers it and it
/// reports no result.
class JigsawActivity : public ActivityMainLoop2D<JigsawActivityScene> {
public:
    static constexpr int32_t PuzzleSize = 3;
    static constexpr float StartX = -1.5f;
    static constexpr float StartY = -1.0f;

    JigsawActivity(Engine::Ref<Client::Activities::ActivityData> activityData,
                   Client::Activities::ActivitySequence& sequence);
    ~JigsawActivity() override;

    const std::vector<Engine::Ref<Jigsaw>>& Pieces() const noexcept { return _jigsawPieces; }
    const std::optional<Grid>& Board() const noexcept { return _grid; }
    bool Solved() const noexcept { return _solved; }
    bool Ended() const noexcept { return HasEnded(); }

    /// The nine sprite rectangles of a picture W x H pixels: column by column, in each from the
    /// bottom row, each W div 3 by H div 3.
    static std::deque<Engine::Rect> CutRects(int32_t width, int32_t height);

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    Tech::Flow::Routine BuildPuzzle();
    void Released(Jigsaw& piece);

    Engine::Ref<Jigsaw> _jigsawMaster;
    Engine::Ref<Tech::Flow::Transient> _puzzleCompleteBlocker;
    std::vector<Engine::Ref<Jigsaw>> _jigsawPieces;
    std::optional<Grid> _grid;
    bool _solved = false;
};

} // namespace Client::Activities::Activities2D::Jigsaw
