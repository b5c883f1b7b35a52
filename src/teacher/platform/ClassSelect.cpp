/*
 * Shows the teacher's classes as pages of cards in a sliding panel and delivers the choice through
 * a future. Create makes the panel, ties its ClassSelected event to the answer and shows it. Each
 * page change goes through Refresh, which sends the old cards out on one side while the new ones
 * come in from the other. A click on a card runs from ClassCard::Select to the panel's Choose, and
 * closing runs through Close; the shared _answered flag lets just one of the two answer.
 */
#include "teacher/platform/ClassSelect.h"

#include "teacher/platform/TeacherPlatform.h"

#include "assets/Screens.h"
#include "layouts/TeacherPlatformCommon.h"
#include "layouts/TeacherPlatformScene.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Teacher::Platform {

using Tech::Flow::Routine;

namespace {
// A weak handle, so that this static does not keep a closed panel alive.
Engine::Weak<ClassSelectSlidingPanel>& TheCurrent() {
    static Engine::Weak<ClassSelectSlidingPanel> current;
    return current;
}
// The cast is unchecked: it holds only for scene nodes whose transform is a RectTransform.
Engine::UI::RectTransform& RectOf(Tech::Vexel::Physical& physical) {
    return static_cast<Engine::UI::RectTransform&>(physical.SceneNode().GetTransform());
}
} // namespace

ClassCard::ClassCard(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Copies the base only. A clone starts with no layout, class or listeners and unselected, and gets
// its layout in PostInstantiate.
ClassCard::ClassCard(const ClassCard& other) : CloneableWrapper(other) {}
// Defined here because the header only declares the layout class, and unique_ptr needs the full
// type to delete it.
ClassCard::~ClassCard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ClassCard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Common_::Moulds_::ClassSelection::ClassCard);
}

void ClassCard::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->Button->OnClick.Add(this, [this] { Select(); });
}

// Needs the layout made by PostInstantiate, so it is called after the card is instantiated. A
// class without a name shows as "-".
void ClassCard::SetValues(const SchoolClass& classData) {
    _class = classData;
    _layout->ClassName->SetText(classData.Name.value_or("-"));
}

void ClassCard::Select() {
    // A card is chosen once.
    if (_selected || !_class)
        return;
    // Set before the event is raised, so a handler that leads back to Select cannot raise it a
    // second time.
    _selected = true;
    if (!OnSelected.Empty())
        OnSelected.Raise(*_class);
}

void ClassCard::SetHorizontalPosition(float position) { RectOf(*this).SetAnchoredPosition({position, 0}); }

void ClassCard::SetRectAnchor(glm::vec2 anchor, Engine::UI::RectTransform& rect) {
    rect.SetAnchors(anchor, anchor);
}
float ClassCard::HorizontalPosition() const {
    return static_cast<Engine::UI::RectTransform&>(SceneNode().GetTransform()).AnchoredPosition().x;
}

// ---------------------------------------------------------------------------------------------

ClassSelectSlidingPanel::ClassSelectSlidingPanel(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ClassSelectSlidingPanel::ClassSelectSlidingPanel(const ClassSelectSlidingPanel& other)
    : CloneableWrapper(other) {}
ClassSelectSlidingPanel::~ClassSelectSlidingPanel() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ClassSelectSlidingPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Common_::Moulds_::ClassSelection::ClassSelectionPanel);
}

ClassSelectSlidingPanel* ClassSelectSlidingPanel::Current() {
    auto* current = TheCurrent().Get();
    return current && !current->IsDeleted() && current->IsShowing() ? current : nullptr;
}

Engine::Ref<ClassSelectSlidingPanel::Answer>
ClassSelectSlidingPanel::Create(Tech::Vexel::Scope& scope, const std::vector<SchoolClass>& classes) {
    auto answer = Engine::New<Answer>("class selection");
    answer->DependsOn(&scope);
    auto* platform = TeacherPlatform::Instance();
    auto panel = !classes.empty() && platform && platform->SlidingPanels
                     ? platform->SlidingPanels->Create<ClassSelectSlidingPanel>(scope, PanelSide::Top, false)
                     : nullptr;
    // With no classes, no platform or no panel there is nothing to choose from, so the future is
    // answered before it is returned and the caller does not wait.
    if (!panel) {
        answer->Set(std::nullopt);
        return answer;
    }
    // An open panel is closed before TheCurrent is pointed at the new one, since Current finds it
    // through that handle. Closing it answers its own caller with no class.
    if (auto* open = Current())
        open->Close();
    panel->SetSceneNodeName("ClassSelectionPanel");
    // Set before Show, so that the classes are there when PreShow builds the first page.
    panel->_classes = classes;
    TheCurrent() = Engine::Weak<ClassSelectSlidingPanel>(panel.Get());
    Engine::Weak<Answer> weak(answer.Get());
    // The handler holds the answer weakly and checks it again when it runs, because the answer may
    // have been deleted or set by then.
    panel->ClassSelected.Add(answer.Get(), [weak](const std::optional<SchoolClass>& chosen) {
        if (auto* alive = weak.Get(); alive && !alive->IsDeleted() && !alive->Available())
            alive->Set(chosen);
    });
    panel->Show(PanelSide::Top);
    return answer;
}

void ClassSelectSlidingPanel::PreShow() {
    _currentPage = 0;
    Refresh(-1);
}

void ClassSelectSlidingPanel::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->CloseButton->OnClick.Add(this, [this] { Close(); });
    _layout->LeftArrow->OnClick.Add(this, [this] { ChangePage(-1); });
    _layout->RightArrow->OnClick.Add(this, [this] { ChangePage(1); });
}

void ClassSelectSlidingPanel::Close() {
    if (!IsDeleted())
        DeletePanel();
    // After a choice this is skipped, so a Close that follows, or a second Close, raises nothing
    // more.
    if (!_answered) {
        _answered = true;
        ClassSelected.Raise(std::nullopt);
    }
}

void ClassSelectSlidingPanel::Choose(const SchoolClass& chosen) {
    if (_answered)
        return;
    // Set before raising, so that a handler which closes the panel does not also send an empty
    // answer. The class is a reference to the card's own copy, which is why it is passed on before
    // the panel is deleted.
    _answered = true;
    ClassSelected.Raise(chosen);
    if (!IsDeleted())
        DeletePanel();
}

int ClassSelectSlidingPanel::PageCount() const {
    // Rounds up: 7 classes give (7 + 2) / 3 = 3 pages, 3 give one page, and none give 0.
    return static_cast<int>((_classes.size() + CardsPerPage - 1) / CardsPerPage);
}

// Both lists can still hold cards that are already deleted, as cards that have slid out stay in
// _leaving until the next refresh; those are not counted.
size_t ClassSelectSlidingPanel::CardsShown() const {
    size_t shown = 0;
    for (const auto& card : _cardsOnPage)
        shown += card->IsDeleted() ? 0 : 1;
    for (const auto& card : _leaving)
        shown += card->IsDeleted() ? 0 : 1;
    return shown;
}

void ClassSelectSlidingPanel::ChangePage(int dir) {
    // With no classes PageCount() - 1 is -1; the inner max keeps the upper bound at 0, because
    // std::clamp needs a range that is not reversed.
    _currentPage = std::clamp(_currentPage + dir, 0, std::max(0, PageCount() - 1));
    Refresh(dir);
}

void ClassSelectSlidingPanel::RefreshArrows() {
    // With a single page both are true, and both arrows are dimmed and disabled.
    const bool first = _currentPage <= 0, last = _currentPage + 1 >= PageCount();
    _layout->LeftArrow->SetInteractable(!first);
    _layout->RightArrow->SetInteractable(!last);
    _layout->LeftArrowImage->CrossFadeAlpha(first ? 0.35f : 1.0f, 0, true);
    _layout->RightArrowImage->CrossFadeAlpha(last ? 0.35f : 1.0f, 0, true);
}

void ClassSelectSlidingPanel::Refresh(int dir) {
    // One refresh at a time: a page asked for while the last one still slides in ends that slide,
    // and its cards are taken off as the page's own.
    if (_refresh && !_refresh->IsDeleted())
        _refresh->Delete();
    _refresh = NewCoroutine(&ClassSelectSlidingPanel::RefreshRoutine, this, dir);
}

void ClassSelectSlidingPanel::DeleteCardsInList(int dir) {
    // Cards of an earlier page that still slide out go at once, so no card of another page stays
    // to be chosen.
    for (auto& card : _leaving)
        if (!card->IsDeleted())
            card->Delete();
    _leaving.clear();
    auto cards = std::move(_cardsOnPage);
    _cardsOnPage.clear();
    if (dir == 0) {
        for (auto& card : cards)
            if (!card->IsDeleted())
                card->Delete();
        return;
    }
    // Copied before the list is moved into the coroutine. The slide-out is not awaited, so the old
    // and the new cards move at the same time, and _leaving lets the next refresh delete cards
    // that are still on their way.
    _leaving = cards;
    NewCoroutine(&ClassSelectSlidingPanel::SlideOut, this, std::move(cards), -dir);
}

std::vector<float> ClassSelectSlidingPanel::GetHorizontalPositions(int count, int dir) const {
    if (count > CardsPerPage)
        throw Engine::InvalidOperationError(
            Engine::Format("Can't have more than {0} items on screen at once", std::to_string(CardsPerPage)));
    const float width =
        _layout->CardHolder
            ? static_cast<Engine::UI::RectTransform&>(_layout->CardHolder->GetTransform()).GetRect().width
            : 0.0f;
    std::vector<float> positions;
    // Splits the holder into equal columns and takes their middles, measured from the holder's
    // middle. With a width of 900 and 3 cards, dir 0 gives -300, 0 and 300, and dir 1 gives 600,
    // 900 and 1200, one full width to the right. A count of 0 gives an empty list without
    // dividing.
    for (int i = 0; i < count; ++i)
        positions.push_back(width * dir + (width / count) * 0.5f - width * 0.5f + (width / count) * i);
    return positions;
}

void ClassSelectSlidingPanel::SetAllPositions(const std::vector<Engine::Ref<ClassCard>>& cards,
                                              const std::vector<float>& positions) {
    for (size_t i = 0; i < cards.size() && i < positions.size(); ++i)
        if (!cards[i]->IsDeleted())
            cards[i]->SetHorizontalPosition(positions[i]);
}

// The lists are taken by value because a coroutine outlives the call that starts it, and
// references could dangle after the first yield. There must be a position for each card.
Routine ClassSelectSlidingPanel::MoveAllCards(std::vector<Engine::Ref<ClassCard>> cards,
                                              std::vector<float> positions) {
    std::vector<float> starts;
    for (const auto& card : cards)
        starts.push_back(card->IsDeleted() ? 0.0f : card->HorizontalPosition());
    auto timer = Engine::New<Tech::Flow::Timer>(100, false, "class cards slide");
    timer->DependsOn(this);
    while (!timer->IsDeleted()) {
        // The share of the 100 ms that has passed. A card going from 600 to -300 is at 600 - 900 *
        // 0.25 = 375 after 25 ms.
        const float p = std::clamp(timer->ElapsedMS / 100.0f, 0.0f, 1.0f);
        // Cards can be deleted while they move, for instance by the next page change, so this is
        // checked on each frame.
        for (size_t i = 0; i < cards.size(); ++i)
            if (!cards[i]->IsDeleted())
                cards[i]->SetHorizontalPosition(starts[i] + (positions[i] - starts[i]) * p);
        co_yield nullptr;
    }
    // The last frame may fall short of the full time, so the cards are put exactly at their ends.
    SetAllPositions(cards, positions);
}

Routine ClassSelectSlidingPanel::SlideOut(std::vector<Engine::Ref<ClassCard>> cards, int dir) {
    co_yield MoveAllCards(cards, GetHorizontalPositions(static_cast<int>(cards.size()), dir));
    for (auto& card : cards)
        if (!card->IsDeleted())
            card->Delete();
}

Routine ClassSelectSlidingPanel::RefreshRoutine(int dir) {
    RefreshArrows();
    // Has to come before the new cards are stored, as it takes whatever _cardsOnPage holds to be
    // the old page.
    DeleteCardsInList(dir);
    _layout->PageNumbersText->SetText(std::to_string(_currentPage + 1) + " / " + std::to_string(PageCount()));
    const int first = _currentPage * CardsPerPage;
    // The last page may be short: with 7 classes page index 2 starts at 6 and has min(3, 1) = 1
    // card.
    const int count = std::min<int>(CardsPerPage, static_cast<int>(_classes.size()) - first);
    auto* master = GetScope().FindMaster<ClassCard>();
    if (!master || count <= 0)
        co_return;
    std::vector<Engine::Ref<ClassCard>> incoming;
    for (int i = 0; i < count; ++i) {
        auto card = master->CloneInstantiate<ClassCard>();
        card->SetSceneNodeName("ClassCard-" + std::to_string(first + i + 1));
        card->SetValues(_classes[static_cast<size_t>(first + i)]);
        card->SetParentAndReset(*_layout->CardHolder);
        // Places are measured from the holder's middle.
        ClassCard::SetRectAnchor({0.5f, 0.5f}, RectOf(*card));
        card->SceneNode().SetAsLastSibling();
        card->OnSelected.Add(this, [this](const SchoolClass& chosen) { Choose(chosen); });
        incoming.push_back(card);
    }
    // Stored before the slide begins, so that a refresh which cuts the slide short still finds
    // these cards and removes them.
    _cardsOnPage = incoming;
    // Puts the cards outside the holder on the side dir first, because MoveAllCards starts from
    // wherever they are. For dir 1 they come in from the right while the old page leaves to the
    // left.
    SetAllPositions(incoming, GetHorizontalPositions(count, dir));
    co_yield MoveAllCards(incoming, GetHorizontalPositions(count, 0));
}

} // namespace Client::Teacher::Platform
