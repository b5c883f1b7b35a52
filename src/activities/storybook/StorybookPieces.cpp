/*
 * Wraps the four things a reading puts on screen: the book prop, the overlay that shows the page,
 * the picture answers and the hint hand. Each names the asset it is made from, is loaded and
 * instantiated, and then binds a layout to its scene node; the methods that change the view check
 * that layout first and do nothing without it. An answer button speaks its word and then reports
 * through Clicked. The hint hand waits on a timer and asks the activity whether a page is turning
 * before it shows itself.
 */
#include "activities/storybook/StorybookPieces.h"

#include "activities/storybook/StorybookActivity.h"

#include "activities/common/PageCurl.h"

#include "SoundKeys.h"
#include "animations/Activities/Common/Content/Props/Internals/StorybookController.h"
#include "animations/Activities/Storybook/Misc/StorybookTutorial.h"
#include "app/animation/AnimationUtility.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "learning/assets/LearningDataAssetRetriever.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <stdexcept>

namespace Client::Activities::Storybook {

namespace {

namespace Misc = Client::Assets::Activities::Storybook;
using Sounds = Client::FMOD::Banks::Storybook::sfx::Activities::Storybook;
using BookAnimations = Client::Animations::Activities::Common::Content::Props::Internals::
    StorybookController::StorybookControllerAnimations;
using HintAnimations =
    Client::Animations::Activities::Storybook::Misc::StorybookTutorial::StorybookTutorialAnimations;
using Tech::Vexel::Assets::AssetKey;

Engine::Ref<Tech::FMOD::FMODEvent> StorybookSound(Sounds sound, Tech::Vexel::Scope& scope) {
    return Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(sound), &scope, false, false, true);
}

} // namespace

// A picture that cannot be loaded costs only a log line: the exception stops here and the caller
// gets null, which it has to expect.
Engine::Ref<Engine::Texture> LoadPicture(const Engine::EnumKey& key) {
    try {
        return Engine::RenderAssets::LoadTexture(
            Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(key, true));
    } catch (const std::exception& error) {
        Tech::General::Log::Error("#Storybook# The picture " + key.ToString() +
                                  " cannot be loaded: " + error.what());
        return nullptr;
    }
}

// The book prop.

Storybook::Storybook(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

// A book that wraps a world object is not instantiated from a template, so its layout is bound
// here instead of in PostInstantiate. The _wrapsSceneNode flag makes MouldKey return no key, which
// leaves no template to load.
Storybook::Storybook(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool preserveSceneNode)
    : CloneableWrapper(sceneNode, scope, preserveSceneNode), _wrapsSceneNode(true) {
    BindLayout();
}

std::optional<AssetKey> Storybook::MouldKey() const {
    if (_wrapsSceneNode)
        return std::nullopt;
    return AssetKey(Client::Assets::Activities::Common::Content::Props::Storybook);
}

Tech::Flow::Routine Storybook::LoadInternalPost() {
    _multiPageFlipSound = StorybookSound(Sounds::book_page_flip, GetScope());
    // Waits for the sound so that it is ready when the book opens.
    if (_multiPageFlipSound->Loading)
        co_yield _multiPageFlipSound->Loading;
}

void Storybook::PostInstantiate() { BindLayout(); }

// Walks down from the book's node until the full path to the title page is found below it. For a
// root whose child `holder` contains storybook_anim, the root does not match, the loop steps to
// `holder`, and the layout is bound there. If no child leads further the loop ends and the book
// stays unbound. A book already bound is left as it is.
void Storybook::BindLayout() {
    if (_layout || !HasSceneNode())
        return;
    // The world's book holds the prop's model below one of its children.
    for (auto* node = &SceneNode().GetTransform(); node;) {
        if (node->Find("storybook_anim/mesh_group/titlepage_mesh")) {
            try {
                // When the layout's constructor throws, the optional stays empty, so the book
                // still exists but its visual methods do nothing.
                _layout.emplace(node->Owner());
            } catch (const std::exception& error) {
                Tech::General::Log::Error(std::string("#Storybook# The book cannot be bound: ") +
                                          error.what());
            }
            return;
        }
        Engine::Transform* next = nullptr;
        // The first child that has the model directly below it wins.
        for (size_t i = 0; i < node->ChildCount() && !next; ++i)
            if (node->Child(i).Find("storybook_anim"))
                next = &node->Child(i);
        node = next;
    }
}

// Sound and animation are each optional, but the wait is not: the caller is held for the full
// duration even if nothing plays. The time is converted to whole milliseconds, so 1.5 becomes
// 1500.
Tech::Flow::Routine Storybook::OpenBook(float animDuration) {
    if (_multiPageFlipSound && !_multiPageFlipSound->IsDeleted())
        _multiPageFlipSound->Play();
    if (_layout)
        if (auto* animator = _layout->StorybookAnimator.Get(); animator && animator->Controller())
            AnimationUtility::Play(*animator, BookAnimations::Open, -1);
    co_yield static_cast<int>(animDuration * 1000);
}

Tech::Flow::Routine Storybook::CloseBook(float animDuration,
                                         Engine::Ref<Tech::Flow::Transient> cleanupTransient) {
    if (_multiPageFlipSound && !_multiPageFlipSound->IsDeleted())
        _multiPageFlipSound->Play();
    // Hidden before the closing animation starts, so the title page is not seen while the book
    // shuts.
    SetTitlePageEnabled(false);
    if (_layout)
        if (auto* animator = _layout->StorybookAnimator.Get(); animator && animator->Controller()) {
            // The animator may have been switched off while the book was read, and a disabled one
            // would not play the closing.
            animator->SetEnabled(true);
            AnimationUtility::Play(*animator, BookAnimations::Close, -1);
        }
    auto timer = Engine::New<Tech::Flow::Timer>(static_cast<int64_t>(animDuration * 1000));
    // Ties the timer to the cleanup, so that it goes when the cleanup does and the wait does not
    // outlast it. Without a live transient the timer simply runs its time.
    if (cleanupTransient && !cleanupTransient->IsDeleted())
        cleanupTransient->SetDependant(timer);
    co_yield timer;
}

void Storybook::SetTitlePageEnabled(bool enable) {
    if (_layout)
        if (auto* mesh = _layout->TitlepageMeshSkinnedMeshRenderer.Get())
            mesh->Owner().SetActive(enable);
}

void Storybook::SetMaterial(const Engine::Ref<Engine::Material>& titlePageMaterial) {
    if (!_layout)
        return;
    // Replaces the renderer's whole material list with this single one.
    if (auto* mesh = _layout->TitlepageMeshSkinnedMeshRenderer.Get())
        mesh->SetSharedMaterials({titlePageMaterial});
}

// The second material is not used: this prop has just the title page to dress.
void Storybook::SetMaterial(const Engine::Ref<Engine::Material>& titlePageMaterial,
                            const Engine::Ref<Engine::Material>&) {
    SetMaterial(titlePageMaterial);
}

// Clears the member before deleting the sound, so a second call does nothing and OpenBook or
// CloseBook afterwards run without sound.
void Storybook::CleanUp() {
    if (auto sound = std::exchange(_multiPageFlipSound, nullptr); sound && !sound->IsDeleted())
        sound->Delete();
}

// The overlay.

StorybookHud::StorybookHud(Tech::Vexel::Scope& scope, bool shouldShowBackground)
    : CloneableWrapper(scope), _shouldShowBackground(shouldShowBackground) {}

std::optional<AssetKey> StorybookHud::MouldKey() const { return AssetKey(Misc::Misc::StorybookHud); }

Tech::Flow::Routine StorybookHud::LoadInternal() {
    // Loaded ahead of the overlay itself, because PostInstantiate puts this texture on the
    // background.
    if (_shouldShowBackground)
        _storybookBackgroundTexture = LoadPicture(Engine::EnumKey(Misc::Misc::StorybookBackgroud));
    co_yield Physical::LoadInternal();
}

void StorybookHud::PostInstantiate() {
    _layout.emplace(SceneNode());
    if (auto* background = _layout->TeacherPlatformBackground.Get()) {
        background->SetTexture(_storybookBackgroundTexture);
        // Starts hidden, whatever the constructor was told, until SetBackgroundActive asks for it.
        background->Owner().SetActive(false);
    }
}

void StorybookHud::SetBackgroundActive(bool active) {
    // The constructor's choice has the last word: an overlay made without a background stays
    // without one even when asked to show it.
    if (auto* background = _layout ? _layout->TeacherPlatformBackground.Get() : nullptr)
        background->Owner().SetActive(_shouldShowBackground && active);
}

bool StorybookHud::BackgroundShown() const {
    auto* background = _layout ? _layout->TeacherPlatformBackground.Get() : nullptr;
    // Looks at the whole chain of parents, so a background switched on inside a hidden overlay
    // counts as not shown.
    return background && background->Owner().ActiveInHierarchy();
}

void StorybookHud::SetPlaceholderScale(glm::vec3 scale) {
    if (auto* rect = PagePlaceholder()) {
        const auto size = rect->GetRect();
        rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, size.width * scale.x);
        rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, size.height * scale.y);
    }
}

Engine::UI::RectTransform* StorybookHud::PagePlaceholder() const {
    return _layout ? _layout->PagePlaceholderRect.Get() : nullptr;
}

void StorybookHud::SetRenderTexture(const Engine::Ref<Engine::Texture>& texture) {
    if (auto* image = _layout ? _layout->PageCurlRawImage.Get() : nullptr) {
        Common::PageCurl::ShowPicture(*image, texture);
        // With no picture the image would draw plain white over everything.
        image->SetEnabled(texture != nullptr);
    }
}

void StorybookHud::SetRenderTextureArea(const Engine::Rect& area) {
    if (auto* image = _layout ? _layout->PageCurlRawImage.Get() : nullptr)
        image->SetUvRect(area);
}

// A picture answer.

Button::Button(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

std::optional<AssetKey> Button::MouldKey() const { return AssetKey(Misc::Misc::Button); }

Tech::Flow::Routine Button::LoadInternal() {
    co_yield Physical::LoadInternal();
    const AssetKey questionMark(Misc::Misc::QuestionMark);
    // The question mark is kept in the scope's assets and shared by the buttons there, so it is
    // loaded once. If loading fails nothing is added, and Initialize logs the gap when it needs
    // the picture.
    if (!GetScope().Assets.Contains(questionMark))
        if (auto texture = LoadPicture(Engine::EnumKey(Misc::Misc::QuestionMark)))
            GetScope().Assets.Add(questionMark, texture);
}

void Button::PostInstantiate() { _layout.emplace(SceneNode()); }

Engine::UI::Button* Button::UIButton() const { return _layout ? _layout->Button.Get() : nullptr; }

// Lays the answers out in centred rows of at most four, spread as evenly as possible. Five answers
// give two rows, three in the first and two in the last. Index 4 is then column 1 of row 1, half
// of Xspacing right of the centre and half of Yspacing below it, before TextHeight is added. The
// count must be at least 1, since zero would give zero rows to divide by, and the index must lie
// below the count.
glm::vec2 Button::GridOffset(int32_t index, int32_t count) {
    const int32_t rows = (count + 3) / 4;
    const int32_t perRow = (count + rows - 1) / rows;
    const int32_t lastRow = count - perRow * (rows - 1);
    const int32_t column = index % perRow;
    const int32_t row = index / perRow;
    const int32_t inRow = row == rows - 1 ? lastRow : perRow;
    const float halfWidth = static_cast<float>(inRow - 1) * Xspacing * 0.5f;
    const float halfHeight = static_cast<float>(rows - 1) * Yspacing * 0.5f;
    return {-halfWidth + static_cast<float>(column) * Xspacing,
            halfHeight - static_cast<float>(row) * Yspacing + TextHeight};
}

// Called on a loaded button that serves as the template; the clone is fully set up before it is
// returned.
Engine::Ref<Button> Button::Spawn(const Engine::EnumKey& picture,
                                  std::optional<Engine::EnumKey> correctAnswer, int32_t index, int32_t count,
                                  glm::vec3 centre, bool isSpeechRec) {
    auto button = CloneInstantiate<Button>();
    button->Initialize(picture, correctAnswer, index, count, centre, isSpeechRec);
    return button;
}

void Button::Initialize(const Engine::EnumKey& picture, std::optional<Engine::EnumKey> correctAnswer,
                        int32_t index, int32_t count, glm::vec3 centre, bool isSpeechRec) {
    Picture = picture;
    _correctAnswer = correctAnswer;
    _isSpeechRecButton = isSpeechRec;
    SetSceneNodeName(picture.ToString() + "_button");
    // `centre` is in the page's own space: the offset is in page units of it.
    const glm::vec2 offset = GridOffset(index, count) * PageUnit;
    SetLocalPosition({centre.x + offset.x, centre.y + offset.y, centre.z});
    // Initialize needs the layout at once, so it binds it here if the clone has not done so yet.
    if (!_layout)
        _layout.emplace(SceneNode());
    if (auto* image = _layout->RawImage.Get()) {
        // A speech button hides its picture behind the question mark until it is first clicked.
        const AssetKey shown = isSpeechRec ? AssetKey(Misc::Misc::QuestionMark) : AssetKey(picture);
        if (GetScope().Assets.Contains(shown))
            image->SetTexture(GetScope().Assets.Get<Engine::Texture>(shown));
        else
            Tech::General::Log::Error("#Storybook# The picture " + shown.ToString() + " was not loaded");
    }
    _showsQuestionMark = isSpeechRec;
    // The tick stays off until a correct answer is clicked.
    if (auto* tick = _layout->TickImage.Get())
        tick->Owner().SetActive(false);
    if (auto* button = _layout->Button.Get())
        button->OnClick.Add(this, [this] { OnButtonClick(); });
}

bool Button::TickShown() const {
    auto* tick = _layout ? _layout->TickImage.Get() : nullptr;
    return tick && tick->Owner().ActiveSelf();
}

void Button::OnButtonClick() {
    auto* button = UIButton();
    // PlaySpeech makes the button non-interactable while the word is spoken, so clicks in that
    // time are dropped here.
    if (!button || !button->Interactable() || !_layout)
        return;
    NewCoroutine(&Button::PlaySpeech, this);
    if (_isSpeechRecButton && _showsQuestionMark) {
        if (auto* image = _layout->RawImage.Get(); image && GetScope().Assets.Contains(AssetKey(Picture)))
            image->SetTexture(GetScope().Assets.Get<Engine::Texture>(AssetKey(Picture)));
        // Cleared with the first click, so later clicks do not set the picture again.
        _showsQuestionMark = false;
    }
    if (IsCorrectButton())
        if (auto* tick = _layout->TickImage.Get())
            tick->Owner().SetActive(true);
}

// Locks the button, speaks the word if its sound is loaded, unlocks the button and then reports
// the click. A picture without a sound skips the wait but still reports.
Tech::Flow::Routine Button::PlaySpeech() {
    if (auto* button = UIButton())
        button->SetInteractable(false);
    const auto sound = GameWorld::Learning::Assets::LearningDataAssetRetriever::PictureToSound(Picture);
    if (!sound.Empty() && GetScope().Assets.Contains(AssetKey(sound)))
        co_yield Engine::Ref<Tech::Flow::Transient>(Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(
            &GetScope(), GetScope().Assets.Get<Engine::Sound::AudioClip>(AssetKey(sound))));
    // Fetched anew, since the pointer from before the wait may no longer be valid.
    if (auto* button = UIButton())
        button->SetInteractable(true);
    // Raised last, so a listener that disables the button has the final say; raised earlier, its
    // change would be undone by the line above.
    Clicked(*this);
}

// The hint hand.

StorybookTutorial::StorybookTutorial(Tech::Vexel::Scope& scope, StorybookActivity& activity)
    : CloneableWrapper(scope), _activity(&activity) {}

std::optional<AssetKey> StorybookTutorial::MouldKey() const {
    return AssetKey(Misc::Misc::StorybookTutorial);
}

Tech::Flow::Routine StorybookTutorial::LoadInternal() {
    co_yield Physical::LoadInternal();
    // Not waited for, so the hand is usable before the sound has loaded.
    _tutorialSound = StorybookSound(Sounds::PositiveScoreBling, GetScope());
}

void StorybookTutorial::PostInstantiate() {
    _layout.emplace(SceneNode());
    StopAnimation();
}

const Animation& StorybookTutorial::GetAnim(TutorialAnim anim) {
    switch (anim) {
    case TutorialAnim::PageTurn: return HintAnimations::StorybookTutorialFlip;
    case TutorialAnim::ButtonTap: return HintAnimations::StorybookTutorialTap;
    }
    // Reached only by a value outside the two cases, for instance one cast from a number.
    throw Engine::NotImplementedError("The hint hand has no animation " +
                                      std::to_string(static_cast<int32_t>(anim)));
}

// The old timer is deleted first so that two waits never run side by side and bring up the hand
// twice. The hand is hidden until AnimTimeMS has passed.
void StorybookTutorial::StartTimer(TutorialAnim anim) {
    if (auto timer = std::exchange(_animTimer, nullptr); timer && !timer->IsDeleted())
        timer->Delete();
    StopAnimation();
    _currentAnim = anim;
    _animTimer = SetDependant(Engine::New<Tech::Flow::Timer>(AnimTimeMS));
    _animTimer->Elapsed.Add(this, [this] { PlayAnimation(); });
}

// Leaves the timer null, which tells ResetTimer that no hint is wanted; a new one then needs
// StartTimer.
void StorybookTutorial::StopTimer() {
    if (auto timer = std::exchange(_animTimer, nullptr); timer && !timer->IsDeleted())
        timer->Delete();
    StopAnimation();
}

// Begins the wait again after the child has done something. A running timer is reset, a finished
// one is replaced with the same hint, and after StopTimer no wait is started. The hand is hidden
// in all three cases.
void StorybookTutorial::ResetTimer() {
    if (_animTimer) {
        if (_animTimer->IsDeleted())
            StartTimer(_currentAnim);
        else
            _animTimer->Reset();
    }
    StopAnimation();
}

// Also used to put the hand into its hidden starting state, straight after the layout is bound.
void StorybookTutorial::StopAnimation() {
    if (!_layout || !HasSceneNode())
        return;
    if (auto* animator = _layout->StorybookTutorialAnimator.Get())
        animator->SetEnabled(false);
    SceneNode().SetActive(false);
}

void StorybookTutorial::PlayAnimation() {
    // A wait that starts while a page turns shows no hint: the timer does not start again.
    auto activity = _activity.Lock();
    if (!_layout || !HasSceneNode() || (activity && activity->IsTurning()))
        return;
    if (!_pageTurned)
        SceneNode().SetActive(true);
    if (auto* animator = _layout->StorybookTutorialAnimator.Get()) {
        // StopAnimation switched the animator off, so it has to be enabled before it can play.
        animator->SetEnabled(true);
        AnimationUtility::Play(*animator, GetAnim(_currentAnim), -1, {}, 0.0f);
    }
    // Only the page-turn hint comes with a sound; the tap hint is silent.
    if (_currentAnim == TutorialAnim::PageTurn && _tutorialSound && !_tutorialSound->IsDeleted())
        _tutorialSound->Play();
}

bool StorybookTutorial::IsShowing() const { return HasSceneNode() && SceneNode().ActiveInHierarchy(); }

// Hides the hand at once. While _pageTurned is set, PlayAnimation does not activate the node
// again.
void StorybookTutorial::HandlePageTurn() {
    if (!HasSceneNode())
        return;
    _pageTurned = true;
    SceneNode().SetActive(false);
}

} // namespace Client::Activities::Storybook
