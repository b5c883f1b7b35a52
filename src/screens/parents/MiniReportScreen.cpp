/*
 * Shows a grown-up what the child has learnt in this session and records where to go next. Loading
 * fills the panel from the session report and connects two buttons, one to carry on and one for
 * the parents' dashboard, which may ask the grown-ups' question first. Both end in Close, which
 * stores the result before the screen goes, so that handlers of the Deleted event can read it.
 */
#include "screens/parents/MiniReportScreen.h"

#include "screens/parents/ParentAuthenticationScreen.h"
#include "screens/parents/SessionReport.h"

#include "assets/Screens.h"
#include "layouts/ParentDashboard.h"
#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "world/stories/DialogueNode.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

namespace Client::Screens::Parents {

using Tech::Vexel::ScreenManager;

MiniReportScreen::Panel::Panel(Tech::Vexel::Scope& scope) : CanvasLayoutWrapper(scope) {}
MiniReportScreen::Panel::Panel(const Panel& other) : CanvasLayoutWrapper(other) {}
MiniReportScreen::Panel::~Panel() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MiniReportScreen::Panel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::MiniReport::MiniReportUI);
}

MiniReportScreen::~MiniReportScreen() = default;

// The flag records whether play time has run out; PostLoad then puts that message above the
// report's text.
Engine::Ref<MiniReportScreen> MiniReportScreen::Create(bool timeExpired) {
    return Engine::New<MiniReportScreen>(timeExpired);
}

void MiniReportScreen::CreatePhysicals() { _panel = Engine::New<Panel>(*this); }

// The panel is instantiated before its layout is read, because the texts and buttons are reached
// through it.
void MiniReportScreen::PostLoad() {
    _panel->Instantiate();
    _panel->SetCanvasAsParent();
    const auto& l = _panel->GetLayout();
    std::string name = Client::Dialogue::DialogueNode::PlayerName();
    if (name.empty())
        name = Client::Strings::Dashboard::ParentDashboardReports::YourChild();
    l.TitleNameText->SetText(name);
    l.LearningProgressText->SetText(Client::Strings::MiniReport::LearningProgress());
    auto words = SessionReport::WordsLearnt();
    // One test on the word list decides between the two sets of panels, so exactly one of them is
    // active.
    bool progress = !words.empty();
    l.ProgressPanel->SetActive(progress);
    l.ContinueToImprovePanel->SetActive(!progress);
    l.NoProgressionSceneNode->SetActive(!progress);
    l.NoProgressionText->SetText(Client::Strings::MiniReport::NoProgressionMade());
    if (progress) {
        std::string list;
        // At most eight words are named; a ninth and later ones are left out without a mark.
        for (size_t i = 0; i < words.size() && i < 8; ++i)
            list += (i ? ", " : "") + words[i];
        // A session of less than a minute is shown as 1, not 0.
        l.InTheLastMinutesText->SetText(Engine::Format(Client::Strings::MiniReport::LastMinutesMadeProgress(),
                                                       std::max(1, SessionReport::Minutes()), name) +
                                        "\n" + list);
    } else {
        l.InTheLastMinutesText->SetText(Client::Strings::MiniReport::ContinuePlayingImprove());
    }
    // At the end of play time the report says so first; the grown-up decides about more.
    if (_timeExpired)
        l.InTheLastMinutesText->SetText(Client::Strings::HomePlay::PlayTimeOver() + "\n" +
                                        l.InTheLastMinutesText->GetText());
    l.ContinueLearningButton->OnClick.Add(this, [this] { Close(ResultKind::Closed); });
    l.ParentDashboardButton->OnClick.Add(this, [this] {
        // The question may outlast this report, so its callback holds a weak handle and does
        // nothing once the report has gone.
        Engine::Weak<MiniReportScreen> self(this);
        // The report closes only on Confirmed; after any other result it stays open and the
        // grown-up can choose again.
        auto gate = ParentAuthenticationScreen::Overlay(
            [self](ParentAuthenticationScreen::Result result) {
                if (auto* report = self.Get();
                    report && result == ParentAuthenticationScreen::Result::Confirmed)
                    report->Close(ResultKind::ToParentDashboard);
            },
            ParentAuthenticationScreen::Mode::Dashboard);
        // Once a grown-up has answered, the parents' area opens without asking again.
        if (!gate)
            Close(ResultKind::ToParentDashboard);
    });
    // The container grows from 0.8 in 0.35 seconds; OutBack carries it slightly past its final
    // size before it settles.
    Engine::TweenOptions pop;
    pop.Time = 0.35f;
    pop.Ease = Engine::EaseType::OutBack;
    Engine::Tweener::ScaleFrom(*l.MainContainerSceneNode.Get(), glm::vec3(0.8f), pop);
}

// The result must be set before the removal: the code that opened the report reads it in its
// Deleted handler and would otherwise see the old value.
void MiniReportScreen::Close(ResultKind result) {
    _result = result;
    // A report that the manager does not own deletes itself, and the check keeps a second Close
    // from deleting it twice.
    if (ScreenManager::Owns(*this))
        ScreenManager::Remove(*this);
    else if (!IsDeleted())
        Delete();
}

} // namespace Client::Screens::Parents
