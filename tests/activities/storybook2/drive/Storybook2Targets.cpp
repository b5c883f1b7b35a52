/*
 * Lets a drive script point at the parts of a running storybook and wait on its state.
 * RegisterStorybookTargets adds one resolver, which turns `storybook:` names into screen points,
 * and a set of named conditions that read the book without changing it. The resolver and the
 * conditions start from CurrentBook, which also attaches the listeners that fill LastCompleted
 * when it first meets a manager. How a run ended is therefore known only if something here asked
 * for the book before that run was over.
 */
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/storybook2/Storybook2Activity.h"
#include "activities/storybook2/Storybook2Autoplay.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "curriculum/storybook/SpreadBook.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <cmath>

namespace Drive {

namespace {

using Client::Activities::Storybook2::Storybook2Activity;

/// Whether the last storybook run that ended was completed.
std::optional<bool>& LastCompleted() {
    // Empty until a storybook run has been heard to end, and again after `storybook-reset`; then
    // true for completed and false for quit. The listeners in CurrentBook write it and
    // `storybook-ended` reads it.
    static std::optional<bool> last;
    return last;
}

// Null when there is no manager, no current sequence, or the sequence's main loop is some other
// activity. Callers ask again each time they run and do not keep the pointer, since it holds no
// ownership of the book.
Storybook2Activity* CurrentBook() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto& manager = Client::Activities::ActivityManager::Instance();
    static const Client::Activities::ActivityManager* watched = nullptr;
    // Conditions may ask for the book many times over, so the listeners are added once per manager
    // and not once per call. A manager at another address gets its own pair.
    if (watched != &manager) {
        watched = &manager;
        // The cast lets other activities end without touching the outcome kept for the last
        // storybook. The lambda captures nothing, so it may stay with the manager after this call
        // returns.
        auto heard = [](Client::Activities::ActivitySequence& sequence) {
            if (dynamic_cast<Storybook2Activity*>(sequence.MainLoop.Get()))
                LastCompleted() = sequence.Completed();
        };
        manager.ActivityFinished.Add(heard);
        // A classroom run raises no ActivityFinished; its end is heard as its body ends.
        manager.ActivityMainLoopRunFinished.Add(heard);
    }
    // The sequence is reached through a weak reference, so a sequence that is already gone reads
    // as no book.
    auto sequence = manager.Current.Lock();
    return sequence ? dynamic_cast<Storybook2Activity*>(sequence->MainLoop.Get()) : nullptr;
}

// A control that is null, inactive itself or under an inactive parent gives no point, so callers
// can pass a layout reference without checking it first.
std::optional<glm::vec2> Shown(Engine::Component* control) {
    if (!control || !control->Owner().ActiveInHierarchy())
        return std::nullopt;
    auto* rect = control->Owner().GetComponent<Engine::UI::RectTransform>();
    return rect ? std::optional<glm::vec2>(ScreenCentre(*rect)) : std::nullopt;
}

/// The middle of a line's first word on screen: line N of the left or right page.
std::optional<glm::vec2> LinePoint(Storybook2Activity& book, int side, int line) {
    // Side 0 is the left page and 1 the right, as in the other uses of GetTextComponent here.
    auto* text = book.GetTextComponent(side);
    if (!text || !text->Owner().ActiveInHierarchy())
        return std::nullopt;
    const auto& info = text->TextInfo();
    // Lines are found through the text's links and count from 0: with three links, 0 to 2 give a
    // point, while -1 and 3 give none.
    if (line < 0 || line >= static_cast<int>(info.Links.size()))
        return std::nullopt;
    const auto& link = info.Links[line];
    const auto& first = info.Characters.at(link.FirstCharacterIndex);
    // This is the middle of the link's first character, in the text's own coordinates. Aiming at a
    // glyph keeps the point on the link, where the middle of the whole line could fall on a gap
    // or, if wrapped, elsewhere.
    const glm::vec2 local((first.Left + first.Right) / 2, (first.Ascender + first.Descender) / 2);
    auto* rect = text->Owner().GetComponent<Engine::UI::RectTransform>();
    const auto area = rect->GetRect();
    const auto corners = rect->GetWorldCorners();
    // The point as a fraction of the rectangle, measured from its lower left. With area.x -100 and
    // width 400, a local x of -50 gives (-50 + 100) / 400 = 0.125.
    const glm::vec2 t((local.x - area.x) / area.width, (local.y - area.y) / area.height);
    // Corner 0 is the origin, corner 3 lies across from it and corner 1 above it. A t of (0.125,
    // 0.5) goes an eighth of the way across and half way up, which carries over the scale and
    // rotation the world corners already hold.
    const glm::vec3 world = corners[0] + t.x * (corners[3] - corners[0]) + t.y * (corners[1] - corners[0]);
    // Stays null when the canvas holding the text has no event camera, and is passed on like that.
    // The projection has to use the camera of the root canvas the text sits under.
    const Engine::UI::EventCamera* camera = nullptr;
    for (Engine::UI::Canvas* canvas : Engine::UI::Canvas::RootCanvases())
        if (rect->Owner().IsChildOf(canvas->Owner()))
            camera = canvas->EventCameraOrNull();
    return Engine::UI::WorldToScreenPoint(world, camera);
}

// No point is the answer for a name without the prefix, for an unknown part and for a part that is
// not on screen alike; the caller cannot tell these apart from the result.
std::optional<glm::vec2> StorybookTarget(std::string_view name) {
    if (!name.starts_with("storybook:"))
        return std::nullopt;
    auto* book = CurrentBook();
    // The layout is read only after the screen is known to have a scene node, so a book that is
    // still loading gives no point.
    if (!book || !book->UI() || !book->UI()->HasSceneNode())
        return std::nullopt;
    const auto& l = book->UI()->Bound();
    // 10 is the length of "storybook:", so "storybook:thumb:3" leaves "thumb:3".
    const std::string what(name.substr(10));
    if (what == "right")
        return Shown(l.RightButton.Get());
    if (what == "left")
        return Shown(l.LeftButton.Get());
    if (what == "quit")
        return Shown(l.QuitButton.Get());
    if (what == "autoplay")
        return Shown(l.AutoPlayButton.Get());
    if (what == "title-audio")
        return Shown(l.TitleAudioButton.Get());
    if (what == "overview")
        return Shown(l.PageOverviewButton.Get());
    if (what == "fullscreen")
        return Shown(l.EnterFullscreenButton.Get());
    if (what == "exit-fullscreen")
        return Shown(l.ExitFullscreenButton.Get());
    // storybook:thumb:N, the overview's thumbnail of spread N (from 1)
    if (what.starts_with("thumb:")) {
        auto* overview = book->Overview();
        // "thumb:3" gives 3 - 1 = index 2. "thumb:0" wraps round to the largest size_t and is
        // turned away by the size check below, as is a number past the last thumbnail.
        const auto index = static_cast<size_t>(std::stoi(what.substr(6))) - 1;
        if (!overview || !overview->IsOpen() || index >= overview->Thumbs().size())
            return std::nullopt;
        return Shown(overview->Thumbs()[index]->Bound().SpreadThumbButton.Get());
    }
    if (what == "overview-close") {
        auto* overview = book->Overview();
        return overview && overview->IsOpen() ? Shown(overview->Bound().CloseButton.Get()) : std::nullopt;
    }
    // Only the spread's first bubble can be named; the emptiness check has to come before the [0].
    if (what == "bubble")
        return book->SpeechBubbles().empty()
                   ? std::nullopt
                   : Shown(book->SpeechBubbles()[0]->Bound().SpeechBubbleButton.Get());
    if (what == "hotspot")
        return book->Interactables().empty() ? std::nullopt
                                             : Shown(book->Interactables()[0]->Bound().Button.Get());
    // storybook:left-line:N, storybook:right-line:N
    for (auto [prefix, side] : {std::pair{"left-line:", 0}, std::pair{"right-line:", 1}})
        if (what.starts_with(prefix))
            return LinePoint(*book, side, std::stoi(what.substr(std::string_view(prefix).size())));
    return std::nullopt;
}

// In the conditions, malformed arguments raise Failure with a usage line, while a state that has
// not come about is simply false. A script mistake thus shows up as such and is not mistaken for a
// book that is still on its way.
void RegisterStorybookTargets() {
    Commands::AddResolver(&StorybookTarget);
    // `storybook-page N`: the spread on display in a running book, 0 for the title page, still
    // (no turn under way).
    Commands::RegisterCondition("storybook-page", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: storybook-page N");
        auto* book = CurrentBook();
        // The title page has index -1, so adding 1 makes it 0 and the spread with index 1 becomes
        // page 2. A turn under way fails the condition whatever the index says.
        return book && book->IsRunning && !book->IsTurning() &&
               book->CurrentSpreadIndex() + 1 == ScriptInteger(a[0]);
    });
    // `storybook-unavailable`: a running book shows, in the book's place, that it cannot be had.
    Commands::RegisterCondition("storybook-unavailable", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: storybook-unavailable");
        auto* book = CurrentBook();
        return book && book->IsRunning && book->UI() && book->UI()->UnavailableShown();
    });
    // `storybook-title-reading [off]`: the title's narration sounds (or does not).
    Commands::RegisterCondition("storybook-title-reading", [](Context&, const std::vector<std::string>& a) {
        if (a.size() > 1 || (a.size() == 1 && a[0] != "off"))
            throw Failure("usage: storybook-title-reading [off]");
        auto* book = CurrentBook();
        // Without an argument a.empty() is true and the title must be sounding; with `off` it is
        // false and the title must be silent. With no running book neither form holds.
        return book && book->IsReadingTitle() == a.empty();
    });
    // `storybook-counter "1 / 3"`: what the page counter reads.
    Commands::RegisterCondition("storybook-counter", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: storybook-counter \"N / M\"");
        auto* book = CurrentBook();
        auto* text = book && book->UI() ? book->UI()->Bound().PageOverviewText.Get() : nullptr;
        // The whole string has to match, spaces included.
        return text && text->GetText() == a[0];
    });
    // There is no `off` form; a book at rest is asked for with `storybook-page`, which demands
    // that no turn is under way.
    Commands::RegisterCondition("storybook-turning", [](Context&, const std::vector<std::string>&) {
        auto* book = CurrentBook();
        return book && book->IsTurning();
    });
    // `storybook-lit left|right N`: that line is lit green and being read; `none` for no line.
    Commands::RegisterCondition("storybook-lit", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 && a.size() != 2)
            throw Failure("usage: storybook-lit left|right N | storybook-lit none");
        auto* book = CurrentBook();
        if (!book)
            return false;
        // A page counts as lit when the highlight's opening tag stands anywhere in its text. A
        // page without a text component counts as unlit, so it does not hold up `none`.
        auto lit = [&](int side) {
            auto* text = book->GetTextComponent(side);
            return text && text->GetText().find(
                               Orvane::Curriculum::Storybook::StorybookTextUtility::HighlightOpeningTag) !=
                               std::string::npos;
        };
        if (a[0] == "none")
            return !lit(0) && !lit(1);
        const int side = a[0] == "right" ? 1 : 0;
        if (a.size() != 2)
            throw Failure("usage: storybook-lit left|right N");
        auto* text = book->GetTextComponent(side);
        const auto& page = book->GetPage(side);
        // The shown text is compared with the page's text generated anew with line N lit, so
        // another lit line does not match. The dialogue must be playing too, because the tag alone
        // does not show that the line is being read.
        return text && book->PlayingDialogueCoro() &&
               text->GetText() == Orvane::Curriculum::Storybook::StorybookTextUtility::GeneratePageText(
                                      *page.Text, ScriptInteger(a[1]));
    });
    // `storybook-arrows LEFT RIGHT`: which arrows show (on|off).
    Commands::RegisterCondition("storybook-arrows", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: storybook-arrows on|off on|off");
        auto* book = CurrentBook();
        if (!book || !book->UI())
            return false;
        // A missing button counts as not shown, which satisfies `off`.
        auto shown = [](Engine::UI::Button* button) { return button && button->Owner().ActiveInHierarchy(); };
        return shown(book->UI()->Bound().LeftButton.Get()) == (a[0] == "on") &&
               shown(book->UI()->Bound().RightButton.Get()) == (a[1] == "on");
    });
    // `storybook-overview N`: the overview is open, N thumbnails in it and the spread on
    // display outlined; `storybook-overview closed`.
    Commands::RegisterCondition("storybook-overview", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: storybook-overview N|closed");
        auto* book = CurrentBook();
        auto* overview = book ? book->Overview() : nullptr;
        // Closed still needs an overview object: with no book, neither this nor the open form
        // holds.
        if (a[0] == "closed")
            return overview && !overview->IsOpen();
        // On the title page both indices must be -1 and no outline is asked for; from index 0 on,
        // the outline must exist and be shown.
        return overview && overview->IsOpen() &&
               static_cast<int>(overview->Thumbs().size()) == ScriptInteger(a[0]) &&
               overview->SelectedIndex() == book->CurrentSpreadIndex() &&
               (book->CurrentSpreadIndex() < 0 ||
                (overview->SelectionHighlight() && overview->SelectionHighlight()->IsShown()));
    });
    // `storybook-fullscreen on|off [gone]`: whether the book is big; `gone` when the switch's
    // buttons have been taken away, as on a wide screen.
    Commands::RegisterCondition("storybook-fullscreen", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2 || (a[0] != "on" && a[0] != "off") || (a.size() == 2 && a[1] != "gone"))
            throw Failure("usage: storybook-fullscreen on|off [gone]");
        auto* book = CurrentBook();
        auto* ui = book ? book->UI() : nullptr;
        if (!ui || !ui->HasSceneNode())
            return false;
        auto* canvas = ui->Bound().RenderTextureCanvasRectTransform.Get();
        const float scale = canvas ? canvas->GetTransform().LocalScale().x : 0;
        // Big means a canvas scale within 0.001 of 1: 0.9995 passes and 0.99 does not. A missing
        // canvas reads as scale 0, that is, small.
        const bool big = std::abs(scale - 1.0f) < 1e-3f;
        // A button may be destroyed while the layout still refers to it, so null alone is not
        // enough of a test.
        auto gone = [](Engine::UI::Button* button) { return !button || button->IsDestroyed(); };
        const bool buttonsGone =
            gone(ui->Bound().EnterFullscreenButton.Get()) && gone(ui->Bound().ExitFullscreenButton.Get());
        // The screen's own flag and the actual scale must agree, so `on` waits until the scale has
        // arrived. Without `gone` at least one of the two buttons must still exist.
        return ui->IsFullscreen() == (a[0] == "on") && big == (a[0] == "on") &&
               buttonsGone == (a.size() == 2);
    });
    // `storybook-corners LEFT RIGHT`: which lifted page corners show (on|off), none folding.
    Commands::RegisterCondition("storybook-corners", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: storybook-corners on|off on|off");
        auto* book = CurrentBook();
        auto* ui = book ? book->UI() : nullptr;
        if (!ui || !ui->HasSceneNode())
            return false;
        using Direction = Client::Activities::Storybook2::Storybook2UI::PageTurnDirection;
        // `on` needs a scale of about 1 and `off` one of about 0. A corner in the middle of
        // folding, say at 0.5, meets neither, so the condition waits for it to settle.
        auto is = [&](Direction side, const std::string& want) {
            const float scale = ui->FakeCurlScale(side);
            return want == "on" ? std::abs(scale - 1.0f) < 1e-3f : scale < 1e-3f;
        };
        return is(Direction::Left, a[0]) && is(Direction::Right, a[1]);
    });
    // `storybook-text LEFT RIGHT`: where each page's lines sit: `bottom` in the strip under its
    // picture (with its background only under a picture over both pages), `page` over the whole
    // page.
    Commands::RegisterCondition("storybook-text", [](Context&, const std::vector<std::string>& a) {
        auto where = [](const std::string& w) { return w == "bottom" || w == "page"; };
        if (a.size() != 2 || !where(a[0]) || !where(a[1]))
            throw Failure("usage: storybook-text bottom|page bottom|page");
        auto* book = CurrentBook();
        auto* ui = book ? book->UI() : nullptr;
        // The title page is turned away before the lookup below, since its index of -1 would make
        // Spreads.at throw.
        if (!ui || !ui->HasSceneNode() || book->IsTitlePage())
            return false;
        const auto& l = ui->Bound();
        const bool spread = book->Spreads.at(book->CurrentSpreadIndex()).UseSpread();
        auto sits = [&](Engine::UI::RectTransform* text, Engine::UI::RectTransform* bottom,
                        Engine::UI::Image* background, const std::string& want) {
            if (!text || !bottom || !text->Owner().ActiveInHierarchy())
                return false;
            // Which parent the text hangs from decides where it sits; its position is not
            // measured.
            const bool inBottom = text->Owner().Parent() == &bottom->Owner();
            const bool backed =
                background && background->Enabled() && background->Owner().ActiveInHierarchy();
            // The background must be there exactly when the text is in the strip and one picture
            // covers both pages. So `bottom` on a spread with a picture per page needs the
            // background hidden, and so does `page` on any spread.
            return inBottom == (want == "bottom") && backed == (inBottom && spread);
        };
        return sits(l.LeftTextRect.Get(), l.LeftBottomContainerRect.Get(), l.LeftBottomTextBackground.Get(),
                    a[0]) &&
               sits(l.RightTextRect.Get(), l.RightBottomContainerRect.Get(),
                    l.RightBottomTextBackground.Get(), a[1]);
    });
    // `storybook-autoplaying [off]`: autoplay is switched on (paused or not), or off.
    Commands::RegisterCondition("storybook-autoplaying", [](Context&, const std::vector<std::string>& a) {
        if (a.size() > 1 || (a.size() == 1 && a[0] != "off"))
            throw Failure("usage: storybook-autoplaying [off]");
        auto* book = CurrentBook();
        // A book without an autoplay object meets neither form, so `off` does not pass merely
        // because autoplay has not been set up.
        return book && book->Autoplay() && book->Autoplay()->IsAutoplaying == a.empty();
    });
    // `storybook-bubble-lit`: the spread's first bubble is lit while it speaks.
    Commands::RegisterCondition("storybook-bubble-lit", [](Context&, const std::vector<std::string>&) {
        auto* book = CurrentBook();
        // The tag must open the bubble's text, as a bubble is lit whole, unlike a page, where it
        // may come before any line.
        return book && !book->SpeechBubbles().empty() &&
               book->SpeechBubbles()[0]->Text().starts_with(
                   Orvane::Curriculum::Storybook::StorybookTextUtility::HighlightOpeningTag);
    });
    // `storybook-hotspot-shining [off]`: the spread's first hot spot shines while it answers a
    // tap, and no longer once it has.
    Commands::RegisterCondition("storybook-hotspot-shining", [](Context&, const std::vector<std::string>& a) {
        if (a.size() > 1 || (a.size() == 1 && a[0] != "off"))
            throw Failure("usage: storybook-hotspot-shining [off]");
        auto* book = CurrentBook();
        // A spread without hot spots satisfies neither form, so `off` really means that a hot spot
        // is there and not shining.
        return book && !book->Interactables().empty() &&
               book->Interactables()[0]->SparkleShown() == a.empty();
    });
    // `storybook-ended completed|quit`: the last storybook run is over, completed or quit.
    Commands::RegisterCondition("storybook-ended", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "completed" && a[0] != "quit"))
            throw Failure("usage: storybook-ended completed|quit");
        // The run must have left the manager as well as had its outcome heard. An empty outcome,
        // as after a reset, matches neither word.
        return !CurrentBook() && LastCompleted() && *LastCompleted() == (a[0] == "completed");
    });
    // `storybook-reset`: forgets how the last run ended.
    Commands::Register("storybook-reset",
                       [](Context&, const std::vector<std::string>&) { LastCompleted().reset(); });
}

// Nothing reads this value; initialising it is what hands the registration over, without a call
// from elsewhere in the file.
[[maybe_unused]] const bool Registered = AddGameTargets("storybook2", &RegisterStorybookTargets);

} // namespace

} // namespace Drive
