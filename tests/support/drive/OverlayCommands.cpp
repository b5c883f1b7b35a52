#include "support/drive/OverlayCommands.h"

#include "support/drive/Driver.h"

#include "layouts/CommonScreens.h"
#include "screens/overlay/CommonUI.h"
#include "screens/overlay/CommonUICrowns.h"
#include "screens/overlay/CommonUIGameWorld.h"
#include "screens/overlay/EffortMeter.h"
#include "screens/overlay/PlayTimeScreens.h"
#include "screens/parents/LearningJourneyScreen.h"
#include "screens/parents/ParentAuthenticationScreen.h"
#include "screens/parents/SessionReport.h"
#include "screens/parents/StickerBookScreen.h"
#include "screens/popups/ClientUpdatePopup.h"
#include "screens/worldmap/WorldMapScreen.h"

#include "app/services/GameManager.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/Scope.h"
#include "framework/scene/Screen.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/platform/Storage.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <chrono>

namespace Drive {

namespace {

using Client::Screens::Common::CommonUI;
using Client::Screens::Common::CommonUIGameWorld;

/// Stands in for the home runtime until it installs the overlay itself: the scope the overlay
/// loads in, shown over the entered area.
class OverlayHost : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override { CommonUIGameWorld::Initialize(*this); }
    void PostLoad() override {
        CommonUI::InstantiateMaster();
        CommonUI::SetVisible(CommonUI::DisplayMode::Main, true, true, true);
    }
};

Engine::Ref<OverlayHost>& Host() {
    static Engine::Ref<OverlayHost> host;
    return host;
}

int& Baseline() {
    static int count = 0;
    return count;
}

std::chrono::minutes& ClockOffset() {
    static std::chrono::minutes offset{0};
    return offset;
}

CommonUI::DisplayMode ParseMode(const std::string& name) {
    static const std::pair<const char*, CommonUI::DisplayMode> modes[] = {
        {"Main", CommonUI::DisplayMode::Main},
        {"MainWithoutBottom", CommonUI::DisplayMode::MainWithoutBottom},
        {"InGame", CommonUI::DisplayMode::InGame},
        {"HIDDEN", CommonUI::DisplayMode::Hidden},
    };
    for (const auto& [n, mode] : modes)
        if (name == n)
            return mode;
    throw Failure("no overlay mode \"" + name + "\"");
}

Tech::Vexel::Screen* TopScreen() { return Tech::Vexel::ScreenManager::Current(); }

} // namespace

Engine::SceneObject* FindUnder(std::string_view path, Engine::SceneObject* root) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    Engine::SceneObject* found = nullptr;
    std::function<bool(Engine::SceneObject&)> walk = [&](Engine::SceneObject& o) {
        if (!o.ActiveInHierarchy() || o.IsDestroyed())
            return false;
        if (o.Name().starts_with(first)) {
            Engine::SceneObject* hit = slash == std::string_view::npos ? &o : o.Find(path.substr(slash + 1));
            if (hit && hit->ActiveInHierarchy()) {
                found = hit;
                return true;
            }
        }
        for (const auto& child : o.Children())
            if (walk(*child))
                return true;
        return false;
    };
    if (root)
        walk(*root);
    // Every screen draws on the game canvas.
    else if (auto* canvas = Tech::Vexel::GameCanvas::Canvas())
        walk(canvas->Owner());
    return found;
}

void RegisterOverlayCommands() {
    Client::Screens::Common::InstallPlayTimeScreens();
    Commands::AddResolver([](std::string_view name) -> std::optional<glm::vec2> {
        if (name.substr(0, 3) != "in:")
            return std::nullopt;
        auto* object = FindUnder(name.substr(3));
        auto* rect = object ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (!rect)
            return std::nullopt;
        return ScreenCentre(*rect);
    });
    Commands::RegisterCondition("shown", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("shown A/B");
        return FindUnder(a[0]) != nullptr;
    });
    // `overlay`: shows the home overlay over the entered area, as the home runtime does.
    Commands::Register("overlay", [](Context& c, const std::vector<std::string>&) {
        // The home runtime's own overlay serves when it has one; the driver's stands in else.
        bool shown = CommonUI::Instance() && CommonUI::Instance()->IsInstatiated();
        if (!shown && (!Host() || Host()->IsDeleted())) {
            Host() = Engine::New<OverlayHost>();
            c.WaitUntil(
                [] {
                    Engine::AssetStore::WaitIdle();
                    return CommonUI::Instance() && CommonUI::Instance()->IsInstatiated();
                },
                10.0, "the overlay to load");
        }
        CommonUI::SetVisible(CommonUI::DisplayMode::Main, true, true, true);
        Baseline() = Tech::Vexel::ScreenManager::Count();
        c.Frame();
    });
    // `crown N AT-LEAST`: the Nth crown of the overlay (from 1) is filled at least that far.
    Commands::RegisterCondition("crown", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("crown N AT-LEAST");
        auto* crowns = CommonUI::Instance() ? CommonUI::Instance()->UICrowns() : nullptr;
        const size_t index = size_t(std::stoi(a[0]) - 1);
        if (!crowns || index >= crowns->Crowns().size())
            return false;
        return crowns->Crowns()[index]->FillAmount() >= std::stof(a[1]) - 1e-4f;
    });
    // `crown-playing N STATE`: the Nth crown's animator shows that state ("Crown2Enter"...).
    Commands::RegisterCondition("crown-playing", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("crown-playing N STATE");
        auto* crowns = CommonUI::Instance() ? CommonUI::Instance()->UICrowns() : nullptr;
        const size_t index = size_t(std::stoi(a[0]) - 1);
        return crowns && index < crowns->Crowns().size() && crowns->Crowns()[index]->CurrentState() == a[1];
    });
    Commands::RegisterCondition("overlay-mode", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("overlay-mode MODE");
        return CommonUI::Instance() && CommonUI::CurrentDisplayMode() == ParseMode(a[0]);
    });
    // `screens-above N`: N screens stand above what was on the stack when the overlay came.
    Commands::RegisterCondition("screens-above", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("screens-above COUNT");
        return Tech::Vexel::ScreenManager::Count() == Baseline() + std::stoi(a[0]);
    });
    // `top NAME`: the screen on top is of that kind (its own name, as the stack prints it).
    Commands::RegisterCondition("top", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("top SCREEN");
        auto* top = TopScreen();
        return top && top->ToString().find(a[0]) != std::string::npos;
    });
    // `sticker-page N`: the sticker book on top shows its page N (from 0), no turn under way.
    Commands::RegisterCondition("sticker-page", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("sticker-page N");
        auto* book = dynamic_cast<Client::Screens::Parents::StickerBookScreen*>(TopScreen());
        return book && !book->IsTurning() && book->Page() == std::stoi(a[0]);
    });
    // `sticker-turning`: the sticker book on top is turning a page.
    Commands::RegisterCondition("sticker-turning", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("sticker-turning");
        auto* book = dynamic_cast<Client::Screens::Parents::StickerBookScreen*>(TopScreen());
        return book && book->IsTurning();
    });
    // `map-at PLACE`: the world map puts the child at that place.
    Commands::RegisterCondition("map-at", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("map-at PLACE");
        auto at = Client::Screens::WorldMap::WorldMapScreen::DetermineCurrentLocation();
        if (!at)
            return a[0] == "none";
        return Engine::EnumName(at->Where) == a[0];
    });
    // `play-time MINUTES`: a play period of that length starts now.
    Commands::Register("play-time", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("play-time MINUTES");
        Client::GameManager::StartGameMode(Client::GameMode::FreePlay, std::chrono::minutes(std::stoi(a[0])));
        c.Frame();
    });
    // `advance-clock MINUTES`: the wall clock jumps ahead, as if the child had played on.
    Commands::Register("advance-clock", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("advance-clock MINUTES");
        ClockOffset() += std::chrono::minutes(std::stoi(a[0]));
        Engine::Clock::SetSources(nullptr, [] { return std::chrono::system_clock::now() + ClockOffset(); });
        c.Frame();
    });
    // `play-left MIN MAX`: the minutes left of the play period lie between the two.
    Commands::RegisterCondition("play-left", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("play-left MIN MAX");
        auto left = std::chrono::duration_cast<std::chrono::seconds>(Client::GameManager::EndTime -
                                                                     Engine::Clock::UtcNow());
        double minutes = double(left.count()) / 60.0;
        return Client::GameManager::IsRecordingPlaytime() && minutes >= std::stod(a[0]) &&
               minutes <= std::stod(a[1]);
    });
    // `gate-answer [WRONG]`: types the grown-ups' answer (or a wrong one) into the gate's field.
    Commands::Register("gate-answer", [](Context& c, const std::vector<std::string>& a) {
        auto* gate = dynamic_cast<Client::Screens::Parents::ParentAuthenticationScreen*>(TopScreen());
        if (!gate)
            throw Failure("the grown-ups' question is not on top");
        auto field = c.Locate("AnswerField");
        if (!field)
            throw Failure("the answer field is not on the screen");
        c.Tap(*field);
        int answer = gate->ExpectedAnswer() + (a.empty() ? 0 : 1);
        Engine::Input::QueueText(std::to_string(answer));
        c.Frame();
    });
    // `version-check MINIMUM LATEST`: the update check against the versions the store names, as
    // if the service had answered with them; the popup shows when this build is older.
    Commands::Register("version-check", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("version-check MINIMUM LATEST");
        Client::VersionCheck::CheckVersion(a[0], a[1]);
        c.Frame();
    });
    // `effort-meter`: the developer menu's switch of the effort meter.
    Commands::Register("effort-meter", [](Context& c, const std::vector<std::string>&) {
        Client::Screens::Common::EffortMeter::ToggleEffortMeter();
        c.Frame();
    });
    // `data-file NAME FIXTURE`: the application's data folder holds the fixture (beside the
    // script) under that name, as if an earlier run had saved it.
    Commands::Register("data-file", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("data-file NAME FIXTURE");
        auto bytes = Engine::Storage::ReadFile(c.GetOptions().Script.parent_path() / a[1]);
        if (!bytes)
            throw Failure("no fixture " + a[1] + " beside the script");
        Engine::Storage::WriteFileAtomic(Engine::Storage::Inside(Engine::Storage::DataFolder(), a[0]),
                                         *bytes);
    });
    // `journey STOPS PAGE`: the learning journey on top shows that many stops and that page.
    Commands::RegisterCondition("journey", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("journey STOPS PAGE");
        auto* journey = dynamic_cast<Client::Screens::Parents::LearningJourneyScreen*>(TopScreen());
        return journey && journey->Journey().Stops.size() == std::stoul(a[0]) &&
               journey->ShownPage() + 1 == std::stoi(a[1]);
    });
    // `learnt WORD`: the report counts a right answer for the word.
    Commands::Register("learnt", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("learnt WORD");
        Client::Screens::Parents::SessionReport::Record(a[0], true);
    });
}

} // namespace Drive
