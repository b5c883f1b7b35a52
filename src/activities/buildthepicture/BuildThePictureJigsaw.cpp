/*
 * Cuts a photograph of the picture into draggable tiles, judges each drop and ends by growing the
 * whole picture. PostLoad has to come before Run, which throws without an image and a parent. Run
 * lays out the grid and tiles from the static geometry functions, then waits on `_blocker`; PickUp
 * and Released work from drag callbacks meanwhile, and the last right drop deletes the blocker so
 * that Run can go on. Sizes are in world units around the parent's origin, and a tile's column and
 * row index its image piece and its grid cell alike.
 */
#include "activities/buildthepicture/BuildThePictureJigsaw.h"

#include "activities/activities2d/SpriteDrag.h"
#include "activities/buildthepicture/BuildThePictureActivity.h"
#include "activities/buildthepicture/BuildThePictureColouring.h"

#include "app/services/Layers.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/SmallActivities.h"
#include "world/actors/Effect.h"

#include "framework/general/Rand.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/Physical2D.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Client::Activities::Activities2D::BuildThePicture {

using Tech::Flow::Routine;
using Tech::Vexel::Physical2D;
using Tech::Vexel::Physical2DExtensions;

namespace {
constexpr int Layer2D = static_cast<int>(Client::Layers::N2DActivities);
/// The whole picture draws behind the tiles, the tiles over the grid.
constexpr int FullImageOrder = 5;
/// The grid's lines, as a share of the view's height: two pixels of a 784-pixel view.
constexpr float GridLineWidthPerViewHeight = 2.0f / 784.0f;
/// How far the board reaches past the grid, in world units.
constexpr float BoardMargin = 0.3f;
} // namespace

// The tile.

PuzzleTile::PuzzleTile(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
PuzzleTile::PuzzleTile(const PuzzleTile& other) = default;
PuzzleTile::~PuzzleTile() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PuzzleTile::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::BuildThePicture_::Physicals::PuzzleTile);
}

// Until PostInstantiate has bound the layout there is no renderer: this gives null, and SetSprite
// drops its sprite without a word. Set the sprite only on an instantiated tile.
Engine::Ref<Engine::Sprite> PuzzleTile::Sprite() const {
    return _layout && _layout->SpriteRenderer ? _layout->SpriteRenderer->GetSprite() : nullptr;
}

void PuzzleTile::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    if (_layout && _layout->SpriteRenderer)
        _layout->SpriteRenderer->SetSprite(std::move(sprite));
}

Engine::UI::RectTransform* PuzzleTile::RectTransform() const {
    return _layout ? _layout->RectTransform.Get() : nullptr;
}

void PuzzleTile::SetSize(glm::vec2 size) {
    if (auto* rect = RectTransform())
        rect->SetSizeDelta(size);
    // The piece and its shadow alike.
    for (auto* renderer : SceneNode().GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer->SetSize(size);
    }
    // The collider follows the drawn size, so that the area the child can touch matches the
    // visible piece.
    if (auto* box = SceneNode().GetComponent<Engine::BoxCollider2D>())
        box->SetSize(size);
}

// The layout is bound to this instance's own scene node, which exists only now, so each clone gets
// its own.
void PuzzleTile::PostInstantiate() {
    VocabPhysicalBase::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    Physical2D::ChangeAllLayersTo(SceneNode(), Layer2D);
    SetListenForCollisions(true);
    Draggable = true;
}

// The phase.

BuildThePictureJigsaw::BuildThePictureJigsaw(BuildThePictureActivity& activity,
                                             std::shared_ptr<const Common::ActivityEffectData> effects,
                                             int32_t columns, int32_t rows)
    : TypedActivityBeat(activity), _effects(std::move(effects)), _columns(columns), _rows(rows) {
    // The master is never placed in the puzzle itself; CreateTiles clones one tile from it for
    // each piece.
    _tileMaster = Engine::New<PuzzleTile>(activity);
}

BuildThePictureJigsaw::~BuildThePictureJigsaw() = default;

void BuildThePictureJigsaw::PostLoad(const Engine::Ref<Engine::RenderTexture>& photograph,
                                     Engine::UI::RectTransform& parent, glm::vec2 fullSize,
                                     Engine::SpriteRenderer* board) {
    _board = Engine::Weak<Engine::SpriteRenderer>(board);
    // The pixels are copied out of the render texture into a texture of the jigsaw's own, from
    // which both the tiles and the whole picture are later cut.
    _finalImage = Tech::Vexel::GameCanvas::RenderTextureToTexture2D(photograph);
    _imageRect = Engine::Rect(0, 0, float(_finalImage->Width()), float(_finalImage->Height()));
    _parent = Engine::Weak<Engine::UI::RectTransform>(&parent);
    _fullSize = fullSize;
    // A height of zero falls back to a square picture instead of dividing by zero.
    _aspect = fullSize.y > 0 ? fullSize.x / fullSize.y : 1.0f;
}

int32_t BuildThePictureJigsaw::PlacedCount() const {
    return static_cast<int32_t>(
        std::count_if(_tiles.begin(), _tiles.end(), [](const auto& tile) { return tile->IsPlaced; }));
}

// The area is centred on the origin, so its corner is minus half its size. With a height of 10 and
// an aspect of 1.5 it is 7.8 by 5.2, with its corner at (-3.9, -2.6).
PlayArea BuildThePictureJigsaw::GetJigsawPlayAreaDimensions(float screenHeight, float aspect) {
    const float height = screenHeight * PlayAreaToUseForGrid;
    const float width = height * aspect;
    return {-width / 2, -height / 2, width, height};
}

// The floor of one guards the division against zero columns or rows. An area of 7.8 by 5.2 in
// three columns and three rows gives tiles 2.6 wide and about 1.73 high.
glm::vec2 BuildThePictureJigsaw::GetTileSize(const PlayArea& area, int32_t columns, int32_t rows) {
    return {area.Width / float(std::max(columns, 1)), area.Height / float(std::max(rows, 1))};
}

TileBounds BuildThePictureJigsaw::GetBounds(const PlayArea& area, float screenHeight, float screenWidth,
                                            float aspect) {
    // A view narrower than the picture at full height (4:3 for a wide picture) keeps the tiles on
    // the screen.
    const float across = std::min(screenHeight * aspect, screenWidth);
    // A quarter of the leftover is half of the gap on one side. For a view 20 wide and 10 high
    // with an aspect of 1.5, `across` is 15, the margins are 1.8 and 1.2, and the ring runs from
    // -5.7 to 5.7 across and from -3.8 to 3.8 upwards.
    const float horizontal = (across - area.Width) * 0.25f;
    const float vertical = (screenHeight - area.Height) * 0.25f;
    return {area.X - horizontal, area.X + area.Width + horizontal, area.Y + area.Height + vertical,
            area.Y - vertical};
}

// Places are dealt to the four sides in turn, `i % 4` choosing the side and `i / 4` the step along
// it, so a count that is not a multiple of four still spreads around the ring.
std::vector<glm::vec2> BuildThePictureJigsaw::GetTilePosition(const TileBounds& bounds, glm::vec2 tileSize,
                                                              int32_t count) {
    const std::array<glm::vec2, 4> corners{
        glm::vec2{bounds.Left, bounds.Top}, glm::vec2{bounds.Right, bounds.Top},
        glm::vec2{bounds.Right, bounds.Bottom}, glm::vec2{bounds.Left, bounds.Bottom}};
    const std::array<glm::vec2, 4> directions{glm::vec2{1, 0}, glm::vec2{0, -1}, glm::vec2{-1, 0},
                                              glm::vec2{0, 1}};
    // Rounds up to the places needed on the fullest side: nine tiles give three steps. On a ring
    // from -5.7 to 5.7 with tiles 2.6 wide, the top side then has its places at x = -4.4, -0.6 and
    // 3.2.
    const int32_t steps = std::max(1, (count + 3) / 4);
    const float stepX = (bounds.Right - bounds.Left) / float(steps);
    const float stepY = (bounds.Top - bounds.Bottom) / float(steps);
    std::vector<glm::vec2> places;
    for (int32_t i = 0; i < count; ++i) {
        const auto corner = corners[size_t(i % 4)], direction = directions[size_t(i % 4)];
        const float k = float(i / 4);
        places.emplace_back(corner.x + stepX * direction.x * k + tileSize.x * direction.x * 0.5f,
                            corner.y + stepY * direction.y * k + tileSize.y * direction.y * 0.5f);
    }
    return places;
}

std::vector<std::vector<Engine::Rect>> BuildThePictureJigsaw::SplitImage(Engine::Rect image, int32_t columns,
                                                                         int32_t rows) {
    // Whole pixels only, so all pieces are the same size: an image 1000 by 700 cut three by three
    // gives pieces of 333 by 233.
    const int32_t width = int32_t(image.width) / std::max(columns, 1);
    const int32_t height = int32_t(image.height) / std::max(rows, 1);
    std::vector<std::vector<Engine::Rect>> pieces(size_t(std::max(columns, 0)));
    for (int32_t i = 0; i < columns; ++i)
        for (int32_t j = 0; j < rows; ++j)
            pieces[size_t(i)].emplace_back(image.x + float(width * i), image.y + float(height * j),
                                           float(width), float(height));
    return pieces;
}

// Makes one tile per piece and appends it to `_tiles`, column by column. Without a parent it makes
// none.
void BuildThePictureJigsaw::CreateTiles(const std::vector<std::vector<Engine::Rect>>& pieces,
                                        glm::vec2 tileSize, std::vector<glm::vec2> places) {
    auto* parent = _parent.Get();
    if (!parent)
        return;
    for (int32_t i = 0; i < int32_t(pieces.size()); ++i)
        for (int32_t j = 0; j < int32_t(pieces[size_t(i)].size()); ++j) {
            auto tile = _tileMaster->CloneInstantiate<PuzzleTile>();
            tile->SetListenForCollisions(true);
            tile->Draggable = true;
            tile->SetSprite(Engine::Sprite::Create(_finalImage, pieces[size_t(i)][size_t(j)]));
            tile->SetParent(parent->Owner(), false);
            Physical2DExtensions::BringToFront(*tile);
            // Drawing the place at random keeps the waiting order from giving away the solution.
            // If there are fewer places than tiles, the rest start at the origin.
            const glm::vec2 place = places.empty() ? glm::vec2(0) : Tech::General::Rand::PopRandom(places);
            tile->SetLocalPosition(glm::vec3(place, 0));
            tile->SetOriginalPosition(glm::vec3(place, 0));
            tile->SetSize(tileSize);
            // The same indices chose the image piece, and Released compares them with the grid's
            // coordinate, so SplitImage and the grid must agree on column first and on row 0 at
            // the bottom.
            tile->Destination = {i, j};
            _tiles.push_back(tile);
        }
}

Routine BuildThePictureJigsaw::Run() {
    // Keeps the beat alive while the coroutine is suspended, since all that follows uses its
    // fields.
    Engine::Ref<BuildThePictureJigsaw> keep(this);
    auto loop = TypedActivity.Lock();
    auto* parent = _parent.Get();
    if (!_finalImage || !parent)
        throw Engine::InvalidOperationError("The build-the-picture jigsaw has no picture to cut");
    const float screenHeight = loop->ScreenSizeHeight();
    // Must be stored before SetImageSize is called below, because that function multiplies by it.
    _screenHeight = screenHeight;
    const PlayArea area = GetJigsawPlayAreaDimensions(screenHeight, _aspect);

    // The whole picture, at the play area's size until it is cut.
    SetImageSize(GenerateJigsawImage(), PlayAreaToUseForGrid);

    const glm::vec2 tileSize = GetTileSize(area, _columns, _rows);
    auto places = GetTilePosition(GetBounds(area, screenHeight, loop->ScreenSizeWidth(), _aspect), tileSize,
                                  _columns * _rows);
    CreateTiles(SplitImage(_imageRect, _columns, _rows), tileSize, std::move(places));

    _grid.emplace(tileSize.x, tileSize.y, area.X, area.Y, _columns, _rows);
    // Two pixels across at least, however large the view.
    _grid->GenerateLines(parent->Owner(), std::nullopt, GridLineWidthPerViewHeight * screenHeight);
    if (auto* board = _board.Get()) {
        board->SetSize({area.Width + BoardMargin, area.Height + BoardMargin});
        board->Owner().SetActive(true);
    }

    // Run waits on this transient. It is created before any tile gets its pick-up handler, so a
    // drop can always find it.
    _blocker = NewTransient("JigsawBlocker");
    for (const auto& tile : _tiles) {
        // The handler is stored on the tile itself, so it holds the tile weakly; a Ref there would
        // be a cycle.
        auto weak = Engine::Weak<PuzzleTile>(tile.Get());
        tile->OnDraggableSelected.Add(this, [this, weak] {
            if (auto* picked = weak.Get())
                PickUp(*picked);
        });
    }
    // Only hidden, not destroyed: ScaleJigsawToFullSize shows the same object again once the
    // puzzle is done.
    _fullImage->SetActive(false);
    // The jigsaw is one question: each tile dropped on a cell answers it, right on its own.
    loop->BeginQuestion();
    co_yield _blocker;

    _grid->SetActive(false);
    if (auto* board = _board.Get())
        board->Owner().SetActive(false);
    // The tiles make way for the whole picture, which starts growing at the play area's size, so
    // it takes over right where they lay.
    for (const auto& tile : _tiles)
        tile->SetActive(false);
    co_yield ScaleJigsawToFullSize();
}

// One tile at a time: a pick-up is ignored while another drag is running, and a placed tile stays
// where it is.
void BuildThePictureJigsaw::PickUp(PuzzleTile& tile) {
    if (_drag || tile.IsPlaced)
        return;
    Physical2DExtensions::BringToFront(tile);
    // Remembered on each pick-up, as this is where Released puts the tile back after a wrong drop.
    _pickedFrom = tile.LocalPosition();
    auto loop = TypedActivity.Lock();
    auto* camera = loop->ActivityScene ? loop->ActivityScene->ViewCamera() : nullptr;
    _drag = Activities2D::SpriteDrag::AttachToMouse(
        tile, [this, held = Engine::Ref<PuzzleTile>(&tile)] { Released(held); }, camera);
}

// Takes the tile by value, so it stays alive here even after `_drag`, whose callback holds a
// reference to it, is let go.
void BuildThePictureJigsaw::Released(Engine::Ref<PuzzleTile> tile) {
    // Cleared before any early return; PickUp would otherwise refuse every later tile.
    _drag = nullptr;
    if (!_grid || !_parent.Get())
        return;
    const auto snap = _grid->GetSnapData(tile->LocalPosition());
    auto loop = TypedActivity.Lock();
    // A tile let go off the grid was not put anywhere: no answer.
    if (loop && snap.Coordinate != Jigsaw::PuzzleCoordinate::None())
        loop->RecordAnswer(snap.Coordinate == tile->Destination);
    // A drop off the grid comes here too, because None is no tile's destination: the tile goes
    // back with the swoosh, though no answer was recorded.
    if (snap.Coordinate != tile->Destination) {
        tile->SetLocalPosition(_pickedFrom);
        Play(_effects ? _effects->SwooshEvent : nullptr);
        return;
    }
    Play(_effects ? _effects->SuccessEvent : nullptr);
    // Only x and y come from the cell; the tile keeps its own depth.
    tile->SetLocalPosition(glm::vec3(glm::vec2(snap.Position), tile->LocalPosition().z));
    tile->SetListenForCollisions(false);
    // From here the tile can't be picked up again, so it adds just one right answer to the
    // question. The completion test below depends on that.
    tile->ClearDraggableAction();
    tile->Draggable = false;
    tile->IsPlaced = true;
    if (_effects && !_effects->CorrectSelectedEffectKey.Empty())
        if (auto effect = Physicals::Effect::Spawn(
                tile->GetScope(), Tech::Vexel::Assets::AssetKey(_effects->CorrectSelectedEffectKey), *tile))
            Physical2D::ChangeAllLayersTo(effect->SceneNode(), Layer2D);
    // Completion is read from the loop's count of right answers, so RecordAnswer has to run first.
    // With nine tiles the ninth right drop deletes the blocker, and the checks on it prevent a
    // second deletion.
    if (loop && loop->RightInQuestion() == int32_t(_tiles.size()) && _blocker && !_blocker->IsDeleted())
        _blocker->Delete();
}

// Builds the object anew and replaces `_fullImage` and its weak renderer. The caller must set the
// size, as none is set here.
Engine::SpriteRenderer& BuildThePictureJigsaw::GenerateJigsawImage() {
    auto* parent = _parent.Get();
    if (!parent || !_finalImage)
        throw Engine::InvalidOperationError("The build-the-picture jigsaw has no picture to show");
    _fullImage = Engine::SceneObject::Create("image", &parent->Owner());
    _fullImage->GetTransform().SetLocalScale({1, 1, 1});
    Engine::UI::Canvas::ForceUpdateCanvases();
    auto& renderer = _fullImage->AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(Engine::Sprite::Create(_finalImage, _imageRect));
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer.SetSortingOrder(FullImageOrder);
    if (auto loop = TypedActivity.Lock(); loop && loop->Colouring())
        if (auto material = loop->Colouring()->GetGreyscaleMaterial())
            renderer.SetMaterial(Engine::New<Engine::Material>(*material));
    Engine::UI::Canvas::ForceUpdateCanvases();
    _fullImage->GetTransform().SetLocalPosition({0, 0, 0});
    _fullImage->SetLayer(Layer2D);
    _fullImageRenderer = Engine::Weak<Engine::SpriteRenderer>(&renderer);
    return renderer;
}

// `factor` is a share of the screen height, and the width follows from the aspect. At height 10,
// aspect 1.5 and factor 0.52 the picture is 7.8 by 5.2, the same as the play area.
void BuildThePictureJigsaw::SetImageSize(Engine::SpriteRenderer& renderer, float factor) const {
    renderer.SetSize({_screenHeight * _aspect * factor, _screenHeight * factor});
}

// The full height is turned into a share of the screen height to suit SetImageSize: 8 units on a
// screen 10 high makes a target of 0.8. The tiny floor keeps a zero screen height from dividing.
Routine BuildThePictureJigsaw::ScaleJigsawToFullSize() {
    if (!_fullImage)
        co_return;
    _fullImage->SetActive(true);
    if (auto* renderer = _fullImageRenderer.Get())
        renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    _fullImage->GetTransform().SetLocalScale({1, 1, 1});
    // From the play area's share of the screen height to the picture's own full size.
    co_yield LerpFinalImageSize(_fullImageRenderer, PlayAreaToUseForGrid,
                                _fullSize.y / std::max(_screenHeight, 1e-3f), FullScreenImageAnimationTime);
}

// The first frame draws `start`. Going from 0.52 to 0.8 in 0.3 seconds, the factor is 0.66 after
// 0.15 seconds.
Routine BuildThePictureJigsaw::LerpFinalImageSize(Engine::Weak<Engine::SpriteRenderer> renderer, float start,
                                                  float target, float duration) {
    Engine::Ref<BuildThePictureJigsaw> keep(this);
    float t = 0;
    while (t < 1) {
        // Looked up afresh each frame, since the renderer may be destroyed while the coroutine is
        // suspended; the timing then simply runs out.
        if (auto* drawn = renderer.Get())
            SetImageSize(*drawn, start + std::clamp(t, 0.0f, 1.0f) * (target - start));
        co_yield nullptr;
        t += Engine::Time::DeltaTime() / std::max(duration, 1e-6f);
    }
    // The loop ends as soon as `t` reaches or passes 1, without drawing that value, so the target
    // is set here.
    if (auto* drawn = renderer.Get())
        SetImageSize(*drawn, target);
}

// Destroys the renderer alone and leaves the scene object in place. The colouring calls this once
// its own picture is active, so the screen isn't left empty between the two.
void BuildThePictureJigsaw::Finish() {
    if (_fullImage && !_fullImage->IsDestroyed())
        if (auto* renderer = _fullImageRenderer.Get())
            Engine::SceneObject::Destroy(*renderer);
}

// A null event is silence: callers pass null when the jigsaw was given no effects.
void BuildThePictureJigsaw::Play(const Engine::Ref<Tech::FMOD::FMODEvent>& event) {
    if (event)
        event->Play(false);
}

} // namespace Client::Activities::Activities2D::BuildThePicture
