#include "world/bedroom/FittingScreen.h"
#include "world/bedroom/BedroomTutorial.h"

#include "world/trail/TutorialFlags.h"

#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerOutfitsOwn.h"

#include "layouts/Wardrobe.h"
#include "rewards/RewardServices.h"
#include "services/accounts/AvatarData.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "framework/general/Log.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

#include <cctype>

namespace Client::CharacterCustomization {

using Tech::Fernwick::InGameFlags;

namespace {

constexpr const char* PanelAddress = "assets/internalassets/world/ui/fittingscreen.mould";

Tech::Fernwick::IAvatarData* Avatar() {
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    return world && world->Avatar ? world->Avatar.get() : nullptr;
}

/// The picture of a garment's card, by its type and shelf.
std::string PictureOf(const OutfitData& item) {
    static const std::map<std::string, std::string> byType = {
        {"Crown", "Crown"},          {"PartyHat", "PartyHat"},     {"SunHat", "SunHat"},
        {"Beanie", "Beanie"},        {"BoyHoodie", "Hoodie"},      {"GirlDress", "Dress"},
        {"BoyTrousers", "Trousers"}, {"GirlLeggings", "Trousers"}, {"GirlSkirt", "Skirt"},
        {"Wellies", "Wellies"},      {"GirlShoes", "FlatShoes"}};
    std::string name;
    if (auto found = byType.find(item.Type); found != byType.end())
        name = found->second;
    else if (item.Slot == OutfitSlot::Hair)
        name = item.Type; // each hair is drawn on the child's head
    else
        switch (item.Slot) {
        case OutfitSlot::Hat: name = "Hat"; break;
        case OutfitSlot::Top: name = "Top"; break;
        case OutfitSlot::Bottom: name = "Bottom"; break;
        case OutfitSlot::Shoes: name = "Shoes"; break;
        default: name = "Glasses"; break;
        }
    std::string lower;
    for (char c : name)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return "assets/internalassets/world/ui/wardrobe/" + lower + ".png";
}

/// "GirlDress" reads "Dress", "HairPonytail" "Ponytail", "BoyTshirt" "T-shirt".
std::string Caption(const OutfitData& item) {
    std::string type = item.Type;
    for (const char* prefix : {"Boy", "Girl", "Hair"})
        if (type.rfind(prefix, 0) == 0 && type.size() > std::string_view(prefix).size())
            type = type.substr(std::string_view(prefix).size());
    // The word a child says, short enough for a card's name at the size of the others.
    if (type == "Tshirt")
        return "T-shirt";
    if (type == "CapRed")
        return "Red cap";
    if (type == "RoundGlasses")
        return "Glasses";
    std::string words;
    for (size_t i = 0; i < type.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(type[i])))
            words.push_back(' ');
        words.push_back(i > 0 ? static_cast<char>(std::tolower(static_cast<unsigned char>(type[i])))
                              : type[i]);
    }
    return words;
}

} // namespace

FittingPanel::~FittingPanel() = default;

std::optional<Tech::Vexel::Assets::AssetKey> FittingPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(PanelAddress);
}

void FittingPanel::PostInstantiate() {
    Layout = std::make_unique<Layouts::World::UI::FittingScreen::FittingScreenLayout>(SceneNode());
}

FittingScreen::FittingScreen(FittingScreenMode mode) : _mode(mode) {}

Engine::Event<>& FittingScreen::LookChanged() {
    static Engine::Event<> event;
    return event;
}

bool FittingScreen::Owns(const OutfitData& item) {
    if (item.Cost <= 0 || item.IsDefault)
        return true;
    auto* owned = Client::Physicals::PlayerOutfitsOwn::Instance();
    return owned && owned->IsOwned(item);
}

void FittingScreen::CreatePhysicals() { _panel = Engine::New<FittingPanel>(*this); }

void FittingScreen::PostLoad() {
    _panel->Instantiate();
    _panel->SetCanvasAsParent();
    auto& layout = *_panel->Layout;
    layout.CloseButton->OnClick.Add(this, [this] { Close(); });
    auto* avatar = Avatar();
    auto suit =
        OutfitData::SuitOf(avatar ? avatar->StudentData().Gender : Orvane::Wrenfold::Shared::Gender::Girl);
    // The template's one card stands for all of them; the others are copies beside it.
    auto& first = layout.ItemButton->Owner();
    int index = 0;
    for (const auto& item : OutfitData::All()) {
        if (!item.Obtainable || (item.Suit != suit && item.Suit != OutfitSuit::Both))
            continue;
        Engine::SceneObject* card = &first;
        if (index > 0)
            card = Engine::SceneObject::Instantiate(first, layout.Items.Get()).Get();
        card->SetName("Item" + item.Type);
        if (auto* icon = card->Find("Icon"))
            if (auto* image = icon->GetComponent<Engine::UI::Image>())
                try {
                    image->SetSprite(Engine::RenderAssets::LoadSprite(PictureOf(item), 100));
                } catch (const std::exception& error) {
                    Tech::General::Log::Error("#Wardrobe#[Wardrobe] No picture for " + item.Type + ": " +
                                              error.what());
                }
        if (auto* name = card->Find("Name"))
            if (auto* text = name->GetComponent<Engine::UI::UIText>())
                text->SetText(Caption(item));
        if (auto* cost = card->Find("Price/Cost"))
            if (auto* text = cost->GetComponent<Engine::UI::UIText>())
                text->SetText(std::to_string(item.Cost));
        _items.push_back({&item, Engine::Weak<Engine::UI::Button>(card->GetComponent<Engine::UI::Button>())});
        ++index;
    }
    // Handlers are added once every card stands: a copy of a card would carry its handlers.
    for (const auto& item : _items)
        if (auto button = item.Button.Lock())
            button->OnClick.Add(this, [this, data = item.Data] { Choose(*data); });
    if (_items.empty())
        first.SetActive(false);
    Refresh();
}

bool FittingScreen::IsOwned(const OutfitData& item) const { return Owns(item); }

bool FittingScreen::IsWorn(const OutfitData& item) const {
    auto* avatar = Avatar();
    return avatar && avatar->StudentData().GetOutfit(item.Slot) == item.Object;
}

int32_t FittingScreen::Coins() const {
    auto flags = Areas::Tutorials::TutorialFlags::Store();
    return flags ? flags->GetValue(InGameFlags::Coins, 0) : 0;
}

void FittingScreen::Choose(const OutfitData& item) {
    if (_closing)
        return;
    auto* avatar = Avatar();
    if (!avatar) {
        Say("The wardrobe is empty today.");
        return;
    }
    if (!IsOwned(item)) {
        auto flags = Areas::Tutorials::TutorialFlags::Store();
        int32_t coins = Coins();
        auto* owned = Client::Physicals::PlayerOutfitsOwn::Instance();
        if (!flags || !owned || coins < item.Cost) {
            Say("You need " + std::to_string(item.Cost - coins) + " more coins for that!");
            return;
        }
        flags->Set(InGameFlags::Coins, coins - item.Cost);
        flags->Set(InGameFlags::FittingTutorial_DidBuyOutfit, 1);
        owned->ChangeOwnership(item.Asset, true);
        Say("It's yours! You look great!");
    } else {
        Say("You look great!");
    }
    auto look = avatar->StudentData();
    look.SetOutfit(item.Slot, item.Object, false);
    if (item.Slot == OutfitSlot::Hat)
        look.UpdateCompatibleHairForHat();
    avatar->Save(look);
    if (auto* player = Client::Physicals::Player::Current())
        player->Dress(avatar->StudentData());
    LookChanged().Raise();
    Refresh();
    for (const auto& card : _items)
        if (card.Data == &item)
            if (auto button = card.Button.Lock()) {
                Engine::TweenOptions pop;
                pop.Time = 0.4f;
                Engine::Tweener::PunchScale(button->Owner(), glm::vec3(0.15f), pop);
            }
}

void FittingScreen::Say(std::string message) {
    _message = std::move(message);
    if (_panel && _panel->Layout)
        if (auto text = _panel->Layout->MessageText.Lock())
            text->SetText(_message);
}

void FittingScreen::Refresh() {
    if (!_panel || !_panel->Layout)
        return;
    if (auto amount = _panel->Layout->CounterAmountText.Lock())
        amount->SetText(std::to_string(Coins()));
    for (const auto& item : _items) {
        auto button = item.Button.Lock();
        if (!button)
            continue;
        auto& card = button->Owner();
        bool owned = IsOwned(*item.Data);
        if (auto* price = card.Find("Price"))
            price->SetActive(!owned);
        if (auto* tick = card.Find("Owned"))
            tick->SetActive(owned);
        if (auto* worn = card.Find("Wearing"))
            worn->SetActive(IsWorn(*item.Data));
    }
}

void FittingScreen::Close() {
    if (_closing)
        return;
    _closing = true;
    // Left before buying anything: the room shows the wardrobe again once the coins can buy.
    if (!Areas::Tutorials::TutorialFlags::IsSet(InGameFlags::FittingTutorial_DidBuyOutfit))
        if (auto* tutorial = Areas::Tutorials::BedroomTutorial::Current())
            tutorial->AddOpeningWardrobeToBuy();
    Tech::Vexel::ScreenManager::Back(*this);
}

} // namespace Client::CharacterCustomization
