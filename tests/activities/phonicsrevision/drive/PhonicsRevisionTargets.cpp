#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/phonicsrevision/PhonicsRevisionActivity.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

namespace Drive {

namespace {

using namespace Client::Activities::Activities2D::PhonicsRevision;

PhonicsRevisionActivity* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<PhonicsRevisionActivity*>(sequence->MainLoop.Get()) : nullptr;
}

PhonicsRevisionCard* CardAt(int index) {
    auto* game = Game();
    if (!game || index < 1 || index > static_cast<int>(game->Cards().size()))
        return nullptr;
    auto* card = game->Cards()[static_cast<size_t>(index - 1)].Get();
    return card && !card->IsDeleted() && card->IsInstatiated() ? card : nullptr;
}

/// `pr-card-N`: the Nth card of the board, from the left.
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("pr-card-"))
        return std::nullopt;
    auto* card = CardAt(std::stoi(std::string(name.substr(8))));
    auto* rect = card ? card->SceneNode().GetComponent<Engine::UI::RectTransform>() : nullptr;
    return rect ? std::optional<glm::vec2>(ScreenCentre(*rect)) : std::nullopt;
}

} // namespace

/// Targets and conditions of phonics revision.
void RegisterPhonicsRevisionTargets() {
    Commands::AddResolver(&Target);
    // `phonicsrevision board N`: the board is laid out with N cards; `phonicsrevision words N`:
    // it was given N words to show; `phonicsrevision card N WORD GRAPHEME X`: the Nth card
    // shows the word's text (markup and all) and grapheme and stands X canvas units from the
    // row's centre; `phonicsrevision playing N`: the Nth card sounds and no other does (0: none).
    Commands::RegisterCondition("phonicsrevision", [](Context&, const std::vector<std::string>& a) {
        const char* usage =
            "usage: wait-for phonicsrevision board N|words N|card N WORD GRAPHEME X|playing N";
        if (a.empty())
            throw Failure(usage);
        auto* game = Game();
        if (!game)
            return false;
        if (a[0] == "board" && a.size() == 2)
            return game->BoardReady() && static_cast<int>(game->Cards().size()) == std::stoi(a[1]);
        if (a[0] == "words" && a.size() == 2)
            return static_cast<int>(game->WordsWithPhonics().size()) == std::stoi(a[1]);
        if (a[0] == "card" && a.size() == 5) {
            auto* card = CardAt(std::stoi(a[1]));
            if (!card)
                return false;
            const float x = card->SceneNode().GetTransform().LocalPosition().x;
            return card->WordText() == a[2] && card->GraphemeText() == a[3] &&
                   std::abs(x - std::stof(a[4])) < 0.01f;
        }
        if (a[0] == "playing" && a.size() == 2) {
            const int wanted = std::stoi(a[1]);
            for (int i = 1; i <= static_cast<int>(game->Cards().size()); ++i) {
                auto* card = CardAt(i);
                if (card && card->Playing() != (i == wanted))
                    return false;
            }
            return wanted == 0 || (CardAt(wanted) && CardAt(wanted)->Playing());
        }
        throw Failure(usage);
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("phonicsrevision", &RegisterPhonicsRevisionTargets);
} // namespace

} // namespace Drive
