#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityConfigurations.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/FittingContent.h"
#include "activities/catalogue/ActivityCatalogue.h"
#include "activities/digital/FlashCards.h"
#include "activities/languagecheck/LanguageCheckActivity.h"
#include "activities/languagecheck/LanguageCheckUI.h"
#include "teacher/curriculum/CollectionManager.h"

#include "curriculum/CurriculumLocale.h"
#include "layouts/DigitalShared.h"

#include "framework/scene/GameCanvas.h"

#include "engine/core/Enum.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::LanguageCheck;

LanguageCheckActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<LanguageCheckActivity*>(sequence->MainLoop.Get()) : nullptr;
}

/// The view of the running check, once it stands.
LanguageCheckUI* View() {
    auto* game = CurrentGame();
    auto* ui = game ? game->UI() : nullptr;
    return ui && !ui->IsDeleted() && ui->IsInstatiated() ? ui : nullptr;
}

std::optional<glm::vec2> OnScreen(Engine::SceneObject* object) {
    auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
    if (!object || !object->ActiveInHierarchy() || !camera)
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(object->GetTransform().Position());
    return glm::vec2(point.x, point.y);
}

/// The cards the view shows now, row by row.
std::vector<Engine::SceneObject*> ShownCards(const LanguageCheckUI& ui) {
    std::vector<Engine::SceneObject*> shown;
    for (auto* holder : {ui.GetLayout().Row1SceneNode.Get(), ui.GetLayout().Row2SceneNode.Get(),
                         ui.GetLayout().LargeContentContainer.Get()})
        if (holder && holder->ActiveInHierarchy())
            for (const auto& child : holder->Children())
                if (child->ActiveSelf())
                    shown.push_back(child.Get());
    return shown;
}

int ActiveChildren(Engine::SceneObject* holder) {
    int count = 0;
    if (holder && holder->ActiveInHierarchy())
        for (const auto& child : holder->Children())
            count += child->ActiveSelf() ? 1 : 0;
    return count;
}

/// `lc-card-N` (the Nth card shown, from 1), `lc-next`, `lc-prev` (the page arrows),
/// `lc-more`, `lc-back` (the arrows of the cards) and `lc-question`.
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("lc-"))
        return std::nullopt;
    auto* ui = View();
    if (!ui)
        return std::nullopt;
    const auto& layout = ui->GetLayout();
    if (name == "lc-next")
        return OnScreen(layout.ButtonRightSceneNode.Get());
    if (name == "lc-prev")
        return OnScreen(layout.ButtonLeftSceneNode.Get());
    if (name == "lc-more")
        return OnScreen(&layout.RightCardPaginationButton->Owner());
    if (name == "lc-back")
        return OnScreen(&layout.LeftCardPaginationButton->Owner());
    if (name == "lc-question")
        return OnScreen(&layout.GrammarSentenceText->Owner());
    if (name.starts_with("lc-card-")) {
        const int index = std::stoi(std::string(name.substr(8)));
        auto shown = ShownCards(*ui);
        if (index < 1 || index > static_cast<int>(shown.size()))
            return std::nullopt;
        return OnScreen(shown[static_cast<size_t>(index - 1)]);
    }
    return std::nullopt;
}

std::string Arrows(bool left, bool right) {
    return left && right ? "both" : left ? "left" : right ? "right" : "none";
}

/// A check of the first built-in language check's first pages only, as a shorter data source
/// would give it.
void StartShortCheck(Context& c, size_t pages, const std::optional<std::string>& place) {
    using Client::Entities::ActivityLauncher::ActivityConfigurations;
    using Orvane::Curriculum::Data::VexelActivityType;
    if (!Client::Activities::ActivityManager::IsInitialised())
        Client::Activities::ActivityManager::Initialize();
    if (!ActivityConfigurations::IsInitialised()) {
        Client::Activities::RegisterActivities();
        ActivityConfigurations::Initialise();
    }
    const bool classroom = c.GetOptions().Edition == "classroom";
    EnsureEditionHost(classroom);
    EnsureAssetKeys();
    Client::Activities::EnsureCurriculumAndModel();
    Engine::Ref<LanguageCheckActivityData> data;
    for (const auto& document : Client::Teacher::CollectionManager::CurriculumObjects().Documents())
        if (auto check = Engine::Cast<Client::Classroom::Curriculum::CurriculumLanguageCheck>(document);
            check &&
            (!place || (check->BackgroundScene && Engine::EnumName(*check->BackgroundScene) == *place))) {
            data = Engine::New<LanguageCheckActivityData>(*check);
            break;
        }
    if (!data)
        throw Failure("the curriculum has no language check" + (place ? " at " + *place : std::string()));
    if (data->Pages.size() > pages)
        data->Pages.resize(pages);
    auto configuration = ActivityConfigurations::GetInstance().TryGet(VexelActivityType::LanguageCheck);
    if (!configuration)
        throw Failure("no activity LanguageCheck is registered");
    auto sequence = Client::Activities::StartRun(configuration, data, nullptr, classroom);
    for (int i = 0; i < 600 && !sequence->IsDeleted() && sequence->IsLoading(); ++i) {
        Engine::AssetStore::WaitIdle();
        c.Frame();
    }
}

} // namespace

/// Tap targets and conditions of the language check: `tap lc-card-N`, `tap lc-next` and the
/// others of Target; `wait-for languagecheck ...`.
void RegisterLanguageCheckTargets() {
    Commands::AddResolver(&Target);
    // `languagecheck-pages N [PLACE]`: a check of the first N pages of the first built-in
    // language check, or of the first one shown over that painted place (GrassyHill,
    // FishingHole).
    Commands::Register("languagecheck-pages", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("usage: languagecheck-pages N [PLACE]");
        StartShortCheck(c, static_cast<size_t>(std::stoul(a[0])),
                        a.size() == 2 ? std::optional<std::string>(a[1]) : std::nullopt);
    });
    // `languagecheck page TEXT ARROWS`: the page counter reads TEXT and the page arrows shown
    // are both, left, right or none (none: the counter is hidden); `languagecheck cards ROW1
    // ROW2 ARROWS`: the rows hold so many cards and the card arrows shown are ARROWS;
    // `languagecheck large N`: N large cards; `languagecheck sentence WORDS...`: the bubble
    // shows that sentence; `languagecheck question WORDS...`; `languagecheck quiet`: no tap's
    // feedback runs; `languagecheck pages N`: the check holds N valid pages; `languagecheck
    // teaching CULTURE`.
    Commands::RegisterCondition("languagecheck", [](Context&, const std::vector<std::string>& a) {
        auto usage = [] {
            return Failure("usage: wait-for languagecheck page TEXT ARROWS|cards ROW1 ROW2 ARROWS|large N|"
                           "sentence WORDS...|question WORDS...|quiet|pages N|teaching CULTURE");
        };
        if (a.empty())
            throw usage();
        auto* game = CurrentGame();
        if (a[0] == "pages" && a.size() == 2)
            return game && static_cast<int>(game->PresentationPages().size()) == std::stoi(a[1]);
        auto* ui = View();
        if (!ui)
            return false;
        const auto& layout = ui->GetLayout();
        auto rest = [&] {
            std::string text;
            for (size_t i = 1; i < a.size(); ++i)
                text += (i > 1 ? " " : "") + a[i];
            return text;
        };
        if (a[0] == "page" && a.size() == 3) {
            const bool shown = layout.PaginationSceneNode->ActiveSelf();
            const std::string arrows = shown ? Arrows(layout.ButtonLeftSceneNode->ActiveSelf(),
                                                      layout.ButtonRightSceneNode->ActiveSelf())
                                             : "none";
            return layout.PaginationText->GetText() == a[1] && arrows == a[2];
        }
        if (a[0] == "cards" && a.size() == 4)
            return ActiveChildren(layout.Row1SceneNode.Get()) == std::stoi(a[1]) &&
                   ActiveChildren(layout.Row2SceneNode.Get()) == std::stoi(a[2]) &&
                   Arrows(layout.LeftCardPaginationButton->Owner().ActiveSelf(),
                          layout.RightCardPaginationButton->Owner().ActiveSelf()) == a[3];
        if (a[0] == "large" && a.size() == 2)
            return ActiveChildren(layout.LargeContentContainer.Get()) == std::stoi(a[1]);
        if (a[0] == "sentence")
            return layout.TextSceneNode->ActiveSelf() && layout.SentenceText->GetText() == rest();
        if (a[0] == "question")
            return layout.GrammarSentenceText->Owner().ActiveSelf() &&
                   layout.GrammarSentenceText->GetText() == rest();
        if (a[0] == "quiet")
            return ui->CurrentFeedback() == nullptr;
        // `languagecheck teaching CULTURE`: the check is shown in that English (EnglishUs).
        if (a[0] == "teaching" && a.size() == 2)
            return Engine::EnumName(Orvane::Curriculum::Data::CurriculumLocale::CurrentTeachingCulture()) ==
                   a[1];
        throw usage();
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("languagecheck", &RegisterLanguageCheckTargets);

} // namespace Drive
