#include "world/bedroom/WardrobeCloset.h"

#include "world/bedroom/BedroomTutorial.h"
#include "world/bedroom/FittingScreen.h"

#include "world/areas/AllAreas.h"
#include "world/player/Player.h"
#include "world/player/PlayerOutfitsOwn.h"
#include "world/props/Trigger.h"

#include "AreaTables.h"
#include "app/services/Overlay.h"
#include "rewards/RewardServices.h"

#include "framework/scene/Screen.h"

#include "engine/scene/SceneObject.h"

namespace Client::CharacterCustomization {

namespace {

/// The mystery box of a perfect run holds something the wardrobe sells: one of the cheapest
/// garments the child can wear and has not got, which is the child's from then on.
class WardrobeOutfits : public Rewards::RewardOutfits {
public:
    std::vector<std::string> ItemsToBuy() override {
        auto* owned = Physicals::PlayerOutfitsOwn::Instance();
        if (!owned || !owned->AreItemsAvailableToBuy())
            return {};
        return {owned->GetRandomOutfit().Asset};
    }
    void Give(const std::string& item) override {
        if (auto* owned = Physicals::PlayerOutfitsOwn::Instance())
            owned->ChangeOwnership(item, true);
    }
    std::string Picture(const std::string& item) override {
        const auto* data = Physicals::PlayerOutfitsOwn::GetOutfitData(item);
        return data ? FittingScreen::PictureOf(*data) : std::string();
    }
};

Engine::Weak<WardrobeCloset>& TheCloset() {
    static Engine::Weak<WardrobeCloset> closet;
    return closet;
}

void OnAreaEntered(Areas::Area& area) {
    auto* bedroom = dynamic_cast<Areas::Bedroom*>(&area);
    auto* scene = area.LoadedScene();
    if (!bedroom || !scene)
        return;
    for (auto* root : scene->RootObjects())
        if (root->Name() == "Bedroom")
            if (auto* wardrobe = root->Find("Wardrobe")) {
                auto closet = Engine::New<WardrobeCloset>(*wardrobe, *bedroom);
                TheCloset() = Engine::Weak<WardrobeCloset>(closet.Get());
                // The room's wardrobe marker stands before its doors: a tap that meets it first
                // opens the wardrobe too.
                if (bedroom->Triggers.Find("Wardrobe"))
                    if (auto* marker = Physicals::Trigger::Of(*bedroom, bedroom->GetTrigger("Wardrobe")))
                        marker->PassTapsTo(*closet);
            }
}

} // namespace

WardrobeCloset::WardrobeCloset(Engine::SceneObject& wardrobe, Areas::Bedroom& bedroom)
    : Interactable(wardrobe, bedroom, true), _bedroom(&bedroom) {}

glm::vec3 WardrobeCloset::InteractionPoint() const {
    auto bedroom = _bedroom.Lock();
    if (bedroom) {
        auto& trigger = bedroom->GetTrigger("Wardrobe");
        if (trigger.InteractionPoint != glm::vec3(0.0f))
            return trigger.InteractionPoint;
    }
    // In front of its doors, on the floor.
    return Position() + Rotation() * glm::vec3(0, 0, 1.0f);
}

void WardrobeCloset::Interact(Physicals::Actor& actor) {
    Interactable::Interact(actor);
    auto bedroom = _bedroom.Lock();
    if (bedroom && bedroom->WardrobeOpenable()) {
        ++_opened;
        bedroom->StartCustomizer(nullptr, false);
    }
    EndInteraction();
}

OverlayMode& FittingScreen::NextDisplayMode() {
    static OverlayMode mode = OverlayMode::Main;
    return mode;
}

void FittingScreen::Install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Areas::Bedroom::OpenFittingScreen() = [](bool debugMode) -> Engine::Ref<Tech::Vexel::Screen> {
        auto screen = Engine::New<FittingScreen>(debugMode ? FittingScreenMode::NpcDebug
                                                           : FittingScreenMode::Customization);
        Tech::Vexel::ScreenManager::Overlay(*screen);
        // Once it has loaded the child stands where the wardrobe shows it best.
        auto placePlayer = [] {
            auto& place = Areas::Generated::BedroomAreaData::Global::Get().PlayerPos->Transform;
            if (auto* player = Physicals::Player::Current(); player && player->IsInstatiated())
                player->MoveToTransform(place.Position, place.Rotation);
        };
        if (screen->Loading && !screen->Loading->IsDeleted())
            screen->Loading->Deleted.Add([placePlayer](Tech::Flow::Transient&) { placePlayer(); });
        else
            placePlayer();
        // The wardrobe keeps the screen to itself: the overlay goes while it is open and comes
        // back as it was when it closes.
        FittingScreen::NextDisplayMode() = Overlay::Get().Mode();
        Overlay::Get().SetMode(OverlayMode::Hidden);
        screen->Deleted.Add(
            [](Tech::Flow::Transient&) { Overlay::Get().SetMode(FittingScreen::NextDisplayMode()); });
        return screen;
    };
    Areas::Bedroom::WardrobeBlockingScreens().push_back(typeid(FittingScreen));
    Rewards::RewardOutfits::Install(std::make_shared<WardrobeOutfits>());
    Areas::Tutorials::BedroomTutorial::Install();
    Areas::Area::ContentEntered().Add(&OnAreaEntered);
}

} // namespace Client::CharacterCustomization
