/*
 * Puts a sum in front of a grown-up and reports through a callback whether it was answered or the
 * gate was left. Overlay and AuthenticateAndGetTime build the gate and hand it to the screen
 * manager; PostLoad then wires the panel's controls to Check and Finish. Check compares the typed
 * text with the current sum and either draws a new question or goes on to Finish, which the close
 * button also calls with a denial. Finish reports at most once, guarded by _answered. A static
 * flag, shared by all gates, remembers that the dashboard question has been passed.
 */
#include "screens/parents/ParentAuthenticationScreen.h"

#include "assets/Screens.h"
#include "layouts/ParentDashboard.h"
#include "localisation/Strings.h"

#include "app/config/ProductConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "framework/general/Rand.h"

#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Screens::Parents {

using Tech::Vexel::ScreenManager;

namespace {
// The comma expression registers the reset and then yields true, so initialising this constant is
// what performs the registration. The constant itself is not read.
const bool PassResetRegistered =
    (Engine::StaticReset::Register("ParentAuthenticationScreen.DashboardPass",
                                   [] { ParentAuthenticationScreen::ForgetDashboardPass(); }),
     true);
} // namespace

ParentAuthenticationScreen::Blocker::Blocker(Tech::Vexel::Scope& scope) : CanvasLayoutWrapper(scope) {}
ParentAuthenticationScreen::Blocker::Blocker(const Blocker& other) : CanvasLayoutWrapper(other) {}
ParentAuthenticationScreen::Blocker::~Blocker() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ParentAuthenticationScreen::Blocker::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::ParentDashboard::ParentDashboardBlockeerScreen);
}

// Display() dereferences _display without a check, and this is the step that fills it, so nothing
// may call Display() before the blocker has been instantiated. The base call goes first because
// _layout is used right after it.
void ParentAuthenticationScreen::Blocker::PostInstantiate() {
    CanvasLayoutWrapper::PostInstantiate();
    _display = std::make_unique<DisplayLayout>(*_layout->ParentAuthorisationDisplay.Get());
}

ParentAuthenticationScreen::ParentAuthenticationScreen(Mode mode, bool withTimeSetter,
                                                       std::function<void(Result, int)> onAuth)
    : _mode(mode), _withTimeSetter(withTimeSetter), _onAuth(std::move(onAuth)) {}
ParentAuthenticationScreen::~ParentAuthenticationScreen() = default;

Engine::Ref<ParentAuthenticationScreen>
ParentAuthenticationScreen::Overlay(std::function<void(Result)> onAuth, Mode mode) {
    // The product says whether it shows a child lock at all: the home edition does, the
    // classroom does not.
    const auto& product = Client::Config::WrenfoldApp::Product;
    // A null return means no gate was put up and onAuth will not be called, so the caller has to
    // test for null and carry on by itself. With no product configured the first test fails and
    // the gate is shown. The remembered pass counts for Dashboard mode alone: a Play or LogOut
    // question is asked again even after it.
    if ((product && !product->ShowChildLock()) || (mode == Mode::Dashboard && _dashboardPassed))
        return nullptr;
    auto gate = Engine::New<ParentAuthenticationScreen>(mode, false, [onAuth](Result result, int) {
        if (onAuth)
            onAuth(result);
    });
    ScreenManager::Overlay(*gate);
    return gate;
}

Engine::Ref<Tech::Flow::Future<int>> ParentAuthenticationScreen::AuthenticateAndGetTime() {
    auto future = Engine::New<Tech::Flow::Future<int>>();
    // The callbacks below hold the future weakly, so the gate does not keep it alive once the
    // caller has dropped it. Each callback therefore checks that it still exists before setting a
    // value.
    Engine::Weak<Tech::Flow::Future<int>> weak(future.Get());
    auto gate = Engine::New<ParentAuthenticationScreen>(Mode::Play, true, [weak](Result result, int minutes) {
        if (auto* f = weak.Get(); f && !f->IsDeleted())
            f->SetValue(result == Result::Confirmed ? minutes : 0);
    });
    // Covers a gate that is deleted without going through Finish, for example when its screen is
    // taken away from outside: whoever waits on the future still gets 0 instead of waiting on.
    gate->Deleted.Add([weak](Tech::Flow::Transient&) {
        if (auto* f = weak.Get(); f && !f->IsDeleted())
            f->SetValue(0);
    });
    ScreenManager::Overlay(*gate);
    return future;
}

void ParentAuthenticationScreen::CreatePhysicals() { _blocker = Engine::New<Blocker>(*this); }

void ParentAuthenticationScreen::PostLoad() {
    // Instantiation has to come before everything below, because the layout and the display
    // wrapper are read from the instantiated panel.
    _blocker->Instantiate();
    _blocker->SetCanvasAsParent();
    const auto& panel = _blocker->GetLayout();
    const auto& layout = _blocker->Display();
    layout.AnswerInputField->SetTextComponent(layout.AnswerFieldText.Get());
    // Submitting the text field and pressing the button lead to the same check, so the two ways of
    // answering cannot differ.
    layout.AnswerInputField->OnSubmitEvent.Add(this, [this](const std::string&) { Check(); });
    layout.SaveSettingsButton->OnClick.Add(this, [this] { Check(); });
    layout.SaveSettingsText->SetText(_withTimeSetter ? Client::Strings::Common::Okay()
                                                     : Client::Strings::Common::Submit());
    layout.IncorrectAnswerMessage->SetActive(false);
    panel.CloseButton->OnClick.Add(this, [this] { Finish(Result::Denied); });
    panel.TimeSetter->SetActive(_withTimeSetter);
    panel.SettingsImage->SetActive(_withTimeSetter);
    // _timeSetter stays null without the minutes row, and Finish relies on that to report 0
    // minutes.
    if (_withTimeSetter)
        _timeSetter = std::make_unique<TimeSetter>(*panel.TimeSetter.Get());
    else
        CloseUpTimeSetterRow();
    Engine::TweenOptions pop;
    pop.Time = 0.3f;
    pop.Ease = Engine::EaseType::OutBack;
    Engine::Tweener::ScaleFrom(_blocker->SceneNode(), glm::vec3(0.85f), pop);
    // Draws the first sum. Until this runs both operands are 0, and ExpectedAnswer() would return
    // 0.
    NewQuestion();
}

void ParentAuthenticationScreen::CloseUpTimeSetterRow() {
    // Without minutes to set, the sum comes up under the reason for asking and the card closes
    // round them, so no empty band is left where the minutes would be.
    constexpr float Row = 150;
    // Shifts a node vertically from where it stands, and leaves a node without a RectTransform
    // alone. The shift is relative, so running the whole method twice on one panel would move
    // everything twice.
    auto move = [](Engine::SceneObject& node, float by) {
        if (auto* rect = node.GetComponent<Engine::UI::RectTransform>())
            rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0, by));
    };
    const auto& panel = _blocker->GetLayout();
    if (auto* card = _blocker->SceneNode().Find("Card"))
        if (auto* rect = card->GetComponent<Engine::UI::RectTransform>())
            rect->SetSizeDelta(rect->SizeDelta() - glm::vec2(0, Row));
    // The upper texts and the close button go down by 75 and the sum goes up by 75. Together they
    // close the 150 that the card has just lost in height.
    move(panel.ExplanationText->Owner(), -Row / 2);
    move(panel.DescriptionText->Owner(), -Row / 2);
    move(panel.InstructionsText->Owner(), -Row / 2);
    move(panel.CloseButton->Owner(), -Row / 2);
    move(*panel.ParentAuthorisationDisplay.Get(), Row / 2);
}

void ParentAuthenticationScreen::NewQuestion() {
    _a = Tech::General::Rand::NextInt(2, 10);
    _b = Tech::General::Rand::NextInt(2, 10);
    std::string why;
    switch (_mode) {
    case Mode::Play: why = Client::Strings::HomePlay::BlockerScreen::DescriptionPlay(); break;
    case Mode::TimeSettings: why = Client::Strings::HomePlay::BlockerScreen::DescriptionTimeSettings(); break;
    case Mode::Dashboard:
        why = Client::Strings::HomePlay::BlockerScreen::DescriptionDashboardSettings();
        break;
    case Mode::LogOut: why = Client::Strings::HomePlay::BlockerScreen::DescriptionLogOutSettings(); break;
    }
    // Only the text is built here; the answer is derived from _a and _b on demand. With 4 and 7
    // the question shows "4 + 7" and ExpectedAnswer() gives 11.
    std::string sum = std::to_string(_a) + " + " + std::to_string(_b);
    _blocker->GetLayout().DescriptionText->SetText(why);
    const auto& layout = _blocker->Display();
    layout.QuestionText->SetText(Engine::Format(Client::Strings::HomePlay::BlockerScreen::Question(), sum));
    layout.AnswerInputField->SetText("");
}

void ParentAuthenticationScreen::Check() {
    if (_answered)
        return;
    const auto& layout = _blocker->Display();
    const std::string& typed = layout.AnswerInputField->Text();
    // -1 stands for no usable answer. The operands are positive, so it can never equal the
    // expected sum.
    int given = -1;
    try {
        size_t used = 0;
        given = typed.empty() ? -1 : std::stoi(typed, &used);
        // std::stoi stops at the first character that is not part of the number, so "11x" would
        // pass as 11. Here used is 2 while the text has 3 characters, and the answer is rejected.
        // Text with no number, or one too large for int, throws and ends up as -1 as well.
        if (used != typed.size())
            given = -1;
    } catch (const std::exception&) {
        given = -1;
    }
    if (given != ExpectedAnswer()) {
        layout.IncorrectAnswerMessage->SetActive(true);
        Engine::TweenOptions shake;
        shake.Time = 0.35f;
        Engine::Tweener::ShakePosition(*_blocker->GetLayout().ParentAuthorisationDisplay.Get(),
                                       glm::vec3(12, 0, 0), shake);
        // A miss replaces the sum and empties the field, so trying number after number against one
        // question does not work. The message shown above stays visible, since NewQuestion does
        // not hide it.
        NewQuestion();
        return;
    }
    if (_mode == Mode::Dashboard)
        _dashboardPassed = true;
    Finish(Result::Confirmed);
}

void ParentAuthenticationScreen::Finish(Result result) {
    if (_answered)
        return;
    // Set before the callback runs, so that a callback which leads back into Finish or Check
    // returns at once and the result is not reported twice.
    _answered = true;
    int minutes = _timeSetter ? _timeSetter->Minutes() : 0;
    if (_onAuth)
        _onAuth(result, minutes);
    // The callback may already have removed this screen, so ownership is asked again before
    // removing it.
    if (ScreenManager::Owns(*this))
        ScreenManager::Remove(*this);
}

} // namespace Client::Screens::Parents
