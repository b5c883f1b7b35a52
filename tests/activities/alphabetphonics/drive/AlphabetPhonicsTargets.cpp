#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/alphabetphonics/AlphabetPhonicsActivity.h"
#include "activities/alphabetphonics/AlphabetPhonicsPhysicals.h"
#include "world/actors/KidCustomizer.h"
#include "world/actors/StudentHat.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Drive {

namespace {

using namespace Client::Activities::AlphabetPhonics;

AlphabetPhonicsActivity* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<AlphabetPhonicsActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> OnCanvas(Engine::SceneObject* object) {
    auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
    if (!object || !object->ActiveInHierarchy() || !camera)
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(object->GetTransform().Position());
    return glm::vec2(point.x, point.y);
}

/// `ap-letter-L` (the letter L of the panel), `ap-play` (the panel's button), `ap-previous`
/// and `ap-next`.
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("ap-"))
        return std::nullopt;
    auto* game = Game();
    if (!game)
        return std::nullopt;
    auto* panel = game->Selection();
    const bool panelUp = panel && !panel->IsDeleted() && panel->IsInstatiated();
    if (name.starts_with("ap-letter-") && name.size() == 11 && panelUp) {
        for (auto& button : panel->Buttons())
            if (button->Alphabet() == static_cast<char16_t>(name[10]))
                return OnCanvas(&button->SceneNode());
        return std::nullopt;
    }
    if (name == "ap-play" && panelUp)
        return OnCanvas(panel->SceneNode().Find("Modal/Button"));
    auto* navigation = game->Navigation();
    if (!navigation || navigation->IsDeleted() || !navigation->IsInstatiated())
        return std::nullopt;
    if (name == "ap-previous")
        return OnCanvas(navigation->SceneNode().Find("Container/PrevButton"));
    if (name == "ap-next")
        return OnCanvas(navigation->SceneNode().Find("Container/NextButton"));
    return std::nullopt;
}

} // namespace

/// Targets and conditions of alphabet phonics.
void RegisterAlphabetPhonicsTargets() {
    Commands::AddResolver(&Target);
    // `alphabet panel L`: the letter panel is up with L on; `alphabet steps LIST`: the steps of
    // the letter by name ("Intro,AlphabetPhonicsAnt2,...,Outro"); `alphabet step N`: the viewer
    // stands at step N (from 0); `alphabet word TEXT`: the word shown, its letter coloured, is
    // TEXT; `alphabet focus left|middle|right`: where its coloured letter stands; `alphabet picture`: a
    // word's picture shows; `alphabet kid`: the word is shown by a dressed child, standing in its
    // place with its hat on; `alphabet heard L WORD`: the shown word's move has reached the
    // moments its letter L and then the word are said; `alphabet letter`: the letter shows; `alphabet buttons
    // P N`: Previous and Next can be pressed (1) or not (0); `alphabet over`; `alphabet given`: the data
    // named the letter.
    Commands::RegisterCondition("alphabet", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for alphabet panel L|steps LIST|step N|word TEXT|focus F|picture|"
                          "letter|buttons P N|over");
        auto* game = Game();
        if (!game)
            return false;
        if (a[0] == "panel" && a.size() == 2) {
            auto* panel = game->Selection();
            if (!panel || panel->IsDeleted() || !panel->IsInstatiated() || panel->Buttons().size() != 26)
                return false;
            for (auto& button : panel->Buttons())
                if (auto* toggle = button->Toggle(); toggle && toggle->IsOn())
                    return button->Alphabet() == static_cast<char16_t>(a[1][0]);
            return false;
        }
        if (a[0] == "steps" && a.size() == 2) {
            std::string steps;
            for (const auto& step : game->StepNames())
                steps += (steps.empty() ? "" : ",") + step;
            return steps == a[1];
        }
        auto* navigation = game->Navigation();
        if (a[0] == "step" && a.size() == 2)
            return navigation && navigation->IsInstatiated() && navigation->State.Index == std::stoi(a[1]);
        if (a[0] == "word" && a.size() == 2)
            return game->Word() && !game->Word()->IsDeleted() && game->Word()->Text() == a[1];
        if (a[0] == "focus" && a.size() == 2) {
            auto* word = game->Word();
            if (!word || word->IsDeleted())
                return false;
            const auto focus = word->Focus();
            return a[1] == (focus == VocabText::FocusPart::Left    ? "left"
                            : focus == VocabText::FocusPart::Right ? "right"
                                                                   : "middle");
        }
        if (a[0] == "picture" && a.size() == 1)
            return game->Picture() && !game->Picture()->IsDeleted() && game->Picture()->IsInstatiated();
        if (a[0] == "heard" && a.size() == 3) {
            // The shown word's focus move raised its "phoneme" event with the letter and its
            // "vocab" event with the word.
            static Engine::Weak<VocabText> listened;
            static std::string phoneme, word;
            auto* shown = game->Word();
            if (shown && !shown->IsDeleted() && shown != listened.Get()) {
                listened = shown;
                phoneme.clear();
                word.clear();
                shown->PhonemeEventReached.Add(
                    [](char16_t letter) { phoneme = std::string(1, char(letter)); });
                shown->VocabEventReached.Add([](const std::string& text) { word = text; });
            }
            return phoneme == a[1] && word == a[2];
        }
        if (a[0] == "kid" && a.size() == 1) {
            auto* kid = dynamic_cast<Client::Activities::AlphabetPhonics::VocabKid*>(game->Picture());
            return kid && !kid->IsDeleted() && kid->IsInstatiated() && kid->Customizer() &&
                   kid->Customizer()->Hat() && kid->Customizer()->Hat()->HasSceneNode();
        }
        if (a[0] == "letter" && a.size() == 1)
            return game->Letter() && game->Letter()->IsInstatiated() && game->Letter()->Showing();
        if (a[0] == "buttons" && a.size() == 3)
            return navigation && navigation->IsInstatiated() &&
                   navigation->PreviousShown() == (a[1] == "1") && navigation->NextShown() == (a[2] == "1");
        if (a[0] == "over" && a.size() == 1)
            return game->Over();
        if (a[0] == "given" && a.size() == 1)
            return game->ParameterIsGiven();
        throw Failure("usage: wait-for alphabet panel L|steps LIST|step N|word TEXT|focus "
                      "F|picture|kid|heard L WORD|letter|buttons P N|over");
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("alphabet", &RegisterAlphabetPhonicsTargets);
} // namespace

} // namespace Drive
