/*
 * Builds the learning journey for a grown-up: a path of dots ending at a castle, and a row of
 * pages, one for each stop. Loading creates a view and two masters, reads the saved journey, then
 * clones a dot and a page for each stop, so a stop, its dot and its page share one index. Dots and
 * arrows lead to ShowPage, which keeps the index in range and moves the pager. The first page is
 * shown from a coroutine, after the pager has started.
 */
#include "screens/parents/LearningJourneyScreen.h"

#include "screens/parents/ParentAuthenticationScreen.h"

#include "assets/Screens.h"
#include "layouts/MainMenuAndLearningJourney.h"
#include "localisation/Strings.h"

#include "app/widgets/CurveCreator.h"
#include "app/widgets/FormattedText.h"
#include "app/widgets/ScrollRectSnap.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "framework/assets/Asset.h"
#include "framework/general/Log.h"
#include "learning/Progression.h"
#include "world/animation/AnimationFMODEventTrigger.h"
#include "world/animation/AnimationSounds.h"
#include "world/stories/DialogueNode.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Screens::Parents {

using ClientProgression::LearningJourneyData;
using Tech::Vexel::ScreenManager;
using Tech::Vexel::Assets::AssetKey;

// The view, dot and page wrappers differ only in the layout they wrap and in the asset key that
// MouldKey returns.
LearningJourneyScreen::View::View(Tech::Vexel::Scope& scope) : CanvasLayoutWrapper(scope) {}
LearningJourneyScreen::View::View(const View& other) : CanvasLayoutWrapper(other) {}
LearningJourneyScreen::View::~View() = default;
std::optional<AssetKey> LearningJourneyScreen::View::MouldKey() const {
    return AssetKey(Client::Assets::Screens::LearningJourney::LearningJourneyUI);
}

LearningJourneyScreen::Dot::Dot(Tech::Vexel::Scope& scope) : CanvasLayoutWrapper(scope) {}
LearningJourneyScreen::Dot::Dot(const Dot& other) : CanvasLayoutWrapper(other) {}
LearningJourneyScreen::Dot::~Dot() = default;
std::optional<AssetKey> LearningJourneyScreen::Dot::MouldKey() const {
    return AssetKey(Client::Assets::Screens::LearningJourney::LearningJourneyProgressionDot);
}

LearningJourneyScreen::Page::Page(Tech::Vexel::Scope& scope) : CanvasLayoutWrapper(scope) {}
LearningJourneyScreen::Page::Page(const Page& other) : CanvasLayoutWrapper(other) {}
LearningJourneyScreen::Page::~Page() = default;
std::optional<AssetKey> LearningJourneyScreen::Page::MouldKey() const {
    return AssetKey(Client::Assets::Screens::LearningJourney::LearningJourneyActivityPage);
}

// The destructor is defined here because _castle is a unique_ptr to a type the header only
// forward-declares, and destroying it needs the complete type.
LearningJourneyScreen::LearningJourneyScreen() = default;
LearningJourneyScreen::~LearningJourneyScreen() = default;

// A null gate means that no question has to be asked, so the journey opens at once. Otherwise it
// opens from the gate's callback, and only on Confirmed; any other result opens nothing.
void LearningJourneyScreen::OpenBehindGate() {
    auto open = [] {
        // Tested at the moment of opening, which may come long after the call, so that a second
        // journey is not laid over the first.
        if (!ScreenManager::Owns<LearningJourneyScreen>())
            ScreenManager::Overlay(*Engine::New<LearningJourneyScreen>());
    };
    auto gate = ParentAuthenticationScreen::Overlay(
        [open](ParentAuthenticationScreen::Result result) {
            if (result == ParentAuthenticationScreen::Result::Confirmed)
                open();
        },
        ParentAuthenticationScreen::Mode::Dashboard);
    if (!gate)
        open();
}

// Only the view is put on screen; the dot and page made here serve as masters that PostLoad
// clones.
void LearningJourneyScreen::CreatePhysicals() {
    _view = Engine::New<View>(*this);
    _dotMaster = Engine::New<Dot>(*this);
    _pageMaster = Engine::New<Page>(*this);
}

namespace {

/// The word's picture as a texture, or none when the picture set has none for it.
Engine::Ref<Engine::Texture> PictureOf(const std::string& word) {
    // A word without a picture is normal and passes quietly, while a picture that fails to load is
    // logged. Both return null, so one bad picture does not stop the page from being built.
    auto key = UIs::FormattedText::TargetWordNames::FindPictureForTargetWord(word);
    if (!key)
        return nullptr;
    try {
        return Engine::RenderAssets::LoadTexture(
            Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(*key, true));
    } catch (const std::exception& error) {
        Tech::General::Log::Warning("No picture for the journey's word \"" + word + "\": " + error.what());
        return nullptr;
    }
}

} // namespace

// The view must be instantiated before its layout is read. The journey must be loaded before the
// dots and pages, and these must exist before the curve and the pager are set up, because both
// depend on their number.
void LearningJourneyScreen::PostLoad() {
    _view->Instantiate();
    _view->SetCanvasAsParent();
    const auto& l = _view->GetLayout();

    ClientProgression::LearningJourneyAdaptiveLearningContext context;
    // Without a running progression the journey is still loaded, with the context left at its
    // defaults.
    if (GameWorld::Core::Progression::IsInitialised())
        context.AdaptiveLearning = GameWorld::Core::Progression::Instance().AdaptiveLearning();
    _journey = LearningJourneyData::Load(context);

    std::string name = Client::Dialogue::DialogueNode::PlayerName();
    if (name.empty())
        name = Client::Strings::Dashboard::ParentDashboardReports::YourChild();
    l.LearningJourneyText->SetText(Engine::Format(Client::Strings::LearningJourney::Title(), name));
    l.QuitButton->OnClick.Add(this, [this] { Close(); });
    // The arrows may ask for a page outside the range; ShowPage clamps it.
    l.ArrowLeftButton->OnClick.Add(this, [this] { ShowPage(_page - 1); });
    l.ArrowRightButton->OnClick.Add(this, [this] { ShowPage(_page + 1); });

    // The dots stand between the information dot and the castle, in the journey's order.
    const size_t current = _journey.CurrentStop();
    auto& content = l.CurveContentParent->Owner();
    for (size_t i = 0; i < _journey.Stops.size(); ++i) {
        const auto& stop = _journey.Stops[i];
        auto dot = _dotMaster->CloneInstantiate<Dot>();
        dot->SetParentAndReset(content);
        // Index 0 stays with the information dot, so stop 0 stands at index 1.
        dot->SceneNode().SetSiblingIndex(static_cast<int>(i) + 1);
        dot->SetSceneNodeName("JourneyDot" + std::to_string(i + 1));
        const auto& d = dot->GetLayout();
        d.Complete->SetActive(stop.Completed);
        d.Incomplete->SetActive(!stop.Completed);
        // Only the current stop carries the icon; if the current index lies past the last stop, no
        // dot does.
        d.ActivityIconImage->Owner().SetActive(i == current);
        d.Animator->SetBool("Complete", stop.Completed);
        // Stored in a member so that the reference outlives this pass of the loop.
        if (auto sounds = Client::Physicals::SoundsOfClips(*this, dot->SceneNode()))
            _dotSounds.emplace_back(sounds);
        // The index is captured by value, because the handler runs long after the loop variable
        // has gone.
        if (auto* button = dot->SceneNode().GetComponent<Engine::UI::Button>())
            button->OnClick.Add(this, [this, i] { ShowPage(static_cast<int>(i)); });
        _dots.push_back(dot);

        auto page = _pageMaster->CloneInstantiate<Page>();
        page->SetParentAndReset(*l.ActivityParent);
        page->SetSceneNodeName("JourneyPage" + std::to_string(i + 1));
        FillPage(*page, stop, i);
        _pages.push_back(page);
    }
    // With nothing saved yet, one page invites the child to start.
    if (_pages.empty()) {
        // This placeholder also keeps _pages from being empty, which the first-page calculation
        // below relies on.
        auto page = _pageMaster->CloneInstantiate<Page>();
        page->SetParentAndReset(*l.ActivityParent);
        page->SetSceneNodeName("JourneyPage1");
        const auto& p = page->GetLayout();
        p.ContentParent->SetActive(false);
        p.ActivityImagePreview->SetActive(false);
        if (auto* empty = page->SceneNode().Find("EmptyJourney"))
            empty->SetActive(true);
        _pages.push_back(page);
    }

    _castle = std::make_unique<CastleLayout>(*l.CastleDotParent);
    // An empty journey must not count as finished, so the castle stays locked when there are no
    // stops.
    const bool finished = !_journey.Stops.empty() && _journey.Complete();
    _castle->UnlockedImage->Owner().SetActive(finished);
    if (auto* locked = l.CastleDotParent->Find("Locked"))
        locked->SetActive(!finished);

    // The walked part of the path glides up to the child's stop (the castle once all are done).
    auto& curve = *l.CurveCreator;
    // Rebuilt after the dots are added, so that the curve is worked out from the final set.
    curve.Rebuild();
    // Content holds the information dot first, then one dot a stop, then the castle; a bare
    // journey has walked nothing.
    curve.SetGradientPosition(0);
    // The added one skips the information dot: with five stops and the current one at index 2, the
    // target is 3, that stop's dot. A current index of 5 gives 6, the castle.
    curve.DoLine(_journey.Stops.empty() ? 0 : static_cast<int>(current) + 1, 0.0f, 1.2f, 1.0f);

    // The pager counts its pages as it starts, a frame from now; the child's page shows after.
    if (auto* snap = l.ScrollRectSnap.Get())
        snap->Screens = PageCount();
    // A current index past the end falls back to the last page: with five stops, min(5, 4) is 4.
    // The subtraction cannot wrap, since there is at least one page.
    _page = static_cast<int>(std::min(current, _pages.size() - 1));
    NewCoroutine(&LearningJourneyScreen::ShowFirstPage, this, _page);
}

// The yield puts off ShowPage until the pager has started, as scrolling it sooner would come
// before its page count.
Tech::Flow::Routine LearningJourneyScreen::ShowFirstPage(int page) {
    co_yield nullptr;
    ShowPage(page);
}

// Fills one cloned page from its stop. The index is compared with the current stop to decide
// whether the page looks locked.
void LearningJourneyScreen::FillPage(Page& page, const LearningJourneyData::Stop& stop, size_t index) {
    const auto& p = page.GetLayout();
    const size_t current = _journey.CurrentStop();
    std::string heading = Client::Strings::Units::Curriculum::Level() + " " + std::to_string(stop.Level);
    if (!stop.Topic.empty())
        heading += " \xC2\xB7 " + stop.Topic;
    p.WhatsNextText->SetText(heading);
    p.WellDoneTextSceneNode->SetActive(stop.Completed);
    // With the current stop at 2, pages 0 to 2 are open and page 3 onwards is locked, unless its
    // stop is already completed.
    p.LockedButtonSceneNode->SetActive(!stop.Completed && index > current);
    p.ThumbnailEffect->SetActive(!stop.Completed && index > current);

    std::string list;
    // At most eight words are listed, with a comma before each but the first.
    for (size_t i = 0; i < stop.Words.size() && i < 8; ++i)
        list += (i ? ", " : "") + stop.Words[i];
    p.LearningElementsListText->SetText(list);

    // The first picture found is the page's big one; the row under the heading shows four.
    Engine::Ref<Engine::Texture> first;
    size_t shown = 0;
    // Words without a picture take up no slot. If the first of three words has none, the other two
    // fill Picture1 and Picture2, and the loop below hides Picture3 and Picture4.
    for (const auto& word : stop.Words) {
        // Checked before the next load, so no picture is loaded that has no slot to go in.
        if (shown == 4)
            break;
        auto texture = PictureOf(word);
        if (!texture)
            continue;
        if (!first)
            first = texture;
        if (auto* slot = p.ContentParent->Find("InfoSection/Pictures/Picture" + std::to_string(shown + 1)))
            if (auto* raw = slot->GetComponent<Engine::UI::RawImage>())
                raw->SetTexture(texture);
        ++shown;
    }
    for (size_t i = shown; i < 4; ++i)
        if (auto* slot = p.ContentParent->Find("InfoSection/Pictures/Picture" + std::to_string(i + 1)))
            slot->SetActive(false);
    // With no picture at all, the big preview is hidden and does not show an empty frame.
    if (first)
        p.ActivityImage->SetTexture(first);
    else
        p.ActivityImagePreview->SetActive(false);
}

// Shared by the arrows, the dots and the first showing. The empty check must come first, because
// clamp is undefined when its upper bound, here -1, is below the lower.
void LearningJourneyScreen::ShowPage(int page) {
    if (_pages.empty())
        return;
    _page = std::clamp(page, 0, PageCount() - 1);
    const auto& l = _view->GetLayout();
    l.ArrowLeftSceneNode->SetActive(_page > 0);
    // With three pages, page 0 shows only the right arrow, page 1 both and page 2 only the left. A
    // single page shows neither.
    l.ArrowRightSceneNode->SetActive(_page + 1 < PageCount());
    if (auto* snap = l.ScrollRectSnap.Get())
        snap->ScrollToPage(_page);
}

// A screen on the manager's stack has to leave through the manager. One that is not there deletes
// itself, unless that has already happened.
void LearningJourneyScreen::Close() {
    if (ScreenManager::Owns(*this))
        ScreenManager::Remove(*this);
    else if (!IsDeleted())
        Delete();
}

} // namespace Client::Screens::Parents
