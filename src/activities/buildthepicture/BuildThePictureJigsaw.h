#pragma once

#include "activities/ActivityBeat.h"
#include "activities/activities2d/PuzzleGrid.h"
#include "activities/common/ActivityEffectData.h"
#include "activities/digital/VocabPhysicals.h"

#include "engine/render/Rect.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Material;
class RenderTexture;
class SpriteRenderer;
class Texture2D;
} // namespace Engine
namespace Client::Layouts::Activities::BuildThePicture::Physicals::PuzzleTile {
class PuzzleTileLayout;
}

namespace Client::Activities::Activities2D::BuildThePicture {

class BuildThePictureActivity;

/// One of the nine tiles of the picture: dragged by the child until it lies in its own cell.
class PuzzleTile
    : public Tech::Vexel::CloneableWrapper<PuzzleTile,
                                           DigitalActivities::Common::Physicals::VocabPhysicalBase> {
public:
    using Layout = Layouts::Activities::BuildThePicture::Physicals::PuzzleTile::PuzzleTileLayout;

    explicit PuzzleTile(Tech::Vexel::Scope& scope);
    PuzzleTile(const PuzzleTile& other);
    ~PuzzleTile() override;

    /// The cell that shows this part of the picture.
    Jigsaw::PuzzleCoordinate Destination;
    bool IsPlaced = false;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Engine::Ref<Engine::Sprite> Sprite() const override;
    void SetSprite(Engine::Ref<Engine::Sprite> sprite) override;
    Engine::UI::RectTransform* RectTransform() const override;
    /// The picture, and the finger's box, drawn at `size` world units.
    void SetSize(glm::vec2 size);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
};

/// The rectangle of the play area, its bottom-left corner and its size, in world units.
struct PlayArea {
    float X = 0, Y = 0, Width = 0, Height = 0;
};
/// The edges of the ring the tiles wait on.
struct TileBounds {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

/// The first phase of build the picture: the coloured picture cut into a grid of tiles that
/// wait around the play area; a tile dropped on its own cell snaps in with a sparkle, anywhere
/// else it jumps back. When every tile is in, the whole picture grows to its full size.
class BuildThePictureJigsaw : public TypedActivityBeat<BuildThePictureActivity> {
public:
    /// The share of the screen height the play area takes, and how long the picture grows.
    static constexpr float PlayAreaToUseForGrid = 0.52f;
    static constexpr float FullScreenImageAnimationTime = 0.3f;

    BuildThePictureJigsaw(BuildThePictureActivity& activity,
                          std::shared_ptr<const Common::ActivityEffectData> effects, int32_t columns,
                          int32_t rows);
    ~BuildThePictureJigsaw() override;

    /// The picture read back from its photograph, the parent of the tiles and grid (at the
    /// world's origin), the picture's size in world units once it stands whole on the screen
    /// and the board shown under the grid, if any.
    void PostLoad(const Engine::Ref<Engine::RenderTexture>& photograph, Engine::UI::RectTransform& parent,
                  glm::vec2 fullSize, Engine::SpriteRenderer* board);
    /// Ends once every tile is in and the picture has grown.
    Tech::Flow::Routine Run();
    /// The whole picture is drawn no more.
    void Finish();

    const std::vector<Engine::Ref<PuzzleTile>>& Tiles() const noexcept { return _tiles; }
    const std::optional<Jigsaw::Grid>& PuzzleGrid() const noexcept { return _grid; }
    int32_t PlacedCount() const;
    /// Whether the child is holding a tile.
    bool Dragging() const noexcept { return static_cast<bool>(_drag); }

    // The geometry, given the view's height and width (world units) and the picture's aspect.
    static PlayArea GetJigsawPlayAreaDimensions(float screenHeight, float aspect);
    static glm::vec2 GetTileSize(const PlayArea& area, int32_t columns, int32_t rows);
    /// A margin around the play area halfway to the edges of the view, or of the picture at
    /// full height when the view is wider.
    static TileBounds GetBounds(const PlayArea& area, float screenHeight, float screenWidth, float aspect);
    /// `count` places clockwise around the bounds, each half a tile in from its corner.
    static std::vector<glm::vec2> GetTilePosition(const TileBounds& bounds, glm::vec2 tileSize,
                                                  int32_t count);
    /// The pixel rectangles of the tiles of `image`: [column][row], row 0 at the bottom; what
    /// does not divide evenly is left off at the right and the top.
    static std::vector<std::vector<Engine::Rect>> SplitImage(Engine::Rect image, int32_t columns,
                                                             int32_t rows);

    /// The whole picture as one sprite under the tiles' parent, drawn with a copy of the
    /// colouring's grey-scale material when it has one.
    Engine::SpriteRenderer& GenerateJigsawImage();
    /// The picture's size goes from `start` to `target` shares of the screen height over
    /// `duration` seconds, and ends exactly on `target`.
    Tech::Flow::Routine LerpFinalImageSize(Engine::Weak<Engine::SpriteRenderer> renderer, float start,
                                           float target, float duration);

private:
    void CreateTiles(const std::vector<std::vector<Engine::Rect>>& pieces, glm::vec2 tileSize,
                     std::vector<glm::vec2> places);
    void PickUp(PuzzleTile& tile);
    void Released(Engine::Ref<PuzzleTile> tile);
    Tech::Flow::Routine ScaleJigsawToFullSize();
    void SetImageSize(Engine::SpriteRenderer& renderer, float factor) const;
    static void Play(const Engine::Ref<Tech::FMOD::FMODEvent>& event);

    std::shared_ptr<const Common::ActivityEffectData> _effects;
    int32_t _columns, _rows;
    Engine::Ref<PuzzleTile> _tileMaster;
    std::vector<Engine::Ref<PuzzleTile>> _tiles;
    std::optional<Jigsaw::Grid> _grid;
    Engine::Ref<Engine::Texture2D> _finalImage;
    Engine::Rect _imageRect;
    Engine::Weak<Engine::UI::RectTransform> _parent;
    glm::vec2 _fullSize{0.0f};
    float _aspect = 1.0f;
    float _screenHeight = 1.0f;
    Engine::Ref<Engine::SceneObject> _fullImage;
    Engine::Weak<Engine::SpriteRenderer> _fullImageRenderer;
    Engine::Weak<Engine::SpriteRenderer> _board;
    Engine::Ref<Tech::Flow::Transient> _blocker;
    Engine::Ref<Tech::Flow::Transient> _drag;
    glm::vec3 _pickedFrom{0.0f};
};

} // namespace Client::Activities::Activities2D::BuildThePicture
