/*
 * Builds the pieces of a picture puzzle, judges when they all stand upright, and shows the words
 * of the closing review. SplitImage clones a piece for each cell of the grid. A tap changes that
 * piece's turn count and raises an event, which the puzzle answers by starting a check coroutine,
 * and the check that finds every count at 0 plays the ending and deletes the puzzle. A review item
 * is driven from outside through Reveal and later Hide. Layouts exist from PostInstantiate on, so
 * methods called earlier do nothing. Fades are tweens run by the activity, whose callbacks hold
 * their object weakly.
 */
#include "activities/wordtwister/WordTwisterPhysicals.h"
#include "activities/wordtwister/WordTwisterActivity.h"
#include "activities/wordtwister/WordTwisterRules.h"

#include "activities/digital/GraphemeEmphasis.h"

#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "audio/FMODEvent.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Client::Activities::DigitalActivities::WordTwister {

using Keys = Client::Assets::Activities::DigitalActivities::WordTwister_::Physicals;
using Settings = WordTwisterActivitySettings;
using Tech::Flow::Routine;
using Tech::General::Rand;

namespace {
// Starting colour of images that fade in later. The fade methods replace the whole colour with
// white at some alpha, so the black here never tints a picture.
constexpr Engine::Color Clear{0, 0, 0, 0};
} // namespace

// WordSprite is built from the member WordTexture, not from the parameter, which has been moved
// from by then. This relies on WordTexture being declared before WordSprite, since members are
// initialised in declaration order.
RoundData::RoundData(Engine::Ref<Engine::Sound::AudioClip> phonicAudioClip, std::string grapheme,
                     const std::string& word, Engine::Ref<Engine::Sound::AudioClip> wordAudioClip,
                     Engine::Ref<Engine::Texture2D> wordTexture, Engine::Ref<Engine::Sprite> wordPicture)
    : PhonicAudioClip(std::move(phonicAudioClip)), Grapheme(std::move(grapheme)),
      Word(WordWithoutNotes(word)), WordAudioClip(std::move(wordAudioClip)),
      WordTexture(std::move(wordTexture)),
      WordSprite(WordTexture ? Engine::Sprite::Create(WordTexture) : std::move(wordPicture)) {}

// The piece.

PuzzlePiece::PuzzlePiece(Tech::Vexel::Scope& scope, Engine::Ref<Engine::Sprite> backgroundSprite)
    : CloneableWrapper(scope), _pieceBackground(std::move(backgroundSprite)) {
    // The master draws the turn of the pattern behind every piece made from it.
    const float degrees = SuitableRotation[Rand::NextInt(static_cast<int32_t>(std::size(SuitableRotation)))];
    _pieceRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}
// A clone takes over the turn count, the pattern's turn and the tile sprite, but not the listeners
// or the layout. Its own layout is bound in PostInstantiate, and SplitImage adds the listener.
PuzzlePiece::PuzzlePiece(const PuzzlePiece& other)
    : CloneableWrapper(other), RotationAmount(other.RotationAmount), CanRotate(other.CanRotate),
      _pieceRotation(other._pieceRotation), _pieceBackground(other._pieceBackground) {}
PuzzlePiece::~PuzzlePiece() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PuzzlePiece::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::PuzzlePiece);
}

void PuzzlePiece::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* raw = _layout->RawImage.Get())
        raw->SetColor(Clear);
    if (auto* button = _layout->Button.Get())
        button->OnClick.Add(this, [this] { Tapped(); });
    // Turns the pattern's own rect, not the piece's, so a pattern lying at 90 degrees leaves
    // RotationAmount 0 as upright.
    if (auto* rect = _layout->BackgroundImageRect.Get())
        rect->Owner().GetTransform().SetLocalRotation(_pieceRotation);
    if (auto* background = _layout->BackgroundImage.Get(); background && _pieceBackground)
        background->SetSprite(_pieceBackground);
}

void PuzzlePiece::SetTexture(Engine::Ref<Engine::Texture2D> texture, Engine::Rect uvRect) {
    if (auto* raw = _layout ? _layout->RawImage.Get() : nullptr) {
        raw->SetTexture(std::move(texture));
        raw->SetUvRect(uvRect);
    }
}

// With both offsets at zero the piece's edges lie on its anchors, so it follows the size of its
// holder.
void PuzzlePiece::AdjustAnchors(glm::vec2 min, glm::vec2 max) {
    if (auto* rect = _layout ? _layout->Rect.Get() : nullptr) {
        rect->SetAnchorMin(min);
        rect->SetAnchorMax(max);
        rect->SetOffsetMin(glm::vec2(0));
        rect->SetOffsetMax(glm::vec2(0));
    }
}

// The target is an absolute angle taken from the count, not a step from the angle shown: a count
// of 2 turns to 180 degrees, 3 to 270. The count is therefore ahead of the picture while the tween
// runs.
void PuzzlePiece::SetRotation() {
    auto* rect = _layout ? _layout->Rect.Get() : nullptr;
    if (!rect)
        return;
    Engine::TweenOptions options;
    options.Time = Settings::TimeToSpinPiece;
    options.Ease = Engine::EaseType::OutQuart;
    options.IsLocal = true;
    Engine::Tweener::RotateTo(rect->Owner(), glm::vec3(0, 0, static_cast<float>(RotationAmount) * 90.0f),
                              options);
}

// The roll comes out between -180 and 180, so a piece resting at a count of 3 reads about -90, not
// 270. During a turn this gives an angle in between.
float PuzzlePiece::ShownRotation() const {
    auto* rect = _layout ? _layout->Rect.Get() : nullptr;
    return rect ? glm::degrees(glm::roll(rect->Owner().GetTransform().LocalRotation())) : 0.0f;
}

void PuzzlePiece::SetPieceAlpha(Engine::Color colour) {
    if (!_layout)
        return;
    if (auto* raw = _layout->RawImage.Get())
        raw->SetColor(colour);
    if (auto* background = _layout->BackgroundImage.Get())
        background->SetColor(colour);
}

void PuzzlePiece::Tapped() {
    if (!CanRotate || IsDeleted())
        return;
    // The count must change before the event is raised, because the puzzle's check reads it and
    // does not wait for the tween.
    RotationAmount = NextRotation(RotationAmount);
    SetRotation();
    PieceRotated.Raise();
}

// The puzzle.

Puzzle::Puzzle(Tech::Vexel::Scope& scope, WordTwisterActivity& activity, Engine::Ref<PuzzlePiece> pieceMaster)
    : CloneableWrapper(scope), _activity(&activity), _pieceMaster(std::move(pieceMaster)) {}
// The clone shares the word clip, activity and piece master, but starts unsolved, with no pieces
// and no layout.
Puzzle::Puzzle(const Puzzle& other)
    : CloneableWrapper(other), WordClip(other.WordClip), _activity(other._activity),
      _pieceMaster(other._pieceMaster) {}
Puzzle::~Puzzle() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Puzzle::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::Puzzle);
}

void Puzzle::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    for (auto* image : {_layout->ThumbImage.Get(), _layout->Background.Get(), _layout->Border.Get()})
        if (image)
            image->SetColor(Clear);
}

// Needs the layout, so it comes after PostInstantiate; without a holder or a piece master no
// pieces are made and no fade starts.
void Puzzle::SplitImage(Engine::Ref<Engine::Texture2D> texture) {
    auto* holder = _layout ? _layout->PieceHolderGO.Get() : nullptr;
    if (!holder || !_pieceMaster)
        return;
    const int n = static_cast<int>(Settings::ImageColumns);
    const float w = 1.0f / Settings::ImageColumns;
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            auto piece = _pieceMaster->CloneInstantiate<PuzzlePiece>();
            piece->SetSceneNodeName(Engine::Format("{0}, {1}", c, r));
            piece->SetParentAndReset(*holder);
            piece->PieceRotated.Add(this, [this] { PieceTurned(); });
            // One corner serves both the cut and the placing, so an upright set of pieces forms
            // the whole picture. With two columns w is 0.5: c = 1, r = 0 takes the texture from
            // (0.5, 0), half its size each way, and covers the holder from (0.5, 0) to (1, 0.5).
            const glm::vec2 corner(static_cast<float>(c) * w, static_cast<float>(r) * w);
            piece->SetTexture(texture, Engine::Rect(corner.x, corner.y, w, w));
            piece->AdjustAnchors(corner, corner + glm::vec2(w));
            // Gives 1 or 2, the upper bound being left out. No piece starts at 0, so a new puzzle
            // is never already solved.
            piece->RotationAmount = Rand::NextInt(1, 3);
            piece->SetRotation();
            _pieces.push_back(piece);
        }
    // The tween may still be running when the puzzle goes, hence the weak reference and the check
    // for deletion on each value.
    if (auto* activity = _activity.Get())
        activity->FadeValue(1, [self = Engine::Weak<Puzzle>(this)](float a) {
            if (auto* puzzle = self.Get(); puzzle && !puzzle->IsDeleted())
                puzzle->PuzzleFade(a);
        });
}

// Every turn starts its own check, so several may overlap; the solved flag lets just one of them
// reach the ending.
void Puzzle::PieceTurned() {
    PieceRotated.Raise();
    NewCoroutine(&Puzzle::CheckPieceRotations, this);
}

void Puzzle::ThumbFade(float alpha) {
    if (auto* thumb = _layout ? _layout->ThumbImage.Get() : nullptr)
        thumb->SetColor(Engine::Color{1, 1, 1, alpha});
}

void Puzzle::PuzzleFade(float alpha) {
    if (!_layout)
        return;
    for (auto* image : {_layout->Background.Get(), _layout->Border.Get()})
        if (image)
            image->SetColor(Engine::Color{1, 1, 1, alpha});
    for (auto& piece : _pieces)
        if (piece && !piece->IsDeleted())
            piece->SetPieceAlpha(Engine::Color{1, 1, 1, alpha});
}

Routine Puzzle::CheckPieceRotations() {
    auto* activity = _activity.Get();
    if (_solved || !activity)
        co_return;
    // Compares counts, not shown angles, so the last turn may still be moving when the puzzle
    // counts as solved. An empty list would pass too, so the check belongs after SplitImage.
    if (std::any_of(_pieces.begin(), _pieces.end(),
                    [](const auto& piece) { return piece->RotationAmount != 0; })) {
        activity->PlaySound(activity->ShowSfx);
        co_return;
    }
    // Set before the first wait, so that a check started meanwhile returns at once. Locking the
    // pieces then stops further taps from turning a finished picture.
    _solved = true;
    for (auto& piece : _pieces)
        piece->CanRotate = false;
    if (WordClip) {
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), WordClip);
        // Waits twice the clip's length, so a word of 0.8 seconds holds the thumbs-up back for
        // 1.6. Without a clip the ending goes straight on.
        co_yield 2.0f * WordClip->Length();
    }
    activity->PlaySound(activity->CorrectSfx);
    const auto self = Engine::Weak<Puzzle>(this);
    auto thumb = [self](float a) {
        if (auto* puzzle = self.Get(); puzzle && !puzzle->IsDeleted())
            puzzle->ThumbFade(a);
    };
    activity->FadeValue(1, thumb);
    // The wait begins together with the fade-in, so of the 2.5 seconds the first 0.5 are spent
    // fading.
    co_yield Settings::TimeToShowThumb;
    activity->FadeValue(0, [self](float a) {
        if (auto* puzzle = self.Get(); puzzle && !puzzle->IsDeleted())
            puzzle->PuzzleFade(a);
    });
    activity->FadeValue(0, thumb);
    // Lets both fades finish first; deleting now would cut them off.
    co_yield Settings::GlobalFadeTime;
    Delete();
}

// The review's word.

ReviewItem::ReviewItem(Tech::Vexel::Scope& scope, WordTwisterActivity& activity)
    : CloneableWrapper(scope), _activity(&activity) {}
ReviewItem::ReviewItem(const ReviewItem& other)
    : CloneableWrapper(other), Data(other.Data), _activity(other._activity) {}
ReviewItem::~ReviewItem() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ReviewItem::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::ReviewItem);
}

void ReviewItem::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    // Must follow the binding of the layout, or it would return early. Nothing is highlighted yet,
    // so the text itself stays untouched.
    ApplyFade(0);
}

// From here on every ApplyFade writes the text anew, so that the grapheme's colour keeps up with
// the fade.
void ReviewItem::HighlightGrapheme() {
    _highlighted = true;
    ShowWord();
}

void ReviewItem::ShowWord() {
    auto* text = _layout && Data ? _layout->Text.Get() : nullptr;
    if (!text || !_highlighted)
        return;
    // A colour tag keeps its own transparency, so while the item fades the grapheme's colour
    // carries the fade's.
    std::string colour = GraphemeColour;
    if (_alpha < 1) {
        char faded[16];
        // Turns the alpha into two hex digits: 0.5 gives 127.5, rounded to 128, so "#0000FF80".
        std::snprintf(faded, sizeof faded, "#0000FF%02X", static_cast<unsigned>(std::lround(_alpha * 255)));
        colour = faded;
    }
    // The grapheme as it is written, case and all: a word without it is shown plain.
    text->SetText(Common::EmphasiseGrapheme(Data->Word, Data->Grapheme, colour, nullptr, true));
}

std::string ReviewItem::Text() const {
    auto* text = _layout ? _layout->Text.Get() : nullptr;
    return text ? text->GetText() : std::string();
}

void ReviewItem::ApplyFade(float alpha) {
    if (!_layout)
        return;
    for (auto* image : {_layout->BackgroundImage.Get(), _layout->WordImage.Get(), _layout->BorderImage.Get()})
        if (image)
            image->SetColor(Engine::Color{1, 1, 1, alpha});
    if (auto* text = _layout->Text.Get())
        text->SetColor(Engine::Color{0, 0, 0, alpha});
    // Clamped so that the hex alpha stays within 00 to FF, and stored before ShowWord, which reads
    // it.
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
    ShowWord();
}

Routine ReviewItem::Reveal() {
    auto* activity = _activity.Get();
    if (!activity || !_layout)
        co_return;
    if (auto* image = _layout->WordImage.Get(); image && Data)
        image->SetSprite(Data->WordSprite);
    // The text is written while the item is still transparent, so the word never appears without
    // its highlight.
    HighlightGrapheme();
    activity->FadeValue(1, [self = Engine::Weak<ReviewItem>(this)](float a) {
        if (auto* item = self.Get(); item && !item->IsDeleted())
            item->ApplyFade(a);
    });
    co_yield Settings::GlobalFadeTime;
    // Set after the fade but before the word is spoken, so Revealed() does not mean that the sound
    // has ended.
    _revealed = true;
    if (Data && Data->WordAudioClip)
        co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), Data->WordAudioClip);
}

// If the activity is gone there is no fade, but the item still waits and is deleted.
Routine ReviewItem::Hide() {
    if (auto* activity = _activity.Get())
        activity->FadeValue(0, [self = Engine::Weak<ReviewItem>(this)](float a) {
            if (auto* item = self.Get(); item && !item->IsDeleted())
                item->ApplyFade(a);
        });
    co_yield Settings::GlobalFadeTime;
    Delete();
}

} // namespace Client::Activities::DigitalActivities::WordTwister
