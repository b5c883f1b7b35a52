/*
 * Splits the words into pages of cards and moves between the pages with a left and a right button.
 * CreateCards must finish before the screen is instantiated, because PostInstantiate opens the
 * first page from what it finds in _pages. From then on each move goes through Navigate, which
 * silences the cards, swaps and places the pages and evens out the text sizes. The cards share the
 * screen's SoundingOut, so one of them speaks at a time.
 */
#include "activities/phonicscheck/PhonicsCheckUI.h"

#include "activities/phonicscheck/PhonicFlashCard.h"

#include "assets/Activities.h"
#include "layouts/DigitalShared.h"

#include "app/widgets/TeacherDashboardButton.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"

#include "engine/core/Format.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <limits>

namespace Client::Activities::DigitalActivities::PhonicsCheck {

using Tech::Flow::Routine;

PhonicsCheckUI::PhonicsCheckUI(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _soundingOut(std::make_shared<SoundingOut>()) {}
// A clone gets a SoundingOut of its own, so that it and the original do not silence each other.
PhonicsCheckUI::PhonicsCheckUI(const PhonicsCheckUI& other)
    : CloneableWrapper(other), _soundingOut(std::make_shared<SoundingOut>()) {}
PhonicsCheckUI::~PhonicsCheckUI() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PhonicsCheckUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::Common::UIs::LanguageCheck);
}

// A word whose assets are not in the container still gets a card, with a null picture. The last
// argument, 0, asks for stress on the first sound.
Engine::Ref<PhonicFlashCard> PhonicsCheckUI::CreateCard(const WordElement& word,
                                                        const AssetContainer& assets) {
    const auto id = word.Element()->ElementID();
    auto found = assets.Contains(id) ? assets.Get<GameWorld::Learning::Assets::WordAssets>(id)
                                     : Engine::Ref<GameWorld::Learning::Assets::WordAssets>();
    return Engine::New<PhonicFlashCard>(
        GetScope(), word,
        found ? Engine::Ref<Engine::Texture>(found->Texture) : Engine::Ref<Engine::Texture>(), 0);
}

Routine PhonicsCheckUI::CreateCards(std::vector<WordElement> words, Engine::Ref<AssetContainer> assets,
                                    int32_t cardsPerPage) {
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("phonics cards"));
    barrier->DependsOn(this);
    std::vector<std::pair<size_t, Engine::Ref<PhonicFlashCard>>> made;
    // Eight words at 3 a page start pages at 0, 3 and 6, giving pages of 3, 3 and 2. cardsPerPage
    // must be above 0, or the loop would not advance.
    for (size_t first = 0; first < words.size(); first += static_cast<size_t>(cardsPerPage)) {
        _pages.emplace_back();
        for (size_t i = first; i < std::min(words.size(), first + static_cast<size_t>(cardsPerPage)); ++i) {
            auto card = CreateCard(words[i], *assets);
            card->ShareSoundingOut(_soundingOut);
            barrier->Add(GetScope().NewCoroutine([card] { return card->Load(); }));
            made.emplace_back(_pages.size() - 1, card);
        }
    }
    co_yield barrier;
    // Cards join their pages only after the wait for loading, and in the order of the words,
    // whichever loaded first. They start hidden, as Navigate shows just the page it turns to.
    for (auto& [page, card] : made) {
        card->Instantiate();
        card->SetActive(false);
        _pages[page].Cards.push_back(card);
    }
}

void PhonicsCheckUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->CardPaginationSceneNode->SetActive(false);
    // Both rows are emptied of what the layout brought; the cards are later parented to the
    // screen's own node, not to the rows.
    for (auto* row : {_layout->Row1SceneNode.Get(), _layout->Row2SceneNode.Get()}) {
        auto children = row->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            Engine::SceneObject::Destroy(**it);
    }
    SetSceneNodeName(ViewName());
    _layout->GrammarSentenceText->Owner().SetActive(false);
    SetNavigationButtonEvents([this] { Navigate(-1); }, [this] { Navigate(1); });
    // A step of 0 keeps the index and so shows, places and counts the opening page. It comes last
    // because it needs the layout.
    Navigate(0);
}

void PhonicsCheckUI::SetNavigationButtonEvents(std::function<void()> left, std::function<void()> right) {
    // Clearing first means that a second call replaces the action instead of adding another to the
    // same press.
    _layout->ButtonLeftButton->OnClick.Clear();
    _layout->ButtonLeftButton->OnClick.Add(this, std::move(left));
    _layout->ButtonRightButton->OnClick.Clear();
    _layout->ButtonRightButton->OnClick.Add(this, std::move(right));
}

void PhonicsCheckUI::SetNavigationButtons(const std::string& text, bool left, bool right) {
    _layout->PaginationText->SetText(text);
    // The counter hides along with the arrows, so a check of one page shows no "1/1".
    _layout->PaginationSceneNode->SetActive(left || right);
    _layout->ButtonLeftSceneNode->SetActive(left);
    _layout->ButtonRightSceneNode->SetActive(right);
}

void PhonicsCheckUI::SetCardsActive(const Page& page, bool active) {
    for (const auto& card : page.Cards)
        if (card && !card->IsDeleted())
            card->SetActive(active);
}

void PhonicsCheckUI::Navigate(int32_t step) {
    // Done before anything else, so the sound stops even when the page does not change.
    _soundingOut->Abort();
    if (_pages.empty())
        return;
    SetCardsActive(_pages[static_cast<size_t>(_currentPageIndex)], false);
    const auto last = static_cast<int32_t>(_pages.size()) - 1;
    // Steps past either end stay on the end page: with 3 pages, index 2 and step 1 give 3, clamped
    // to 2, and the text reads "3/3".
    _currentPageIndex = std::clamp(_currentPageIndex + step, 0, last);
    const auto& page = _pages[static_cast<size_t>(_currentPageIndex)];
    SetCardsActive(page, true);
    ArrangeCardPositions(page.Cards);
    SetNavigationButtons(Engine::Format("{0}/{1}", _currentPageIndex + 1, last + 1), _currentPageIndex > 0,
                         _currentPageIndex < last);
    // The routine takes the cards by value, since it goes on after Navigate has returned and
    // another page may be showing by then.
    NewCoroutine(&PhonicsCheckUI::SetCardTextSizes, this, page.Cards);
}

void PhonicsCheckUI::ArrangeCardPositions(const std::vector<Engine::Ref<PhonicFlashCard>>& cards) {
    const float width = _layout->BackgroundRectTransform->SizeDelta().x + 200.0f;
    const auto n = static_cast<float>(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->SetParentAndReset(SceneNode());
        // Spaces the cards evenly about the centre. With a background 1000 wide, width is 1200:
        // three cards stand 300 apart at -300, 0 and 300, two at -200 and 200. The position is set
        // after the reparenting, whose reset would otherwise undo it.
        SetPosition(*cards[i], width / (n + 1) * static_cast<float>(i + 1) - width / 2, 0);
    }
}

void PhonicsCheckUI::SetPosition(PhonicFlashCard& card, float x, float y) {
    card.SetLocalPosition({x, y, 0});
}

// Gives the cards of a page one common text size. Each first sizes itself to fit, then all take
// the smallest result: fitted sizes of 40, 36 and 52 become 36, which fits every card.
Routine PhonicsCheckUI::SetCardTextSizes(std::vector<Engine::Ref<PhonicFlashCard>> cards) {
    for (auto& card : cards)
        card->SetTextAutoSizeEnabled(true);
    // The sizes are read only after two yields, to let the automatic sizing take effect. Cards can
    // be deleted in the meantime, hence the checks below.
    co_yield nullptr;
    co_yield nullptr;
    float smallest = std::numeric_limits<float>::max();
    for (auto& card : cards)
        if (!card->IsDeleted())
            smallest = std::min(smallest, card->TextSize());
    for (auto& card : cards)
        if (!card->IsDeleted()) {
            card->SetTextAutoSizeEnabled(false);
            card->SetTextSize(smallest);
        }
}

} // namespace Client::Activities::DigitalActivities::PhonicsCheck
