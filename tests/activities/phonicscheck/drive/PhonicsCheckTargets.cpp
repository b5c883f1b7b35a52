#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/phonicscheck/PhonicFlashCard.h"
#include "activities/phonicscheck/PhonicsCheckActivity.h"
#include "activities/phonicscheck/PhonicsCheckUI.h"

#include "layouts/DigitalShared.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

#include <cmath>

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::PhonicsCheck;

PhonicsCheckUI* View() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    auto* game = sequence ? dynamic_cast<PhonicsCheckActivity*>(sequence->MainLoop.Get()) : nullptr;
    auto* ui = game ? game->UI() : nullptr;
    return ui && !ui->IsDeleted() && ui->IsInstatiated() ? ui : nullptr;
}

/// The cards of the page shown, left to right.
std::vector<Engine::Ref<PhonicFlashCard>> Shown(const PhonicsCheckUI& ui) {
    if (ui.Pages().empty())
        return {};
    return ui.Pages()[static_cast<size_t>(ui.CurrentPageIndex())].Cards;
}

std::optional<glm::vec2> OnScreen(Engine::SceneObject* object) {
    auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
    if (!object || !object->ActiveInHierarchy() || !camera)
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(object->GetTransform().Position());
    return glm::vec2(point.x, point.y);
}

/// `pc-card-N` (the Nth card of the page, from 1), `pc-next` and `pc-prev`.
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("pc-"))
        return std::nullopt;
    auto* ui = View();
    if (!ui)
        return std::nullopt;
    if (name == "pc-next")
        return OnScreen(ui->GetLayout().ButtonRightSceneNode.Get());
    if (name == "pc-prev")
        return OnScreen(ui->GetLayout().ButtonLeftSceneNode.Get());
    if (name.starts_with("pc-card-")) {
        const int index = std::stoi(std::string(name.substr(8)));
        auto cards = Shown(*ui);
        if (index < 1 || index > static_cast<int>(cards.size()))
            return std::nullopt;
        return OnScreen(&cards[static_cast<size_t>(index - 1)]->SceneNode());
    }
    return std::nullopt;
}

} // namespace

/// Tap targets and conditions of the phonics check: `tap pc-card-N`, `tap pc-next`, `tap
/// pc-prev`; `wait-for phonicscheck ...`.
void RegisterPhonicsCheckTargets() {
    Commands::AddResolver(&Target);
    // `phonicscheck page TEXT ARROWS`: the counter reads TEXT and the arrows shown are both,
    // left, right or none; `phonicscheck cards N`: the page shows N cards; `phonicscheck at N X`:
    // the Nth card stands at x = X on the view; `phonicscheck playing any|none`: a card sounds its
    // word out or none does; `phonicscheck swelling N`: a written part of the Nth card is
    // larger than at rest, `phonicscheck rest N` none is; `phonicscheck word N TEXT`: the Nth card's word
    // reads TEXT.
    Commands::RegisterCondition("phonicscheck", [](Context&, const std::vector<std::string>& a) {
        auto usage = [] {
            return Failure("usage: wait-for phonicscheck page TEXT ARROWS|cards N|at N X|playing "
                           "any|none|swelling N|rest N|letters N COUNT|"
                           "word N TEXT");
        };
        if (a.empty())
            throw usage();
        auto* ui = View();
        if (!ui)
            return false;
        const auto& layout = ui->GetLayout();
        auto cards = Shown(*ui);
        auto card = [&](const std::string& number) -> PhonicFlashCard* {
            const int index = std::stoi(number);
            return index >= 1 && index <= static_cast<int>(cards.size())
                       ? cards[static_cast<size_t>(index - 1)].Get()
                       : nullptr;
        };
        if (a[0] == "page" && a.size() == 3) {
            const bool left = layout.ButtonLeftSceneNode->ActiveSelf(),
                       right = layout.ButtonRightSceneNode->ActiveSelf();
            const std::string arrows = !layout.PaginationSceneNode->ActiveSelf() ? "none"
                                       : left && right                           ? "both"
                                       : left                                    ? "left"
                                       : right                                   ? "right"
                                                                                 : "none";
            return layout.PaginationText->GetText() == a[1] && arrows == a[2];
        }
        if (a[0] == "cards" && a.size() == 2) {
            int active = 0;
            for (auto& each : cards)
                active += each->IsActive() ? 1 : 0;
            return active == std::stoi(a[1]);
        }
        if (a[0] == "at" && a.size() == 3) {
            auto* which = card(a[1]);
            return which && std::abs(which->LocalPosition().x - std::stof(a[2])) < 0.5f;
        }
        if (a[0] == "playing" && a.size() == 2)
            return (ui->CardsSoundingOut().Current() != nullptr) == (a[1] == "any");
        if ((a[0] == "swelling" || a[0] == "rest") && a.size() == 2) {
            auto* which = card(a[1]);
            if (!which)
                return false;
            bool swelling = false;
            for (auto& text : which->Texts())
                if (auto* object = text.Get(); object && object->GetTransform().LocalScale().x > 1.01f)
                    swelling = true;
            return swelling == (a[0] == "swelling");
        }
        // `phonicscheck letters N COUNT`: the Nth card shows COUNT written sounds.
        if (a[0] == "letters" && a.size() == 3) {
            auto* which = card(a[1]);
            int shown = 0;
            if (which)
                for (auto& text : which->Texts())
                    if (auto* object = text.Get(); object && object->ActiveInHierarchy() &&
                                                   object != &which->GetLayout().ExampleText->Owner())
                        ++shown;
            return which && shown == std::stoi(a[2]);
        }
        if (a[0] == "word" && a.size() >= 3) {
            auto* which = card(a[1]);
            std::string text;
            for (size_t i = 2; i < a.size(); ++i)
                text += (i > 2 ? " " : "") + a[i];
            return which && which->GetLayout().ExampleText->GetText() == text;
        }
        throw usage();
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("phonicscheck", &RegisterPhonicsCheckTargets);

} // namespace Drive
