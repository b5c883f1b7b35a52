/*
 * Puts the book's pictures, texts and buttons on screen and moves the book between its windowed
 * and full-screen sizes. PostInstantiate binds the layout, which most other methods read without a
 * test, so it has to run before them. Controls are fetched from the layout at each call, and one
 * that is missing or destroyed is skipped. A size change ends in the FitPageCurl coroutine, which
 * refits the page curl and gives the turn buttons back. The speech bubble and the invisible button
 * bind layouts of their own and pass clicks on to a callback.
 */
#include "activities/storybook2/Storybook2UI.h"

#include "activities/ActivityHost.h"
#include "activities/storybook2/Storybook2ActivitySettings.h"

#include "app/services/ParentDashboardModel.h"
#include "app/text/FontColour.h"
#include "app/text/TeacherPlatformStyles.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/TextClickHandler.h"
#include "assets/AssetKeys.h"

#include "framework/engine/VectorTools.h"
#include "framework/scene/GameCanvas.h"

#include "engine/core/Diagnostics.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <cmath>

namespace Client::Activities::Storybook2 {

namespace {

using Settings = Storybook2ActivitySettings;
using Orvane::Curriculum::Storybook::PageTextAlignment;
using Orvane::Curriculum::Storybook::SpeechBubbleDirection;

// Destroys the object that carries the button, not just the button component. The weak reference
// may still lead to a control already marked destroyed, so that is tested as well.
void DestroyControl(Engine::Weak<Engine::UI::Button> button) {
    if (auto* control = button.Get(); control && !control->IsDestroyed())
        Engine::SceneObject::Destroy(control->Owner());
}

void EnableImage(Engine::Weak<Engine::UI::Image> image, bool enabled) {
    if (auto* shown = image.Get())
        shown->SetEnabled(enabled);
}

void SetImageSprite(Engine::Weak<Engine::UI::Image> image, const Engine::Ref<Engine::Sprite>& sprite) {
    if (auto* shown = image.Get())
        shown->SetSprite(sprite);
}

void ShowObject(Engine::SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

/// Moves the page's text rectangle into the bottom strip or onto the whole page and stretches
/// it over its new parent.
void PlaceText(Engine::UI::RectTransform* text, Engine::UI::RectTransform* bottom,
               Engine::UI::RectTransform* page, bool inBottom) {
    // With inBottom set the text goes to the strip, otherwise to the page. If the chosen parent is
    // missing, the text stays where it was.
    auto* parent = inBottom ? bottom : page;
    if (!text || !parent)
        return;
    // The new parent comes first, because anchors are fractions of the parent the rectangle has at
    // that moment. Anchors from 0 to 1 then cover it whole.
    text->Owner().SetParent(&parent->Owner(), false);
    StretchOverAnchors(*text, {0, 0}, {1, 1});
    // The text is switched on in either place, even if SetTitleEnabled had hidden it.
    text->Owner().SetActive(true);
}

// Centre, and a value outside the enumeration, leave the switch and end at the centred return.
Engine::Text::HorizontalAlignment Across(PageTextAlignment::Across across) {
    switch (across) {
    case PageTextAlignment::Across::Left: return Engine::Text::HorizontalAlignment::Left;
    case PageTextAlignment::Across::Right: return Engine::Text::HorizontalAlignment::Right;
    case PageTextAlignment::Across::Centre: break;
    }
    return Engine::Text::HorizontalAlignment::Center;
}

// Works as Across does: Middle and unknown values fall through to the middle.
Engine::Text::VerticalAlignment Down(PageTextAlignment::Down down) {
    switch (down) {
    case PageTextAlignment::Down::Top: return Engine::Text::VerticalAlignment::Top;
    case PageTextAlignment::Down::Bottom: return Engine::Text::VerticalAlignment::Bottom;
    case PageTextAlignment::Down::Middle: break;
    }
    return Engine::Text::VerticalAlignment::Middle;
}

/// At scale one, as wide and as tall as asked whatever its anchors span.
void SizeIgnoringAnchors(Engine::UI::RectTransform& rect, float width, float height) {
    rect.GetTransform().SetLocalScale(glm::vec3(1));
    Tech::Vexel::RteExtensionMethods::SetWidth(rect, width,
                                               Tech::Vexel::CoordinateSystem::IgnoreAnchorsAndPivot);
    Tech::Vexel::RteExtensionMethods::SetHeight(rect, height,
                                                Tech::Vexel::CoordinateSystem::IgnoreAnchorsAndPivot);
}

} // namespace

// Zero offsets put the rectangle's edges exactly on its anchors. Anchors {0, 0} and {0.5, 1}, for
// example, cover the left half of the parent at full height. The anchors are set before the
// offsets, which are measured from them.
void StretchOverAnchors(Engine::UI::RectTransform& rect, const std::array<float, 2>& anchorMin,
                        const std::array<float, 2>& anchorMax) {
    rect.SetAnchorMin({anchorMin[0], anchorMin[1]});
    rect.SetAnchorMax({anchorMax[0], anchorMax[1]});
    rect.SetAnchoredPosition({0, 0});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

std::optional<Tech::Vexel::Assets::AssetKey> Storybook2UI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Storybook2::Physicals::Storybook2UI);
}

void Storybook2UI::PostInstantiate() {
    _layout.emplace(SceneNode());
    // Hidden here and shown again by the timer below.
    ShowObject(AutoPlayButton(), false);
    ShowObject(_layout->BackgroundGO.Get(), false);
    SetShown(_layout->ExitFullscreenButton, false);
    // The strip's size is noted before ForceFullscreenIfWidescreen can change it, so that leaving
    // full screen has a size to restore.
    if (auto* bottom = _layout->BottomContainerRectTransform.Get())
        _originalBottomSizeDelta = bottom->SizeDelta();
    // The curl is drawn inside the book, which is smaller outside full screen.
    _pageCurlDefaultScale = Settings::FullscreenScale +
                            (Settings::FullscreenScale - Settings::DefaultScale) / Settings::DefaultScale;
    // The autoplay button shows a moment after the book, once the book has settled.
    NewTimer(100)->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        // The handler hangs on the end of the timer, which may come when the UI itself is already
        // gone, so both the UI and its scene node are tested before the button is touched.
        if (!IsDeleted() && HasSceneNode())
            ShowObject(AutoPlayButton(), true);
    });
    // The book opens on its title page, so there is nothing to turn back to and just the right
    // button is shown.
    SetTitleEnabled(true, true);
    SetLeftButtonEnabled(false);
    SetRightButtonEnabled(true);
    // Comes last because on a wide screen it resizes the strip measured above and destroys the
    // full-screen buttons.
    ForceFullscreenIfWidescreen();
}

// A missing or destroyed button yields a spare event that no button raises. Callers can therefore
// subscribe without a test, for instance to the full-screen buttons after a wide screen has
// removed them.
Engine::Event<>& Storybook2UI::ClickOf(Engine::Weak<Engine::UI::Button> button) {
    auto* control = button.Get();
    return control && !control->IsDestroyed() ? control->OnClick : _goneControl;
}

Engine::Event<>& Storybook2UI::QuitButtonOnClick() { return ClickOf(_layout->QuitButton); }
Engine::Event<>& Storybook2UI::TitleAudioOnClick() { return ClickOf(_layout->TitleAudioButton); }
Engine::Event<>& Storybook2UI::RightButtonOnClick() { return ClickOf(_layout->RightButton); }
Engine::Event<>& Storybook2UI::LeftButtonOnClick() { return ClickOf(_layout->LeftButton); }
Engine::Event<>& Storybook2UI::PageOverviewOnClick() { return ClickOf(_layout->PageOverviewButton); }
Engine::Event<>& Storybook2UI::EnterFullscreenOnClick() { return ClickOf(_layout->EnterFullscreenButton); }
Engine::Event<>& Storybook2UI::ExitFullscreenOnClick() { return ClickOf(_layout->ExitFullscreenButton); }
Engine::Event<>& Storybook2UI::AutoPlayOnClick() { return ClickOf(_layout->AutoPlayButton); }

Engine::Event<int>& Storybook2UI::LeftPageTextClickHandlerOnClick() {
    // A page without a click handler gets a spare event in the same way as ClickOf.
    auto* handler = _layout->LeftPageClickHandler.Get();
    return handler ? handler->OnLinkClicked : _goneText;
}

Engine::Event<int>& Storybook2UI::RightPageTextClickHandlerOnClick() {
    auto* handler = _layout->RightPageClickHandler.Get();
    return handler ? handler->OnLinkClicked : _goneText;
}

// Gives the object that carries the button, or null once the button is missing or destroyed;
// ShowObject accepts that null.
Engine::SceneObject* Storybook2UI::AutoPlayButton() const {
    auto* button = _layout->AutoPlayButton.Get();
    return button && !button->IsDestroyed() ? &button->Owner() : nullptr;
}

Engine::UI::UIText* Storybook2UI::LeftPageText() const { return _layout->LeftPageText.Get(); }
Engine::UI::UIText* Storybook2UI::RightPageText() const { return _layout->RightPageText.Get(); }
Engine::UI::Image* Storybook2UI::TitlePageImage() const { return _layout->TitlePage.Get(); }
Engine::UI::RectTransform* Storybook2UI::FitterRectTransform() const {
    return _layout->FitterRectTransform.Get();
}

void Storybook2UI::SetTitlePage(const Engine::Ref<Engine::Sprite>& picture) {
    if (auto* image = _layout->TitlePage.Get()) {
        image->SetSprite(picture);
        // A book whose cover did not arrive shows its title alone, not a blank box.
        image->SetEnabled(picture != nullptr);
    }
}

void Storybook2UI::SetTitleText(const std::string& title) {
    if (auto* text = _layout->TitleText.Get())
        text->SetText(title);
}

void Storybook2UI::SetLeftButtonEnabled(bool enabled) { SetShown(_layout->LeftButton, enabled); }
void Storybook2UI::SetRightButtonEnabled(bool enabled) { SetShown(_layout->RightButton, enabled); }
void Storybook2UI::SetTitleAudioButtonEnabled(bool enabled) { SetShown(_layout->TitleAudioButton, enabled); }

// Both numbers are written as given, so 3 and 12 read "3 / 12". A caller that counts spreads from
// zero has to add the one itself.
void Storybook2UI::SetPageOverviewText(int32_t current, int32_t total) {
    if (auto* text = _layout->PageOverviewText.Get())
        text->SetText(std::to_string(current) + " / " + std::to_string(total));
}

void Storybook2UI::SetSpreadSprite(const Engine::Ref<Engine::Sprite>& sprite) {
    SetImageSprite(_layout->SpreadImage, sprite);
    // The image is enabled whatever the sprite is, unlike the title page, which hides without a
    // picture. The two page images are left alone; TurnOffNonSpreadElements hides those.
    EnableImage(_layout->SpreadImage, true);
}

void Storybook2UI::SetSpreadImageEnabled(bool enabled) { EnableImage(_layout->SpreadImage, enabled); }
// Changes the picture alone. Whether the page image is visible is decided separately by
// SetLeftImageEnabled, and the right page works the same way.
void Storybook2UI::SetLeftPageSprite(const Engine::Ref<Engine::Sprite>& sprite) {
    SetImageSprite(_layout->LeftPageImage, sprite);
}
void Storybook2UI::SetRightPageSprite(const Engine::Ref<Engine::Sprite>& sprite) {
    SetImageSprite(_layout->RightPageImage, sprite);
}
void Storybook2UI::SetLeftImageEnabled(bool enabled) { EnableImage(_layout->LeftPageImage, enabled); }
void Storybook2UI::SetRightImageEnabled(bool enabled) { EnableImage(_layout->RightPageImage, enabled); }

void Storybook2UI::TurnOffNonSpreadElements() {
    SetLeftImageEnabled(false);
    SetRightImageEnabled(false);
}

void Storybook2UI::ShowUnavailable() {
    if (auto* book = _layout->RenderTextureCanvasRectTransform.Get())
        book->Owner().SetActive(false);
    // The quit button is not in this list, so the reader can still leave. Buttons destroyed
    // earlier are passed over by SetShown.
    for (auto button :
         {_layout->TitleAudioButton, _layout->PageOverviewButton, _layout->EnterFullscreenButton,
          _layout->ExitFullscreenButton, _layout->AutoPlayButton})
        SetShown(button, false);
    ShowObject(_layout->BackgroundGO.Get(), false);
    ShowObject(_layout->UnavailableNoticeSceneNode.Get(), true);
}

bool Storybook2UI::UnavailableShown() const {
    // The layout is tested so that the question can be asked before instantiation, when the answer
    // is no.
    auto* notice = _layout ? _layout->UnavailableNoticeSceneNode.Get() : nullptr;
    return notice && notice->ActiveInHierarchy();
}

// With value true the title page shows and the spread, strip, background and page texts go off,
// whatever useSpread says. With value false the background and texts come on, and the spread
// image, strip and text backgrounds follow useSpread.
void Storybook2UI::SetTitleEnabled(bool value, bool useSpread) {
    const bool spread = useSpread && !value;
    ShowObject(_layout->TitlePageSceneNode.Get(), value);
    // This switches the object that carries the image, while SetSpreadImageEnabled switches the
    // image component. Both have to be on for the spread to be seen.
    if (auto* image = _layout->SpreadImage.Get())
        image->Owner().SetActive(spread);
    ShowObject(_layout->BottomSceneNode.Get(), spread);
    ShowObject(_layout->BackgroundGO.Get(), !value);
    EnableImage(_layout->LeftBottomTextBackground, spread);
    EnableImage(_layout->RightBottomTextBackground, spread);
    for (auto* text : {LeftPageText(), RightPageText()})
        if (text)
            text->Owner().SetActive(!value);
}

bool Storybook2UI::TitleEnabled() const {
    auto* node = _layout->TitlePageSceneNode.Get();
    return node && node->ActiveSelf();
}

// One flag decides both the strip's background and the text's parent, so the words do not stand in
// the strip without their backing. PlaceText also switches the text on, so a call made while the
// title page is up would bring the page text back.
void Storybook2UI::SetLeftBottomTextBackgroundEnabled(bool enabled) {
    EnableImage(_layout->LeftBottomTextBackground, enabled);
    PlaceText(_layout->LeftTextRect.Get(), _layout->LeftBottomContainerRect.Get(),
              _layout->LeftPageRect.Get(), enabled);
}

void Storybook2UI::SetRightBottomTextBackgroundEnabled(bool enabled) {
    EnableImage(_layout->RightBottomTextBackground, enabled);
    PlaceText(_layout->RightTextRect.Get(), _layout->RightBottomContainerRect.Get(),
              _layout->RightPageRect.Get(), enabled);
}

void Storybook2UI::SetupText(const Orvane::Curriculum::Storybook::BookData& book) {
    // Layout settings are applied in a first pass and the style in a second, because the style is
    // looked up once and then shared by both page texts.
    const auto margins = book.Margins.AsVector4();
    for (auto* text : {_layout->LeftPageText.Get(), _layout->RightPageText.Get()}) {
        if (!text)
            continue;
        text->SetAlignment(Across(book.TextAlignment.Horizontal), Down(book.TextAlignment.Vertical));
        text->SetParagraphSpacing(book.ParagraphSpacing);
        text->SetMargins({margins[0], margins[1], margins[2], margins[3]});
    }
    // The book's style at the book's own size; without one the texts keep their look at that size.
    std::shared_ptr<TeacherPlatform::TeacherPlatformStyle> style;
    // A book that names no font leaves the style null, which leads to the size-only branch below.
    if (!book.FontIdentifier.empty()) {
        // An identifier the style table does not know ends in the handler: a warning is reported,
        // the style stays null, and the book can still be read in the texts' present look.
        try {
            style = std::make_shared<TeacherPlatform::TeacherPlatformStyle>(
                TeacherPlatform::TeacherPlatformStyles::GetStyle(book.FontIdentifier), book.TargetFontSize);
        } catch (const std::exception& error) {
            Engine::Diagnostics::Report(Engine::Severity::Warning, "Storybook",
                                        "the book's text style is not known: " + std::string(error.what()));
        }
    }
    for (auto* text : {_layout->LeftPageText.Get(), _layout->RightPageText.Get()}) {
        if (!text)
            continue;
        if (style) {
            text->SetCustomTeacherPlatformStyle(style);
        } else {
            // The override and the current font size are set together, so the size a later
            // restyling aims for agrees with the one on screen.
            text->OverrideStyleTargetFontSize = book.TargetFontSize;
            text->SetFontSize(static_cast<float>(book.TargetFontSize));
        }
    }
}

// Switches the whole object of the button. The destroyed test lets callers list buttons that the
// Disable methods may already have removed.
void Storybook2UI::SetShown(Engine::Weak<Engine::UI::Button> button, bool shown) {
    if (auto* control = button.Get(); control && !control->IsDestroyed())
        control->Owner().SetActive(shown);
}

// Leaves the button visible and just decides whether it takes clicks.
void Storybook2UI::SetInteractable(Engine::Weak<Engine::UI::Button> button, bool interactable) {
    if (auto* control = button.Get(); control && !control->IsDestroyed())
        control->SetInteractable(interactable);
}

// The icon names what a tap will do: pause while the book is playing, play while it is not.
void Storybook2UI::SetPlayPauseIcon(bool playing) {
    ShowObject(_layout->PlayIcon.Get(), !playing);
    ShowObject(_layout->PauseIcon.Get(), playing);
}

// 16:9 is 177.78 hundredths and rounds to 178. A ratio of 1.776 also rounds to 178 and counts as
// wide, while 1.77 gives 177 and 16:10 gives 160, and neither does.
bool Storybook2UI::IsWideScreen(float aspectRatio) {
    // Rounded as the screen's ratio is shown, to the nearest hundredth with halves to even.
    return std::nearbyint(aspectRatio * 100.0f) >= std::nearbyint(16.0f / 9.0f * 100.0f);
}

void Storybook2UI::ForceFullscreenIfWidescreen() {
    if (IsWideScreen(Tech::Vexel::GameCanvas::AspectRatio())) {
        // No buttons are swapped and nothing is animated: the book starts out big and the quit,
        // overview and autoplay buttons stay. The two full-screen buttons are then destroyed, as
        // there is no windowed size to go back to.
        SetFullscreen(true, false, false);
        DisableFullscreenFeature();
    }
    // On the classroom's shared screen the autoplay button is seen from across the room.
    if (auto* autoplay = AutoPlayButton(); autoplay && ActivityHost::IsClassroomMode())
        autoplay->GetTransform().SetLocalScale(glm::vec3(1));
}

void Storybook2UI::EnableFullscreenButton() {
    // On a wide screen the button has been destroyed by ForceFullscreenIfWidescreen, so there is
    // nothing to enable.
    if (!Settings::EnableFullscreen || IsWideScreen(Tech::Vexel::GameCanvas::AspectRatio()))
        return;
    if (auto* button = _layout->EnterFullscreenButton.Get(); button && !button->IsDestroyed()) {
        if (auto* image = button->Owner().GetComponent<Engine::UI::Image>())
            image->SetColor(
                TeacherPlatform::TeacherPlatformColours::GetColor(TeacherPlatform::FontColour::White));
        button->SetInteractable(true);
    }
}

// A y of 1 is the rectangle's top edge and 0.5 its middle; x stays in the centre.
void Storybook2UI::SetFitterPivotY(float y) {
    if (auto* fitter = FitterRectTransform())
        fitter->SetPivot({0.5f, y});
}

// Blocks the turn buttons, scales the canvas, adjusts pivot and strip, swaps the buttons and
// leaves the rest to FitPageCurl. doButtons counts just on the way in; on the way out the buttons
// are always swapped back. With doTweening false the new scale is in place when the call returns.
void Storybook2UI::SetFullscreen(bool isFullscreen, bool doButtons, bool doTweening) {
    SetInteractable(_layout->LeftButton, false);
    SetInteractable(_layout->RightButton, false);
    auto* canvas = _layout->RenderTextureCanvasRectTransform.Get();
    auto* bottom = _layout->BottomContainerRectTransform.Get();
    const bool inDashboard = ParentDashboardModel::IsInDashboard();
    const glm::vec3 windowed(Settings::DefaultScale, Settings::DefaultScale, 1);
    Engine::TweenOptions ease;
    ease.Time = Settings::FullscreenTransitionTime;
    ease.Ease = Engine::EaseType::OutSine;
    // Starts from the pivot's present height, so there is no jump. Each step goes through
    // SetFitterPivotY, which looks the fitter up again and copes if it has gone.
    auto tweenPivot = [this, ease](float to) {
        auto* fitter = FitterRectTransform();
        if (!fitter)
            return;
        Engine::Tweener::ValueTo(&SceneNode(), fitter->Pivot().y, to, ease,
                                 [this](float y) { SetFitterPivotY(y); });
    };
    // A scale animation still running from an earlier switch would go on writing the canvas scale
    // against the new one.
    if (canvas)
        Engine::Tweener::Stop(canvas->Owner());
    if (isFullscreen) {
        // Where the bottom strip's top stands with the book big, in the canvas's units.
        float bottomHeight = 0;
        if (canvas) {
            // The canvas takes its full-screen scale and pivot just long enough to measure the
            // strip, and goes back to the windowed ones below, within the same call. An animation
            // therefore starts from the windowed size.
            canvas->GetTransform().SetLocalScale(Settings::FullscreenLocalScale);
            SetFitterPivotY(1);
            if (bottom) {
                // The canvas camera sees the strip; its height in pixels is taken to canvas units.
                const float screenHeight = Tech::Vexel::GameCanvas::ScreenHeight();
                // The position is a fraction of the view. At 0.2 on a screen 1080 high it is 216
                // pixels, and with a reference height of 768 that makes 216 * 768 / 1080 = 153.6
                // canvas units. The height test keeps the division from meeting zero.
                if (auto* camera = Tech::Vexel::GameCanvas::CanvasCamera(); camera && screenHeight > 0) {
                    const float screenY =
                        camera->WorldToViewportPoint(bottom->GetTransform().Position()).y * screenHeight;
                    bottomHeight = screenY * Tech::Vexel::GameCanvas::ReferenceResolution.y / screenHeight;
                }
                // Taken before the strip is resized below, so that leaving full screen can put
                // this size back.
                _originalBottomSizeDelta = bottom->SizeDelta();
            }
            canvas->GetTransform().SetLocalScale(windowed);
            SetFitterPivotY(0.5f);
            if (doTweening) {
                Engine::Tweener::ScaleTo(canvas->Owner(), glm::vec3(1), ease);
                if (inDashboard)
                    tweenPivot(1);
            } else {
                canvas->GetTransform().SetLocalScale(Settings::FullscreenLocalScale);
                if (inDashboard)
                    SetFitterPivotY(1);
            }
        }
        // Outside the dashboard the strip keeps its size; in it, the width stays and the height
        // becomes the one measured above.
        if (inDashboard && bottom)
            bottom->SetSizeDelta({bottom->SizeDelta().x, bottomHeight});
        if (doButtons) {
            for (const auto& button : {_layout->QuitButton, _layout->PageOverviewButton,
                                       _layout->EnterFullscreenButton, _layout->AutoPlayButton})
                SetShown(button, false);
            SetShown(_layout->ExitFullscreenButton, true);
        }
    } else {
        if (canvas) {
            if (doTweening) {
                Engine::Tweener::ScaleTo(canvas->Owner(), windowed, ease);
                tweenPivot(0.5f);
            } else {
                canvas->GetTransform().SetLocalScale(windowed);
                SetFitterPivotY(0.5f);
            }
        }
        // Autoplay, quit and overview come back together with the enter button. On a screen where
        // some were destroyed, SetShown skips those.
        for (const auto& button : {_layout->QuitButton, _layout->PageOverviewButton,
                                   _layout->EnterFullscreenButton, _layout->AutoPlayButton})
            SetShown(button, true);
        SetShown(_layout->ExitFullscreenButton, false);
        if (bottom)
            bottom->SetSizeDelta(_originalBottomSizeDelta);
    }
    // Set before the coroutine starts, because FitPageCurl is given no override here and reads
    // this field to choose the curl's scale.
    _isFullscreen = isFullscreen;
    NewCoroutine(&Storybook2UI::FitPageCurl, this, doTweening, std::optional<bool>());
}

void Storybook2UI::SetFullscreenButtonInteractability(bool interactable) {
    SetInteractable(_layout->EnterFullscreenButton, interactable);
    SetInteractable(_layout->ExitFullscreenButton, interactable);
}

// The button is destroyed for good: PageOverviewOnClick gives the spare event from then on, and
// later calls to show the button do nothing.
void Storybook2UI::DisableOverviewFeature() { DestroyControl(_layout->PageOverviewButton); }

void Storybook2UI::DisableFullscreenFeature() {
    DestroyControl(_layout->EnterFullscreenButton);
    DestroyControl(_layout->ExitFullscreenButton);
}

void Storybook2UI::DrawPageCurlOverPages() {
    auto* fitter = FitterRectTransform();
    auto* image = _layout ? _layout->PageCurlRawImage.Get() : nullptr;
    // The curl may be missing or not yet initialized; nothing is drawn then.
    if (!fitter || !image || !_pageCurl || !_pageCurl->IsInitialized())
        return;
    // Fitted first, so that the drawing uses the page's present size and place.
    _pageCurl->ScaleAndFitPage(*fitter);
    _pageCurl->DrawStraightOver(*image);
}

void Storybook2UI::SetPageCurlCovered(bool covered) {
    if (_pageCurl)
        _pageCurl->SetStraightCovered(covered);
}

Tech::Flow::Routine Storybook2UI::FitPageCurl(bool waitForTransition,
                                              std::optional<bool> fullScreenOverride) {
    // After an animated switch the fit has to wait for the transition to end, or it would measure
    // the book at a size in between.
    if (waitForTransition)
        co_yield Settings::FullscreenTransitionTime;
    // Undoes the block set by SetFullscreen. It stands before the early return, so a book without
    // a page curl gets its turn buttons back too.
    SetInteractable(_layout->LeftButton, true);
    SetInteractable(_layout->RightButton, true);
    auto* fitter = FitterRectTransform();
    if (!fitter || !_pageCurl || !_pageCurl->IsInitialized())
        co_return;
    _pageCurl->ScaleAndFitPage(*fitter);
    // An override wins over the book's own state; without one the field set by SetFullscreen
    // decides.
    const bool full = fullScreenOverride.value_or(_isFullscreen);
    // The windowed scale makes up for the smaller book. If the full-screen scale were 1 and the
    // default 0.8, it would be 1 + 0.2 / 0.8 = 1.25, and 1.25 * 0.8 is 1 again.
    _pageCurl->SetScaleModifier(full ? Settings::FullscreenScale : _pageCurlDefaultScale);
    // The picture over the pages shows where the pages lie in it, however big the book is.
    if (auto* image = _layout->PageCurlRawImage.Get())
        image->SetUvRect(_pageCurl->PageArea());
}

Engine::UI::RectTransform* Storybook2UI::Corner(PageTurnDirection direction) const {
    return direction == PageTurnDirection::Right ? _layout->FakeCurlRightRectTransform.Get()
                                                 : _layout->FakeCurlLeftRectTransform.Get();
}

Tech::Flow::Routine Storybook2UI::ScaleCorner(PageTurnDirection direction, float scale) {
    auto* corner = Corner(direction);
    if (!corner)
        co_return;
    Engine::TweenOptions fold;
    fold.Time = Settings::FakeCurlTime;
    fold.Ease = Engine::EaseType::Linear;
    auto tween = Engine::Tweener::ScaleTo(corner->Owner(), glm::vec3(scale), fold);
    // Yields until the animation reports its end, so a routine waiting on this one goes on after
    // the corner has reached its scale. Without an animation it finishes at once.
    while (tween && !tween->IsDone())
        co_yield nullptr;
}

// Shrinks the corner to nothing, while FakeCurlRefold brings it to full size. Both wait for
// ScaleCorner to finish.
Tech::Flow::Routine Storybook2UI::FakeCurlUnfold(PageTurnDirection direction) {
    co_yield ScaleCorner(direction, 0);
}

Tech::Flow::Routine Storybook2UI::FakeCurlRefold(PageTurnDirection direction) {
    co_yield ScaleCorner(direction, 1);
}

void Storybook2UI::ResetFakeCurlScale() {
    for (auto* corner : {Corner(PageTurnDirection::Left), Corner(PageTurnDirection::Right)})
        if (corner) {
            // Stopped before the scale is set; a fold still running would overwrite the zero on
            // its next step.
            Engine::Tweener::Stop(corner->Owner());
            corner->GetTransform().SetLocalScale(glm::vec3(0));
        }
}

void Storybook2UI::SetBookUnderTurnShown(bool shown) {
    // Any earlier culling ends first, so repeated calls do not stack up. With shown true that is
    // the whole job. With shown false a new one is built from the fitter and the curl picture and
    // lasts until the next call.
    _underTurn.culling.reset();
    auto* fitter = FitterRectTransform();
    auto* picture = _layout ? _layout->PageCurlRawImage.Get() : nullptr;
    if (shown || !fitter || !picture)
        return;
    _underTurn.culling.emplace(fitter->Owner(), picture->Owner());
}

float Storybook2UI::FakeCurlScale(PageTurnDirection direction) const {
    auto* corner = Corner(direction);
    // The corner is scaled evenly, so x speaks for the other axes. A missing corner reads as 0,
    // the same as a folded-away one.
    return corner ? corner->GetTransform().LocalScale().x : 0;
}

std::optional<Tech::Vexel::Assets::AssetKey> Storybook2SpeechBubble::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::Storybook2::Physicals::Storybook2SpeechBubble);
}

void Storybook2SpeechBubble::PostInstantiate() {
    _layout.emplace(SceneNode());
    if (auto* button = _layout->SpeechBubbleButton.Get())
        button->OnClick.Add(this, [this] {
            // The callback is looked up at the click, so it can be set or changed after the bubble
            // is instantiated, and a click without one does nothing.
            if (BubbleClicked)
                BubbleClicked();
        });
}

std::string Storybook2SpeechBubble::Text() const {
    auto* text = _layout->Text.Get();
    return text ? text->GetText() : std::string();
}

void Storybook2SpeechBubble::SetText(const std::string& text) {
    if (auto* widget = _layout->Text.Get())
        widget->SetText(text);
}

Engine::UI::RectTransform* Storybook2SpeechBubble::Rect() const {
    return _layout->SpeechBubbleRectTransform.Get();
}

void Storybook2SpeechBubble::SetDirection(SpeechBubbleDirection direction) {
    auto* image = _layout->Image.Get();
    if (!image)
        return;
    // The body is drawn pointing to the upper left and mirrored for the other corners. A flat
    // picture keeps a depth scale of one, so that its rectangle can still be hit and measured.
    switch (direction) {
    // Minus one on x mirrors left to right and on y top to bottom, so the lower right corner needs
    // both.
    case SpeechBubbleDirection::UpperLeft: image->GetTransform().SetLocalScale({1, 1, 1}); break;
    case SpeechBubbleDirection::UpperRight: image->GetTransform().SetLocalScale({-1, 1, 1}); break;
    case SpeechBubbleDirection::LowerLeft: image->GetTransform().SetLocalScale({1, -1, 1}); break;
    case SpeechBubbleDirection::LowerRight: image->GetTransform().SetLocalScale({-1, -1, 1}); break;
    }
    // The words stand on the body's anchor, whichever way the body points, and as big as it.
    auto* anchor = _layout->TextAnchor.Get();
    auto* text = _layout->TextRect.Get();
    if (!anchor || !text)
        return;
    // Read after the mirroring, which moves the anchor along with the body. Corners 0 and 2 lie
    // diagonally, so half their sum is the centre: (0, 0) and (4, 2) give (2, 1), and swapping the
    // sides gives the same point.
    const auto corners = anchor->GetWorldCorners();
    text->GetTransform().SetPosition((corners[0] + corners[2]) * 0.5f);
    text->SetSizeDelta({anchor->GetRect().width, anchor->GetRect().height});
}

// Sizes the body and sets its scale to one, which wipes out the mirroring done by SetDirection,
// and it leaves the words at their old size. SetDirection therefore has to be called after it, not
// before.
void Storybook2SpeechBubble::SetRectTransformWidthHeight(float width, float height) {
    auto* body = _layout->Image.Get();
    auto* rect = body ? body->Owner().GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!rect)
        return;
    SizeIgnoringAnchors(*rect, width, height);
}

std::optional<Tech::Vexel::Assets::AssetKey> Storybook2InvisibleButton::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::Storybook2::Physicals::Storybook2InvisibleButton);
}

void Storybook2InvisibleButton::PostInstantiate() {
    _layout.emplace(SceneNode());
    if (auto* button = _layout->Button.Get())
        button->OnClick.Add(this, [this] {
            // Tested at the click, as in the speech bubble, so the action may be set later or left
            // empty.
            if (OnClickAction)
                OnClickAction();
        });
}

Engine::UI::RectTransform* Storybook2InvisibleButton::Rect() const { return _layout->RectTransform.Get(); }

void Storybook2InvisibleButton::SetRectTransformWidthHeight(float width, float height) {
    auto* rect = Rect();
    if (!rect)
        return;
    // The button has no mirrored body or text to realign, so this can be called at any time once
    // the layout is bound.
    SizeIgnoringAnchors(*rect, width, height);
}

void Storybook2InvisibleButton::SetSparkleShown(bool shown) {
    if (auto* sparkle = _layout->Sparkle.Get())
        sparkle->SetActive(shown);
}

bool Storybook2InvisibleButton::SparkleShown() const {
    auto* sparkle = _layout->Sparkle.Get();
    // Tells whether the sparkle itself is switched on, which can be so even while a parent is
    // hidden.
    return sparkle && sparkle->ActiveSelf();
}

} // namespace Client::Activities::Storybook2
