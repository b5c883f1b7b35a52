#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/findfive/Find5Activity.h"
#include "activities/findfive/Find5Colouring.h"
#include "activities/findfive/Find5SpotTheDifference.h"
#include "activities/findfive/GenericNotificationStrip.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Drive {

namespace {

using namespace Client::Activities::Activities2D::Find5;

Find5Activity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<Find5Activity*>(sequence->MainLoop.Get()) : nullptr;
}

int Coloured(const Find5Activity& game) {
    int found = 0;
    if (auto* colouring = game.Colouring())
        for (const auto& item : colouring->SceneItems())
            found += item->HasButton() && item->Grayscale() < 0.01f ? 1 : 0;
    return found;
}

bool AllColoured(const Find5Activity& game) {
    int findable = 0;
    if (auto* colouring = game.Colouring())
        for (const auto& item : colouring->SceneItems())
            findable += item->HasButton() ? 1 : 0;
    return findable > 0 && Coloured(game) == findable;
}

/// The first difference still to spot, or the first spotted one.
SpotTheDifference::Difference* DifferenceOf(const Find5Activity& game, bool spotted) {
    auto* spot = game.SpotTheDifferences();
    if (!spot)
        return nullptr;
    for (const auto& difference : spot->Differences())
        if (difference->IsSelectable() != spotted)
            return difference.Get();
    return nullptr;
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("f5-"))
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    if (name == "f5-ready") {
        auto* ready = game->ReadyPrompt();
        if (!ready || ready->IsDeleted() || !ready->HasSceneNode())
            return std::nullopt;
        auto* button = ready->SceneNode().Find("Modal/Button");
        return button ? CanvasObjectOnScreen(*button) : std::nullopt;
    }
    if (name == "f5-strip") {
        auto* strip = game->Strip();
        if (!strip || strip->IsDeleted() || !strip->HasSceneNode())
            return std::nullopt;
        auto* band = strip->SceneNode().Find("Background");
        return band ? CanvasObjectOnScreen(*band) : std::nullopt;
    }
    // The thing being named: the first with a button still grey.
    if (name == "f5-item") {
        auto* colouring = game->Colouring();
        const auto named = colouring ? colouring->NamedItem() : nullptr;
        auto* image = named ? named->Image.Get() : nullptr;
        return image ? CanvasObjectOnScreen(image->Owner()) : std::nullopt;
    }
    // `f5-left`, `f5-right`: a difference still to spot on that side; `f5-spotted-right`: the
    // right side of one already spotted.
    const bool spotted = name == "f5-spotted-right";
    if (name == "f5-left" || name == "f5-right" || spotted) {
        auto* difference = DifferenceOf(*game, spotted);
        auto* area = difference ? difference->Area(name == "f5-left" ? 0 : 1) : nullptr;
        return area ? CanvasObjectOnScreen(*area) : std::nullopt;
    }
    // A place of the left picture where nothing differs.
    if (name == "f5-same") {
        auto* spot = game->SpotTheDifferences();
        auto* parent = spot ? spot->Parent.Get() : nullptr;
        for (auto* rect : parent ? parent->GetComponentsInChildren<Engine::UI::RectTransform>()
                                 : std::vector<Engine::UI::RectTransform*>{})
            if (const auto& own = rect->Owner().Name(); own == "Turtle" || own == "Tree" || own == "Bike")
                return CanvasObjectOnScreen(rect->Owner());
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

/// Tap targets and conditions of find five: `tap f5-ready`, `tap f5-strip`, `tap f5-item`,
/// `tap f5-left`, `tap f5-right`, `tap f5-spotted-right`, `tap f5-same`; `wait-for f5 scene
/// NAME|naming 0|1|coloured N|items N|spotted N|to-spot N|strip|fill INDEX SIDE closed|open`. Its
/// phase is the round game's (`round`): the colouring is round 0, the spotting round 1.
void RegisterFind5Targets() {
    Commands::AddResolver(&Target);
    // `f5-colour-all`: taps each thing as it is named until the whole picture is coloured; it
    // ends with the last thing coloured, before the game goes on.
    Commands::Register("f5-colour-all", [](Context& c, const std::vector<std::string>&) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            auto* game = CurrentGame();
            // The colouring is the first round.
            if (!game || game->RoundIndex() != 0 || AllColoured(*game))
                return;
            if (auto point = Target("f5-item")) {
                const int before = Coloured(*game);
                c.Tap(*point);
                c.WaitUntil([&] { return !CurrentGame() || Coloured(*CurrentGame()) > before; }, 5,
                            "the named thing to colour in");
            } else {
                c.Wait(0.2);
            }
        }
        throw Failure("the picture could not be coloured in");
    });
    Commands::RegisterCondition("f5", [](Context&, const std::vector<std::string>& a) {
        const char* usage = "usage: wait-for f5 scene NAME|naming 0|1|coloured N|items N|spotted N|to-spot N|"
                            "strip|fill INDEX SIDE closed|open";
        if (a.empty())
            throw Failure(usage);
        auto* game = CurrentGame();
        if (!game)
            return false;
        // `naming 1`: a thing is being named and waits for its tap.
        if (a[0] == "naming" && a.size() == 2)
            return (game->Colouring() && game->Colouring()->NamedItem()) == (std::stoi(a[1]) != 0);
        // `scene NAME`: the scene of the curriculum being played, by its name.
        if (a[0] == "scene" && a.size() >= 2) {
            std::string wanted = a[1];
            for (size_t i = 2; i < a.size(); ++i)
                wanted += " " + a[i];
            const auto& data = game->ActivityData;
            return data && data->Find5Data && data->Find5Data->Name == wanted;
        }
        if (a[0] == "strip")
            return game->Strip() && !game->Strip()->IsDeleted() && game->Strip()->HasSceneNode();
        if (a[0] == "coloured" && a.size() == 2)
            return Coloured(*game) == std::stoi(a[1]);
        if (a[0] == "items" && a.size() == 2) {
            int items = 0;
            if (auto* colouring = game->Colouring())
                for (const auto& item : colouring->SceneItems())
                    items += item->HasButton() ? 1 : 0;
            return items == std::stoi(a[1]);
        }
        auto* spot = game->SpotTheDifferences();
        if (a[0] == "spotted" && a.size() == 2)
            return spot && spot->Correct() == std::stoi(a[1]);
        if (a[0] == "to-spot" && a.size() == 2)
            return spot && spot->RealDifferences() == std::stoi(a[1]);
        // `fill INDEX SIDE closed|open`: the circle of a side of a difference, in list order.
        if (a[0] == "fill" && a.size() == 4) {
            const size_t index = std::stoul(a[1]);
            if (!spot || index >= spot->Differences().size())
                return false;
            const float fill = spot->Differences()[index]->CircleFill(std::stoi(a[2]));
            return a[3] == "closed" ? fill >= 0.99f : fill <= 0.01f;
        }
        throw Failure(usage);
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("findfive", &RegisterFind5Targets);

} // namespace Drive
