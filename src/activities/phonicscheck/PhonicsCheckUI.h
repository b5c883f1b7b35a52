#pragma once

#include "activities/AssetContainer.h"
#include "activities/WordListActivityData.h"

#include "framework/scene/Physical.h"

#include <functional>
#include <memory>
#include <vector>

namespace Client::Layouts::Activities::DigitalActivities::Common::UIs::LanguageCheck {
class LanguageCheckLayout;
}

namespace Client::Activities::DigitalActivities::PhonicsCheck {

class PhonicFlashCard;
struct SoundingOut;

/// The phonics check's screen: the words' cards a few at a time, in a row across the view,
/// turned with the page arrows of the language check's view.
class PhonicsCheckUI : public Tech::Vexel::CloneableWrapper<PhonicsCheckUI, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::DigitalActivities::Common::UIs::LanguageCheck::LanguageCheckLayout;
    struct Page {
        std::vector<Engine::Ref<PhonicFlashCard>> Cards;
    };

    explicit PhonicsCheckUI(Tech::Vexel::Scope& scope);
    PhonicsCheckUI(const PhonicsCheckUI& other);
    ~PhonicsCheckUI() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Ends once every word's card has loaded and stands, hidden, on its page.
    Tech::Flow::Routine CreateCards(std::vector<WordElement> words, Engine::Ref<AssetContainer> assets,
                                    int32_t cardsPerPage);
    virtual Engine::Ref<PhonicFlashCard> CreateCard(const WordElement& word, const AssetContainer& assets);
    void Navigate(int32_t step);
    void SetNavigationButtonEvents(std::function<void()> left, std::function<void()> right);
    void SetNavigationButtons(const std::string& text, bool left, bool right);
    static void SetCardsActive(const Page& page, bool active);
    void ArrangeCardPositions(const std::vector<Engine::Ref<PhonicFlashCard>>& cards);
    static void SetPosition(PhonicFlashCard& card, float x, float y);
    Tech::Flow::Routine SetCardTextSizes(std::vector<Engine::Ref<PhonicFlashCard>> cards);

    const std::vector<Page>& Pages() const noexcept { return _pages; }
    /// The cards' sounding out, one at a time.
    SoundingOut& CardsSoundingOut() const noexcept { return *_soundingOut; }
    int32_t CurrentPageIndex() const noexcept { return _currentPageIndex; }
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override;
    virtual std::string ViewName() const { return "PhonicsCheckUI"; }

private:
    std::vector<Page> _pages;
    std::shared_ptr<SoundingOut> _soundingOut;
    std::unique_ptr<Layout> _layout;
    int32_t _currentPageIndex = 0;
};

} // namespace Client::Activities::DigitalActivities::PhonicsCheck
