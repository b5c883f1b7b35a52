/*
 * Registers the script commands that open a picture book of two spreads and turn its leaf, with
 * two conditions that tell whether the leaf is moving. Opening builds a BookStage from the
 * arguments and waits for its Ready flag, which the stage's coroutine sets last, once the curl has
 * loaded and both spreads are captured. A turn then plays the curl between those stored captures,
 * not the live pages. The commands and conditions share one stage through Stage(), and a new book
 * deletes the one before it.
 */
#include "support/drive/BookCommands.h"

#include "support/drive/Driver.h"

#include "activities/common/PageCurl.h"
#include "assets/AssetKeys.h"
#include "framework/flow/Flow.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/ManagedRenderTexture.h"
#include "framework/scene/PhysicalGeneric.h"
#include "framework/scene/Scope.h"
#include "layouts/MediaAndAreas.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Drive {

namespace {

using Client::Activities::Common::PageCurl;
using Client::Activities::Common::PageTurnDirection;

struct Spread {
    std::string Picture;
    std::string Words;
};

/// The book on the canvas: the curl's picture over the whole canvas, and the two spreads it
/// turns between, each laid out for a frame to be captured and then hidden.
class BookStage : public Tech::Vexel::Scope {
public:
    explicit BookStage(std::vector<Spread> spreads) : _spreads(std::move(spreads)) {}

    Engine::Ref<PageCurl> Curl;
    bool Ready = false;

    /// Turns between the two spreads: forwards from the first, backwards from the second.
    void Turn(PageTurnDirection direction) {
        const bool forwards = direction == PageTurnDirection::Right;
        // The direction alone picks the pair, as no current spread is recorded: two right turns in
        // a row both run from capture 0 to capture 1. at() needs both captures, which is so once
        // Ready is true.
        auto current = forwards ? _captures.at(0) : _captures.at(1);
        auto next = forwards ? _captures.at(1) : _captures.at(0);
        // Captured by value, since the locals end with Turn while the routine may still be
        // running.
        NewCoroutine([curl = Curl, direction, current, next]() {
            return curl->PlayCurl(direction, current, next, true, true, true);
        });
    }

protected:
    void CreatePhysicals() override {
        Curl = Engine::New<PageCurl>(*this, 0.5f, 0.0f);
        // One page per spread in the same order, so that PostLoad can fill _pages[i] from
        // _spreads[i].
        for (size_t i = 0; i < _spreads.size(); ++i)
            _pages.push_back(Engine::New<Tech::Vexel::PhysicalGeneric>(
                *this,
                Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::UI::StorybookSpread)));
    }
    void PostLoad() override {
        for (size_t i = 0; i < _pages.size(); ++i) {
            _pages[i]->Instantiate();
            _pages[i]->SetCanvasAsParent();
            auto& node = _pages[i]->SceneNode();
            if (auto* picture = node.Find("LeftPage/Picture"))
                picture->GetComponent<Engine::UI::Image>()->SetSprite(
                    Engine::RenderAssets::LoadSprite("curriculum/pictures/" + _spreads[i].Picture + ".png"));
            if (auto* words = node.Find("RightPage/Words"))
                words->GetComponent<Engine::UI::PlainText>()->SetText(_spreads[i].Words);
            // Right-hand pages carry the even numbers: spread 0 shows 2, spread 1 shows 4.
            if (auto* number = node.Find("RightPage/PageNumber"))
                number->GetComponent<Engine::UI::PlainText>()->SetText(std::to_string(i * 2 + 2));
            node.SetActive(i == 0);
        }
        // Started last, because Capture walks the pages that the loop has just instantiated and
        // filled.
        NewCoroutine(&BookStage::Capture, this);
    }

private:
    /// The curl's scene loads; each spread is laid out for a frame, captured, and hidden again;
    /// the first spread's picture stays on the still pages.
    Tech::Flow::Routine Capture() {
        co_yield Curl->Load();
        Curl->Initialize();
        if (!Curl->IsInitialized())
            throw Failure("the page curl's scene did not load");
        _picture = Engine::SceneObject::Create("PageCurlPicture");
        AddSceneNode(*_picture);
        _picture->SetLayer(Tech::Vexel::GameCanvas::Canvas()->Owner().Layer());
        auto& rect = _picture->AddComponent<Engine::UI::RectTransform>();
        rect.GetTransform().SetParent(&Tech::Vexel::GameCanvas::CanvasRectTransform().GetTransform(), false);
        auto& image = _picture->AddComponent<Engine::UI::RawImage>();
        image.SetRaycastTarget(false);
        // Hidden until the captures are done, so that a half-prepared picture never shows.
        _picture->SetActive(false);
        // book-open takes any even number of arguments, so a third spread gets a page too, but it
        // is not captured and stays hidden.
        for (size_t i = 0; i < _pages.size() && i < 2; ++i) {
            _pages[i]->SceneNode().SetActive(true);
            // Without this yield the rectangle would be measured and captured in the same frame
            // that made the node active.
            co_yield nullptr;
            auto& area = *_pages[i]->SceneNode().GetComponent<Engine::UI::RectTransform>();
            // Done once: both spreads come from the same asset, so the placing taken from the
            // first serves the second.
            if (i == 0) {
                // The curl's picture lies over the spread, showing the part where its pages are.
                rect.SetAnchors(area.AnchorMin(), area.AnchorMax());
                rect.SetPivot(area.Pivot());
                rect.SetSizeDelta(area.SizeDelta());
                rect.SetAnchoredPosition(area.AnchoredPosition());
                rect.GetTransform().SetLocalScale(area.GetTransform().LocalScale());
                Curl->ShowPicture(image, Curl->CreateRenderTexture(area)->RenderTexture());
                image.SetUvRect(Curl->PageArea());
            }
            _captures.push_back(Curl->CapturePageToRenderTexture(area, "Spread" + std::to_string(i)));
            if (i == 0) {
                Curl->Bound().LeftPageRenderer->SetSharedMaterial(_captures[0]->Left());
                Curl->Bound().RightPageRenderer->SetSharedMaterial(_captures[0]->Right());
            }
            // Hidden again so that the live page is not on the canvas beside the next spread, or
            // beside the curl's picture at the end.
            _pages[i]->SceneNode().SetActive(false);
        }
        // A single PICTURE and WORDS pair passes the usage check of book-open and is turned down
        // here, with Ready still false.
        if (_captures.size() < 2)
            throw Failure("book-open needs two spreads to turn between");
        // Open at the first spread: the still pages show it, the leaf waits for a turn.
        Curl->SetEnabled(false);
        Curl->SetSidePagesEnabled(true);
        _picture->SetActive(true);
        // Must stay last: book-turn and book-still take it as proof that the curl and both
        // captures exist.
        Ready = true;
    }

    std::vector<Spread> _spreads;
    std::vector<Engine::Ref<Tech::Vexel::PhysicalGeneric>> _pages;
    std::vector<Engine::Ref<Client::Activities::Common::SpreadCapture>> _captures;
    Engine::Ref<Engine::SceneObject> _picture;
};

// Empty until the first book-open, hence the null checks in the callers. The reference lets
// book-open replace the stage in place.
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
        // The reference can outlast its stage, so a stage that was already deleted is not deleted
        // twice.
        if (Stage() && !Stage()->IsDeleted())
            Stage()->Delete();
        Stage() = Engine::New<BookStage>(std::move(spreads));
        // The new stage is already stored, so the Ready polled here is its own and not that of the
        // previous book.
        c.WaitUntil([] { return Stage()->Ready; }, 5, "the book to open");
    });
    Commands::Register("book-turn", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "right" && a[0] != "left"))
            throw Failure("usage: book-turn right|left");
        if (!Stage() || !Stage()->Ready)
            throw Failure("no book is open: book-open first");
        Stage()->Turn(a[0] == "right" ? PageTurnDirection::Right : PageTurnDirection::Left);
        c.Frame();
    });
    Commands::RegisterCondition("book-turning", [](Context&, const std::vector<std::string>&) {
        return Stage() && Stage()->Curl && Stage()->Curl->IsTurning();
    });
    // An open book whose page lies still.
    Commands::RegisterCondition("book-still", [](Context&, const std::vector<std::string>&) {
        // Not the plain opposite of book-turning: with no book, or one still opening, this is
        // false as well.
        return Stage() && Stage()->Ready && !Stage()->Curl->IsTurning();
    });
}

} // namespace Drive
