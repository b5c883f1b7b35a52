/*
 * Shows the earned stickers six to a page and turns between pages with a curl effect. PostLoad
 * copies the earned words from the tracker, builds the book and the tray, then draws the first
 * page. After that each arrow goes through TurnPage, which starts the Turn coroutine, and Turn
 * calls ShowPage to rebuild the page from _page and _earned. The curl has to be created, loaded
 * and initialised in that order before Turn can use it; otherwise the page changes without
 * animation.
 */
#include "screens/parents/StickerBookScreen.h"

#include "activities/common/PageCurl.h"
#include "assets/Screens.h"
#include "layouts/StickerBookSetupAndPopups.h"

#include "rewards/PlayerStickerTracker.h"
#include "rewards/StickerPicture.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/ManagedRenderTexture.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Screens::Parents {

using Activities::Common::PageCurl;
using Activities::Common::PageTurnDirection;
using Tech::Vexel::ScreenManager;

namespace {

/// Where the stickers of a page stand: two rows of three on the open page.
glm::vec2 PlaceOnPage(int slot) {
    // Slots run left to right, then down, with the middle column at x = 0. Slot 4 has column 1 and
    // row 1, so it lands at (0, -120).
    return {-300.0f + 300.0f * float(slot % 3), 110.0f - 230.0f * float(slot / 3)};
}

} // namespace

StickerBookScreen::Book::Book(Tech::Vexel::Scope& scope) : CanvasLayoutWrapper(scope) {}
StickerBookScreen::Book::Book(const Book& other) : CanvasLayoutWrapper(other) {}
StickerBookScreen::Book::~Book() = default;
std::optional<Tech::Vexel::Assets::AssetKey> StickerBookScreen::Book::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::StickerBook::StickerBook);
}

StickerBookScreen::Sticker::Sticker(Tech::Vexel::Scope& scope) : CanvasLayoutWrapper(scope) {}
StickerBookScreen::Sticker::Sticker(const Sticker& other) : CanvasLayoutWrapper(other) {}
StickerBookScreen::Sticker::~Sticker() = default;
std::optional<Tech::Vexel::Assets::AssetKey> StickerBookScreen::Sticker::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::StickerBook::Sticker);
}

// The texture is loaded before either image is touched, so a failed load leaves both the picture
// and its shadow as the layout had them. The failure is only logged, and the rest of the page is
// still built.
void StickerBookScreen::Sticker::Show(const std::string& word) {
    try {
        auto texture = Engine::RenderAssets::LoadTexture(Rewards::StickerPictureAddress(word));
        _layout->Image->SetTexture(texture);
        _layout->Shadow->SetTexture(texture);
    } catch (const std::exception& e) {
        Tech::General::Log::Warning(std::string("A sticker has no picture: ") + e.what());
    }
}

StickerBookScreen::StickerBookScreen() = default;
StickerBookScreen::~StickerBookScreen() = default;

// Rounds up, so a part-filled page counts: 13 stickers give (13 + 5) / 6 = 3 pages. With none
// earned the division gives 0, and the floor of 1 keeps a page of padlocks to show.
int StickerBookScreen::PageCount() const {
    return std::max(1, (static_cast<int>(_earned.size()) + StickersPerPage - 1) / StickersPerPage);
}

void StickerBookScreen::CreatePhysicals() {
    _book = Engine::New<Book>(*this);
    _stickerMaster = Engine::New<Sticker>(*this);
    _pageCurl = Engine::New<PageCurl>(*this, CurlBottomOffset, CurlYScaleOffset);
}

// The curl loads after the screen's own content, and it must already exist, which is why
// CreatePhysicals makes it.
Tech::Flow::Routine StickerBookScreen::LoadAllContent() {
    co_yield Screen::LoadAllContent();
    co_yield _pageCurl->Load();
}

void StickerBookScreen::PostLoad() {
    // _earned is filled only here, so it is a snapshot taken when the screen opens. Without a
    // tracker it stays empty.
    if (auto* tracker = Rewards::PlayerStickerTracker::Instance())
        _earned = tracker->Earned();
    _book->Instantiate();
    _book->SetCanvasAsParent();
    _pageCurl->Initialize();
    const auto& l = _book->GetLayout();
    // A press that arrives when the screen is no longer on the stack does nothing.
    l.CloseButton->OnClick.Add(this, [this] {
        if (ScreenManager::Owns(*this))
            ScreenManager::Remove(*this);
    });
    l.NextPageButton->OnClick.Add(this, [this] { TurnPage(1); });
    l.PreviousPageButton->OnClick.Add(this, [this] { TurnPage(-1); });
    // The tray's arrows turn the book's pages through the same TurnPage, so they too are ignored
    // during a turn.
    l.TrayLeftButton->OnClick.Add(this, [this] { TurnPage(-1); });
    l.TrayRightButton->OnClick.Add(this, [this] { TurnPage(1); });
    // Every earned sticker also waits small in the tray.
    for (const auto& word : _earned) {
        // Tray stickers are separate clones kept in _shown. ShowPage deletes only those in
        // _onPage, so the tray survives every page turn.
        auto sticker = _stickerMaster->CloneInstantiate<Sticker>();
        sticker->SetParentAndReset(*l.TrayContentSceneNode.Get());
        sticker->SetLocalScale(glm::vec3(0.45f));
        sticker->Show(word);
        _shown.push_back(sticker);
    }
    // On a narrow screen the whole book, its arrows at the sides included, is made to fit.
    const float fit = std::min(1.0f, Tech::Vexel::GameCanvas::CanvasWidth() / BookWidth);
    // The scale never goes above 1: a canvas 920 wide gives 920 / 1150 = 0.8, a wider one than the
    // book gives 1. It is set before the opening tween, so the tween starts from a node already
    // fitted.
    _book->SceneNode().GetTransform().SetLocalScale(glm::vec3(fit));
    Engine::TweenOptions open;
    open.Time = 0.35f;
    open.Ease = Engine::EaseType::OutBack;
    Engine::Tweener::ScaleFrom(_book->SceneNode(), glm::vec3(0.85f), open);
    ShowPage();
}

// _turning keeps pointing at the last turn after it has ended, so a deleted coroutine counts as no
// turn.
bool StickerBookScreen::IsTurning() const { return _turning && !_turning->IsDeleted(); }

void StickerBookScreen::TurnPage(int by) {
    // On the last of 3 pages, _page is 2 and a step of 1 clamps back to 2, so no turn starts.
    // Overlapping turns are refused because they would share _page, the curl image and the stored
    // captures.
    int next = std::clamp(_page + by, 0, PageCount() - 1);
    if (next == _page || IsTurning())
        return;
    _turning = NewCoroutine(&StickerBookScreen::Turn, this, next);
}

// Captures the old page, rebuilds it as the new one, captures that, then plays the curl between
// the two pictures. The curl image gets its render texture on the first turn; later turns find it
// there and only refit it.
Tech::Flow::Routine StickerBookScreen::Turn(int to) {
    const auto& l = _book->GetLayout();
    // The page itself turns; its wooden frame stays.
    auto* page = l.MainPageParent.Get();
    auto* curlImage = l.PageCurlRawImage.Get();
    // The direction has to be worked out before _page is overwritten below.
    const auto direction = to > _page ? PageTurnDirection::Right : PageTurnDirection::Left;
    if (!page || !curlImage || !_pageCurl->IsInitialized()) {
        // Without the curl the page still turns, at once.
        _page = to;
        ShowPage();
        co_return;
    }
    // The curl is fitted to the page as it stands now, after the book's opening swell.
    if (!curlImage->GetTexture())
        PageCurl::ShowPicture(*curlImage, _pageCurl->CreateRenderTexture(*page)->RenderTexture());
    else
        _pageCurl->ScaleAndFitPage(*page);
    curlImage->SetUvRect(_pageCurl->PageArea());
    // The page before the turn and after it, each captured with the arrows and the close
    // button out of the picture, since they stand over the page's edge.
    SetButtonsShown(false);
    // This capture must come before ShowPage, which deletes the old page's stickers.
    _pageCurl->SetCurrentCapture(_pageCurl->CapturePageToRenderTexture(*page, "stickerbook_current"), false,
                                 false);
    _page = to;
    ShowPage();
    _pageCurl->SetNextCapture(_pageCurl->CapturePageToRenderTexture(*page, "stickerbook_next"), false, false);
    SetButtonsShown(true);
    // The curl image is active only while the curl plays. When it is hidden again, the real page
    // beneath already holds the new stickers.
    curlImage->Owner().SetActive(true);
    co_yield _pageCurl->PlayCurl(direction, true, true, true);
    curlImage->Owner().SetActive(false);
    _pageCurl->SetEnabled(false);
    _pageCurl->DeleteStoredCaptures();
}

// Switches the button objects on and off but leaves their interactable state alone, so what
// ShowPage sets between the two calls still holds.
void StickerBookScreen::SetButtonsShown(bool shown) {
    const auto& l = _book->GetLayout();
    for (auto* button : {l.NextPageButton.Get(), l.PreviousPageButton.Get(), l.CloseButton.Get()})
        if (button)
            button->Owner().SetActive(shown);
}

void StickerBookScreen::ShowPage() {
    const auto& l = _book->GetLayout();
    auto& stickers = *l.StickerParent.Get();
    auto& locked = *l.LockedStickerParent.Get();
    // Stickers already deleted elsewhere are skipped, and the list is emptied before the new page
    // fills it.
    for (auto& old : _onPage)
        if (!old->IsDeleted())
            old->Delete();
    _onPage.clear();
    int first = _page * StickersPerPage;
    // With 8 stickers on page 1, first is 6 and 2 remain, so slots 0 and 1 are filled. The clamp
    // keeps the count between 0 and a full page.
    int onPage = std::clamp(static_cast<int>(_earned.size()) - first, 0, StickersPerPage);
    for (int slot = 0; slot < onPage; ++slot) {
        auto sticker = _stickerMaster->CloneInstantiate<Sticker>();
        sticker->SetParentAndReset(stickers.Owner());
        if (auto* rect = sticker->SceneNode().GetComponent<Engine::UI::RectTransform>())
            rect->SetAnchoredPosition(PlaceOnPage(slot));
        sticker->Show(_earned[size_t(first + slot)]);
        _onPage.push_back(sticker);
    }
    // The padlocks stand in the places still to fill.
    int lockIndex = 0;
    // Padlocks are matched to slots by child order alone, so the children in the layout must stand
    // in the same order as PlaceOnPage counts. With 2 stickers, children 0 and 1 are hidden and
    // the rest shown.
    for (const auto& child : locked.Owner().Children()) {
        child->SetActive(lockIndex >= onPage);
        ++lockIndex;
    }
    l.PreviousPageButton->SetInteractable(_page > 0);
    l.NextPageButton->SetInteractable(_page + 1 < PageCount());
    l.PageCornerLeftImage->Owner().SetActive(_page > 0);
    l.PageCornerRightImage->Owner().SetActive(_page + 1 < PageCount());
}

} // namespace Client::Screens::Parents
