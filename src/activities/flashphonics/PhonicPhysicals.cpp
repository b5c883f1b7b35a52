/*
 * Wraps the templates of the cells, the tiles and the opening page, each binding its layout in
 * PostInstantiate before its parts can be used. A tile gets its content and its countdown from
 * SetLearningData; from then on a press or the end of the countdown sends it away, and
 * _didTapOrExit lets only the first of them count. Both ways out meet in PlayAndDelete, which
 * plays the leaving animation and then deletes the tile. The verdict and the playing of sounds
 * come from callbacks that the tile's owner sets.
 */
#include "activities/flashphonics/PhonicPhysicals.h"

#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/common/LearningDataUtility.h"

#include "animations/Activities/DigitalActivities/PhonicsGrid/UIs/PhonicElement.h"
#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "app/animation/AnimationUtility.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "curriculum/objects/CurriculumObjects.h"

#include "framework/flow/Timer.h"
#include "framework/general/Rand.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldText.h"

#include <algorithm>

namespace Client::Activities::Activities2D::FlashPhonics::UIs {

namespace Keys = Client::Assets::Activities::DigitalActivities::PhonicsGrid_;
namespace Layouts = Client::Layouts::Activities::DigitalActivities::PhonicsGrid::UIs;
using Animations = Client::Animations::Activities::DigitalActivities::PhonicsGrid::UIs::PhonicElement::
    PhonicElementAnimations;

PhonicGrid::PhonicGrid(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
PhonicGrid::PhonicGrid(const PhonicGrid& other) = default;
PhonicGrid::~PhonicGrid() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PhonicGrid::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::UIs::PhonicGrid);
}

void PhonicGrid::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::PhonicGrid::PhonicGridLayout>(SceneNode());
}

// The longer side counts, so a cell of 2 by 3 gives 3. Before the layout is bound, or without its
// rectangle, the answer is 1.
float PhonicGrid::Size() const {
    auto* rect = _layout ? _layout->PhonicGridRectTransform.Get() : nullptr;
    return rect ? std::max(rect->SizeDelta().x, rect->SizeDelta().y) : 1.0f;
}

PhonicPhysical::PhonicPhysical(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
PhonicPhysical::PhonicPhysical(const PhonicPhysical& other) = default;
PhonicPhysical::~PhonicPhysical() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PhonicPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::UIs::PhonicElement);
}

void PhonicPhysical::PostInstantiate() {
    Physical2D::PostInstantiate();
    SetListenForCollisions(true);
    _layout = std::make_shared<Layouts::PhonicElement::PhonicElementLayout>(SceneNode());
    if (auto* text = _layout->LetterText.Get()) {
        text->SetWordWrap(false);
        // The text area takes the size of the letter node's own rectangle; without one the text
        // keeps the size it has.
        if (auto* rect = _layout->LetterSceneNode
                             ? _layout->LetterSceneNode->GetComponent<Engine::UI::RectTransform>()
                             : nullptr)
            text->SetSize(rect->SizeDelta());
    }
}

// Call this after PostInstantiate, since the layout is used here without a check. It may be called
// again to change the content, but it does not clear _didTapOrExit, so a tile already on its way
// out stays deaf to presses.
void PhonicPhysical::SetLearningData(PhonicRef phonic, Engine::Ref<Engine::Sprite> picture,
                                     Engine::Ref<Engine::Sound::AudioClip> phonemeAudio,
                                     Engine::Ref<Engine::Sound::AudioClip> wordAudio, PhonicElementType type,
                                     float lifetime, Engine::Color colour) {
    Phonic = std::move(phonic);
    _picture = std::move(picture);
    _phonemeAudio = std::move(phonemeAudio);
    _wordAudio = std::move(wordAudio);
    Type = type;
    const bool letter = Type == PhonicElementType::Letter;
    _layout->LetterSceneNode->SetActive(letter);
    _layout->SpriteSceneNode->SetActive(!letter);
    if (letter) {
        // A missing phonic or grapheme leaves the tile with empty text.
        _shownText = Phonic && Phonic->Grapheme
                         ? Common::LearningDataUtility::FormatLetter(Phonic->Grapheme->Symbol)
                         : std::string();
        _layout->LetterText->SetText(_shownText);
        _layout->LetterText->SetColor(colour);
    } else {
        _shownText.clear();
        _layout->SpriteSpriteRenderer->SetSprite(_picture);
    }
    // The countdown of earlier content has to go first: with 5 seconds set before and 8 now, the
    // old timer would still take the tile away after 5.
    if (_lifetime && !_lifetime->IsDeleted())
        _lifetime->Delete();
    _lifetime = NewTimerf(lifetime);
    _lifetime->Elapsed.Add(this, [this] {
        if (!_didTapOrExit)
            Exit();
    });
}

void PhonicPhysical::OnMouseDown() { Press(); }

// The flag is set before the callbacks run, so a second press, even one sent from inside them,
// does nothing. The sound comes before the verdict and is heard for wrong presses too. A tile
// without a judge counts as wrong and leaves through Exit.
void PhonicPhysical::Press() {
    if (_didTapOrExit || IsDeleted())
        return;
    _didTapOrExit = true;
    auto clip = Type == PhonicElementType::Picture ? _wordAudio : _phonemeAudio;
    if (clip && PlaySound)
        PlaySound(clip);
    if (DetermineCorrectnessFunc && DetermineCorrectnessFunc(*this))
        Tap();
    else
        Exit();
}

void PhonicPhysical::Tap() {
    _didTapOrExit = true;
    PlayAndDelete(Animations::PhonicElementTap.Name);
}

// When time runs out no press has come before, so the flag must be set here to shut out presses
// while the tile shrinks.
void PhonicPhysical::Exit() {
    _didTapOrExit = true;
    PlayAndDelete(Animations::PhonicElementExit.Name);
}

// Shared end of Tap and Exit: stops the countdown, starts the named animation and deletes the tile
// once its length has passed.
void PhonicPhysical::PlayAndDelete(const std::string& state) {
    if (IsDeleted())
        return;
    // Left running, the countdown could still elapse during the animation.
    if (_lifetime && !_lifetime->IsDeleted())
        _lifetime->Delete();
    auto* animator = _layout ? _layout->PhonicElementAnimator.Get() : nullptr;
    const float seconds = animator ? AnimationUtility::GetAnimationLengthSeconds(*animator, state) : 0.0f;
    if (animator)
        AnimationUtility::Play(*animator, Client::Animation{state}, 0, 0.1f);
    // With no animator, or an animation without length, there is nothing to wait for and the tile
    // goes at once.
    if (seconds <= 0) {
        Delete();
        return;
    }
    auto later = NewTimerf(seconds);
    // This hangs on the timer's deletion, not on its elapsing. The check keeps a tile that has
    // gone in the meantime from being deleted twice.
    later->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (!IsDeleted())
            Delete();
    });
}

SplashScreen::SplashScreen(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
SplashScreen::SplashScreen(const SplashScreen& other) = default;
SplashScreen::~SplashScreen() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SplashScreen::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::UIs::SplashScreen);
}

void SplashScreen::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::SplashScreen::SplashScreenLayout>(SceneNode());
    // Three different colours of the palette, one for each box's letters.
    auto colours = Common::DigitalActivitiesUtil::MakeColourPallete();
    // Each colour drawn leaves the palette, which is why no two boxes share one. If the palette
    // runs out, the remaining letters keep the colour of their template.
    for (auto* text : {_layout->LetterText1.Get(), _layout->LetterText2.Get(), _layout->LetterText3.Get()})
        if (text && !colours.empty())
            text->SetColor(Tech::General::Rand::PopRandom(colours));
    _layout->Button->OnClick.Add(this, [this] { Begin(); });
}

// The check makes a second press harmless, for instance when the autoplay and the child both
// press.
void SplashScreen::Begin() {
    if (!IsDeleted())
        Delete();
}

Engine::SceneObject* SplashScreen::ButtonObject() const {
    auto* button = _layout ? _layout->Button.Get() : nullptr;
    return button ? &button->Owner() : nullptr;
}

std::string SplashScreen::Title() const { return _layout ? _layout->TitleText->GetText() : std::string(); }

void SplashScreen::SetTitle(const std::string& title) {
    if (_layout)
        _layout->TitleText->SetText(title);
}

namespace {
// Maps 0, 1 and 2 to the three texts. Any other number gives null, so for box 3 Letter returns an
// empty string and SetLetter does nothing.
Engine::UI::UIText* Box(const Layouts::SplashScreen::SplashScreenLayout& layout, int box) {
    switch (box) {
    case 0: return layout.LetterText1.Get();
    case 1: return layout.LetterText2.Get();
    case 2: return layout.LetterText3.Get();
    default: return nullptr;
    }
}
} // namespace

std::string SplashScreen::Letter(int box) const {
    auto* text = _layout ? Box(*_layout, box) : nullptr;
    return text ? text->GetText() : std::string();
}

void SplashScreen::SetLetter(int box, const std::string& letters) {
    auto* text = _layout ? Box(*_layout, box) : nullptr;
    if (!text)
        return;
    // The text is written even when it is empty, so Letter reports a hidden box as empty. Setting
    // letters again later shows the box once more.
    text->SetText(letters);
    // The box is the text's parent: an empty one is not shown.
    if (auto* parent = text->Owner().Parent())
        parent->SetActive(!letters.empty());
}

} // namespace Client::Activities::Activities2D::FlashPhonics::UIs
