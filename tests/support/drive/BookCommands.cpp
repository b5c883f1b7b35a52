#include "support/drive/BookCommands.h"

#include "support/drive/Driver.h"

#include "activities/common/BookPageCurl.h"
#include "assets/AssetKeys.h"
#include "framework/flow/Flow.h"
#include "framework/scene/PhysicalGeneric.h"
#include "framework/scene/Scope.h"

#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Drive {

namespace {

using Client::Activities::Common::UI::BookPageCurl;

struct Spread {
    std::string Picture;
    std::string Words;
};

/// The book on the canvas: the curl and the two spreads it shows, each drawn once to be
/// captured and then hidden.
class BookStage : public Tech::Vexel::Scope {
public:
    explicit BookStage(std::vector<Spread> spreads) : _spreads(std::move(spreads)) {}

    Engine::Ref<BookPageCurl> Curl;
    bool Ready = false;

protected:
    void CreatePhysicals() override {
        Curl = Engine::New<BookPageCurl>(*this, true);
        for (size_t i = 0; i < _spreads.size(); ++i)
            _pages.push_back(Engine::New<Tech::Vexel::PhysicalGeneric>(
                *this,
                Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::UI::StorybookSpread)));
    }
    void PostLoad() override {
        Curl->Instantiate();
        Curl->SetEnabled(false, false);
        for (size_t i = 0; i < _pages.size(); ++i) {
            _pages[i]->Instantiate();
            _pages[i]->SetCanvasAsParent();
            auto& node = _pages[i]->SceneNode();
            if (auto* picture = node.Find("LeftPage/Picture"))
                picture->GetComponent<Engine::UI::Image>()->SetSprite(
                    Engine::RenderAssets::LoadSprite("curriculum/pictures/" + _spreads[i].Picture + ".png"));
            if (auto* words = node.Find("RightPage/Words"))
                words->GetComponent<Engine::UI::PlainText>()->SetText(_spreads[i].Words);
            if (auto* number = node.Find("RightPage/PageNumber"))
                number->GetComponent<Engine::UI::PlainText>()->SetText(std::to_string(i * 2 + 2));
            node.SetActive(i == 0);
        }
        NewCoroutine(&BookStage::Capture, this);
    }

private:
    /// Each spread is laid out for a frame, captured, and hidden again.
    Tech::Flow::Routine Capture() {
        for (size_t i = 0; i < _pages.size() && i < 2; ++i) {
            _pages[i]->SceneNode().SetActive(true);
            co_yield nullptr;
            auto& area = *_pages[i]->SceneNode().GetComponent<Engine::UI::RectTransform>();
            if (i == 0)
                Curl->SetRectTransform(area);
            Curl->SetAndApplyMaterialsToPages(
                Curl->CapturePageToRenderTexture(area, "Spread" + std::to_string(i)), i == 1);
            _pages[i]->SceneNode().SetActive(false);
        }
        Curl->SetEnabled(true, _pages.size() > 1);
        Ready = true;
    }

    std::vector<Spread> _spreads;
    std::vector<Engine::Ref<Tech::Vexel::PhysicalGeneric>> _pages;
};

Engine::Ref<BookStage>& Stage() {
    static Engine::Ref<BookStage> stage;
    return stage;
}

} // namespace

void RegisterBookCommands() {
    Commands::Register("book-open", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() < 2 || a.size() % 2 != 0)
            throw Failure("usage: book-open PICTURE \"WORDS\" [PICTURE \"WORDS\"]");
        std::vector<Spread> spreads;
        for (size_t i = 0; i + 1 < a.size(); i += 2)
            spreads.push_back({a[i], a[i + 1]});
        if (Stage() && !Stage()->IsDeleted())
            Stage()->Delete();
        Stage() = Engine::New<BookStage>(std::move(spreads));
        c.WaitUntil([] { return Stage()->Ready; }, 5, "the book to open");
    });
    Commands::Register("book-turn", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "right" && a[0] != "left"))
            throw Failure("usage: book-turn right|left");
        if (!Stage() || !Stage()->Ready)
            throw Failure("no book is open: book-open first");
        auto direction =
            a[0] == "right" ? BookPageCurl::PageTurnDirection::Right : BookPageCurl::PageTurnDirection::Left;
        Stage()->NewCoroutine(&BookPageCurl::TurnPage, Stage()->Curl.Get(), direction);
        c.Frame();
    });
    Commands::RegisterCondition("book-turning", [](Context&, const std::vector<std::string>&) {
        return Stage() && Stage()->Curl && Stage()->Curl->IsTurning;
    });
    // An open book whose page lies still.
    Commands::RegisterCondition("book-still", [](Context&, const std::vector<std::string>&) {
        return Stage() && Stage()->Ready && !Stage()->Curl->IsTurning;
    });
}

} // namespace Drive
