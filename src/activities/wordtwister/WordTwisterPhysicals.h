#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/flow/Routine.h"
#include "framework/scene/Physical2D.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/render/Rect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
class Texture2D;
} // namespace Engine
namespace Engine::Sound {
class AudioClip;
}
namespace Client::Layouts::Activities::DigitalActivities::WordTwister::Physicals {
namespace Puzzle {
class PuzzleLayout;
}
namespace PuzzlePiece {
class PuzzlePieceLayout;
}
namespace ReviewItem {
class ReviewItemLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::WordTwister::Physicals

namespace Client::Activities::DigitalActivities::WordTwister {

class WordTwisterActivity;

/// One word of a run, fixed once made: the sound of its focus phoneme, that phoneme's
/// grapheme, its text without notes, and its spoken word and picture.
struct RoundData {
    RoundData(Engine::Ref<Engine::Sound::AudioClip> phonicAudioClip, std::string grapheme,
              const std::string& word, Engine::Ref<Engine::Sound::AudioClip> wordAudioClip,
              Engine::Ref<Engine::Texture2D> wordTexture, Engine::Ref<Engine::Sprite> wordPicture = {});

    Engine::Ref<Engine::Sound::AudioClip> PhonicAudioClip;
    std::string Grapheme;
    std::string Word;
    Engine::Ref<Engine::Sound::AudioClip> WordAudioClip;
    Engine::Ref<Engine::Texture2D> WordTexture;
    /// Made from the texture; the word's own picture when it came with none.
    Engine::Ref<Engine::Sprite> WordSprite;
};

/// A square of the picture on a patterned tile, turned a quarter at a time by a tap until its
/// puzzle is solved.
class PuzzlePiece : public Tech::Vexel::CloneableWrapper<PuzzlePiece, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::WordTwister::Physicals::PuzzlePiece::PuzzlePieceLayout;

    /// The turns a master may give the pattern behind its pieces, in degrees.
    static constexpr float SuitableRotation[] = {0.0f, 90.0f};

    PuzzlePiece(Tech::Vexel::Scope& scope, Engine::Ref<Engine::Sprite> backgroundSprite);
    PuzzlePiece(const PuzzlePiece& other);
    ~PuzzlePiece() override;

    /// Quarter turns away from upright, 0 to 3; 0 is upright.
    int RotationAmount = 0;
    bool CanRotate = true;
    Engine::Event<> PieceRotated;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void SetTexture(Engine::Ref<Engine::Texture2D> texture, Engine::Rect uvRect);
    /// The piece covers the part of its holder between the two corners (0 to 1).
    void AdjustAnchors(glm::vec2 min, glm::vec2 max);
    /// Turns the piece to its `RotationAmount`.
    void SetRotation();
    using Physical2D::SetRotation;
    void SetPieceAlpha(Engine::Color colour);
    /// The tap: a quarter turn while the piece may turn.
    void Tapped();
    /// The turn of the piece's face now, in degrees about the view axis.
    float ShownRotation() const;

protected:
    void PostInstantiate() override;

private:
    glm::quat _pieceRotation{1, 0, 0, 0};
    Engine::Ref<Engine::Sprite> _pieceBackground;
    std::shared_ptr<Layout> _layout;
};

/// A picture of the round cut into its pieces over a board, with a thumbs-up that shows once
/// every piece stands upright. It deletes itself when its picture is solved.
class Puzzle : public Tech::Vexel::CloneableWrapper<Puzzle, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::DigitalActivities::WordTwister::Physicals::Puzzle::PuzzleLayout;

    Puzzle(Tech::Vexel::Scope& scope, WordTwisterActivity& activity, Engine::Ref<PuzzlePiece> pieceMaster);
    Puzzle(const Puzzle& other);
    ~Puzzle() override;

    Engine::Ref<Engine::Sound::AudioClip> WordClip;
    /// A piece was tapped and turned.
    Engine::Event<> PieceRotated;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Cuts the texture into the grid of pieces, each turned a quarter or a half, and fades
    /// the puzzle in.
    void SplitImage(Engine::Ref<Engine::Texture2D> texture);
    void ThumbFade(float alpha);
    void PuzzleFade(float alpha);
    /// Run after each turn: unless every piece is upright it plays a turn's sound; then the
    /// word, the thumbs-up, the fade and the puzzle's end.
    Tech::Flow::Routine CheckPieceRotations();

    const std::vector<Engine::Ref<PuzzlePiece>>& Pieces() const noexcept { return _pieces; }
    /// Every piece stands upright and the word is being played.
    bool Solved() const noexcept { return _solved; }

protected:
    void PostInstantiate() override;

private:
    void PieceTurned();

    Engine::Weak<WordTwisterActivity> _activity;
    Engine::Ref<PuzzlePiece> _pieceMaster;
    std::vector<Engine::Ref<PuzzlePiece>> _pieces;
    std::shared_ptr<Layout> _layout;
    bool _solved = false;
};

/// A word of the review: its picture, its text with the grapheme coloured, said once shown.
class ReviewItem : public Tech::Vexel::CloneableWrapper<ReviewItem, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::WordTwister::Physicals::ReviewItem::ReviewItemLayout;

    static constexpr const char* GraphemeColour = "blue";

    ReviewItem(Tech::Vexel::Scope& scope, WordTwisterActivity& activity);
    ReviewItem(const ReviewItem& other);
    ~ReviewItem() override;

    std::shared_ptr<const RoundData> Data;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Shows the picture and the word, fades in and says the word.
    Tech::Flow::Routine Reveal();
    /// Fades out and deletes the item.
    Tech::Flow::Routine Hide();
    void HighlightGrapheme();
    void ApplyFade(float alpha);
    /// The text shown now.
    std::string Text() const;
    /// Shown and faded in.
    bool Revealed() const noexcept { return _revealed; }

protected:
    void PostInstantiate() override;

private:
    /// The word with its grapheme coloured, at the item's fade.
    void ShowWord();

    Engine::Weak<WordTwisterActivity> _activity;
    std::shared_ptr<Layout> _layout;
    float _alpha = 1;
    bool _highlighted = false;
    bool _revealed = false;
};

} // namespace Client::Activities::DigitalActivities::WordTwister
