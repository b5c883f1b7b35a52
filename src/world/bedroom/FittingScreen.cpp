/*
 * Fills the wardrobe with a card for each garment the child can have, sells and puts on what is
 * tapped, and shows the result on the child in the room. `PostLoad` builds the cards, pushes the
 * wardrobe's animator onto the child and narrows the camera's view to the part beside the panel. A
 * tap goes through `Choose`, which settles ownership and coins, saves the look, then redraws the
 * cards and plays a state on the child. Both the view and the animator are borrowed, so closing or
 * deleting the screen hands them back. Coins and the record of a first purchase live in the
 * tutorial flags, which `Close` reads to decide on the buying lesson.
 */
#include "world/bedroom/FittingScreen.h"
#include "world/bedroom/BedroomTutorial.h"

#include "world/trail/TutorialFlags.h"

#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerOutfitsOwn.h"

#include "world/actors/ActorController.h"

#include "animations/World/Physicals/Actors/Player/StudentWardrobeAnimController.h"
#include "assets/World.h"
#include "layouts/Wardrobe.h"
#include "rewards/RewardServices.h"
#include "services/accounts/AvatarData.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "framework/assets/AssetNames.h"
#include "framework/flow/Coroutine.h"
#include "framework/general/Log.h"
#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cctype>

namespace Client::CharacterCustomization {

using Tech::Fernwick::InGameFlags;
using Wardrobe = Client::Animations::World::Physicals::Actors::Player::StudentWardrobeAnimController::
    StudentWardrobeAnimControllerAnimations;

namespace {

constexpr const char* PanelAddress = "assets/internalassets/world/ui/fittingscreen.mould";

// Null when there is no world service or it holds no avatar, so callers check before reading the
// child's data.
Tech::Fernwick::IAvatarData* Avatar() {
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    return world && world->Avatar ? world->Avatar.get() : nullptr;
}

/// "GirlDress" reads "Dress", "HairPonytail" "Ponytail", "BoyTshirt" "T-shirt".
std::string Caption(const OutfitData& item) {
    std::string type = item.Type;
    // The size test keeps a type that is nothing but a prefix, such as "Hair", from ending as an
    // empty caption.
    for (const char* prefix : {"Boy", "Girl", "Hair"})
        if (type.rfind(prefix, 0) == 0 && type.size() > std::string_view(prefix).size())
            type = type.substr(std::string_view(prefix).size());
    // The word a child says, short enough for a card's name at the size of the others.
    if (type == "Tshirt")
        return "T-shirt";
    // The general rule below would give "Cap red", since it keeps the order of the words.
    if (type == "CapRed")
        return "Red cap";
    if (type == "RoundGlasses")
        return "Glasses";
    std::string words;
    // Each capital after the first letter starts a new lower-case word: "PartyHat" becomes "Party
    // hat". The first letter stays as it is.
    for (size_t i = 0; i < type.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(type[i])))
            words.push_back(' ');
        words.push_back(i > 0 ? static_cast<char>(std::tolower(static_cast<unsigned char>(type[i])))
                              : type[i]);
    }
    return words;
}

// Asked for afresh at each use rather than kept, because the player can go or be replaced while
// the screen is open. Null until the player is instantiated.
Physicals::ActorController* ChildsAnimation() {
    auto* player = Client::Physicals::Player::Current();
    return player && player->IsInstatiated() ? player->GetActorController() : nullptr;
}

/// Takes the wardrobe's animator off the child once its push is over, if it is on and still the
/// one on top (`dressedDepth` animators over the child's own), and brings the child to rest.
Tech::Flow::Routine Undress(Engine::Weak<Physicals::ActorController> weak,
                            Engine::Ref<Tech::Flow::Coroutine> dressing, size_t dressedDepth) {
    // Popping while the push is still running would find the depth not yet settled, so the push is
    // waited for. The controller is held weakly across that wait and looked up again afterwards.
    if (dressing && !dressing->IsDeleted())
        co_yield Engine::Ref<Tech::Flow::Transient>(dressing);
    auto* controller = weak.Get();
    // A smaller depth means the wardrobe's animator never went on; a greater one means something
    // else was pushed over it. In both cases a pop would take off the wrong animator.
    if (!controller || controller->IsDeleted() || controller->AnimatorControllerDepth() != dressedDepth)
        co_return;
    // At once, not over the usual fade: the child answers taps only at rest in its own.
    controller->PopAnimationController();
    controller->FastForwardCurrentAnimatorControllerTransition();
    controller->PlayAnimation(ActorAnimations::Default());
}

} // namespace

// Looks in the table by exact type first, then falls back on the slot, so a garment without a
// drawing of its own still gets a general one. "GirlLeggings" finds "Trousers" and gives
// "trousers.png"; a top missing from the table gives "top.png".
std::string FittingScreen::PictureOf(const OutfitData& item) {
    static const std::map<std::string, std::string> byType = {
        {"Crown", "Crown"},          {"PartyHat", "PartyHat"},     {"SunHat", "SunHat"},
        {"Beanie", "Beanie"},        {"BoyHoodie", "Hoodie"},      {"GirlDress", "Dress"},
        {"BoyTrousers", "Trousers"}, {"GirlLeggings", "Trousers"}, {"GirlSkirt", "Skirt"},
        {"Wellies", "Wellies"},      {"GirlShoes", "FlatShoes"},   {"BatHat", "BatHat"},
        {"BeeHat", "BeeHat"}};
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

// Defined where the layout's full type is known, which the `unique_ptr` needs in order to destroy
// it.
FittingPanel::~FittingPanel() = default;

std::optional<Tech::Vexel::Assets::AssetKey> FittingPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(PanelAddress);
}

// The layout is bound to the panel's scene node, so it exists only once the panel is instantiated;
// methods that may run without it test `Layout` first.
void FittingPanel::PostInstantiate() {
    Layout = std::make_unique<Layouts::World::UI::FittingScreen::FittingScreenLayout>(SceneNode());
}

// Tied to deletion so that the view and the child are given back even when the screen goes without
// `Close`. Both calls do nothing when there is nothing left to return.
FittingScreen::FittingScreen(FittingScreenMode mode) : _mode(mode) {
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        GiveBackTheView();
        GiveBackTheChild();
    });
}

// Runs on load and again whenever the canvas changes shape. Each run drops the earlier narrowing
// and starts from the full view, so repeated calls do not shrink the view further.
void FittingScreen::KeepTheChildInSight() {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (IsDeleted() || _closing || !camera || !Tech::Vexel::GameCanvas::Canvas() || !_panel ||
        !_panel->Layout)
        return;
    if (_roomView && !_roomView->IsDeleted())
        _roomView->Delete();
    // The view the canvas last fitted to the screen, for the narrowed one to give back.
    Engine::Rect view = Tech::Vexel::GameCanvas::FullViewPort();
    camera->SetViewportRect(view);
    const auto side = _panel->Layout->BackdropRectTransform->GetWorldCorners();
    const auto whole = Tech::Vexel::GameCanvas::CanvasRectTransform().GetWorldCorners();
    const float width = whole[2].x - whole[0].x;
    // Guards the division below against a canvas that has no width yet.
    if (width <= 0)
        return;
    // Keeps the share of the canvas left of the backdrop. With a canvas from -8 to 8 and the
    // backdrop starting at 2, the share is 10 / 16 = 0.625, so a full width of 1 becomes 0.625.
    // The clamp covers a backdrop lying outside the canvas.
    view.width *= std::clamp((side[0].x - whole[0].x) / width, 0.0f, 1.0f);
    _roomView = Tech::Vexel::GameCanvas::SetMainCameraRect(view, *this);
}

void FittingScreen::GiveBackTheView() {
    // The subscription goes first, so that a later change of shape cannot narrow the view again
    // after it was given back.
    if (_shapeChanged) {
        Tech::Vexel::GameCanvas::OnEnforceAspectRatio().Remove(*_shapeChanged);
        _shapeChanged.reset();
    }
    if (_roomView && !_roomView->IsDeleted())
        _roomView->Delete();
    _roomView = {};
}

// Takes a comma-separated list and returns the first name the wardrobe's table knows: for "A,B"
// with only B in the table, A is passed over and B's state returned. Null when the list is empty
// or no name is known.
const Animation* FittingScreen::WardrobeState(std::string_view names) {
    while (!names.empty()) {
        const auto comma = names.find(',');
        if (const auto* state = Wardrobe::Table().Find(
                Tech::General::AssetHelper::SanitizeMemberName(names.substr(0, comma))))
            return state;
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return nullptr;
}

// Only a hat can give null, since its states come from its own data; the other slots have a fixed
// state each.
const Animation* FittingScreen::TryOnState(const OutfitData& item) {
    if (item.Slot == OutfitSlot::Hat)
        return WardrobeState(item.Animations);
    switch (item.Slot) {
    case OutfitSlot::Hair: return &Wardrobe::InspectHair1;
    case OutfitSlot::Top: return &Wardrobe::InspectShirt1;
    case OutfitSlot::Bottom: return &Wardrobe::InspectPants1;
    case OutfitSlot::Shoes: return &Wardrobe::InspectShoes1;
    default: return &Wardrobe::InspectGlasses1;
    }
}

void FittingScreen::DressTheChild() {
    auto* controller = ChildsAnimation();
    if (!controller)
        return;
    // The depth expected once the push is done, worked out before it starts: a child with 1
    // animator gives 2. `PlayOnTheChild` and `Undress` compare against it to tell whether the
    // wardrobe's animator is on top.
    _dressedDepth = controller->AnimatorControllerDepth() + 1;
    _dressing = controller->PushAnimatorController(Tech::Vexel::Assets::AssetKey(
        Client::Assets::World::Physicals::Actors_::Player::StudentWardrobeAnimController));
}

bool FittingScreen::PlayOnTheChild(const Animation& state) {
    // Until the wardrobe's animator is on, the child's own has none of its states; a push whose
    // animator did not load leaves the child's own on.
    auto* controller = ChildsAnimation();
    if (!controller || _dressedDepth == 0 || controller->AnimatorControllerDepth() != _dressedDepth)
        return false;
    controller->PlayAnimation(state);
    return true;
}

void FittingScreen::GiveBackTheChild() {
    if (!_dressing)
        return;
    // Moving the handle out makes a second call return early, so the animator is popped at most
    // once.
    auto dressing = std::move(_dressing);
    auto* controller = ChildsAnimation();
    if (!controller)
        return;
    // The push may still be under way: the routine waits for it first.
    Engine::Weak<Physicals::ActorController> weak(controller);
    // Started on the child's controller and given copies of what it needs, because this runs while
    // the screen is being deleted and the routine must go on after it.
    controller->NewCoroutine(
        [weak, dressing, depth = _dressedDepth] { return Undress(weak, dressing, depth); });
}

// One event shared by all instances of the screen, so a listener need not have the screen at hand.
// It is raised after the look is saved and the player dressed.
Engine::Event<>& FittingScreen::LookChanged() {
    static Engine::Event<> event;
    return event;
}

// Free and default garments count as owned without a record. For the rest, a missing ownership
// store means not owned.
bool FittingScreen::Owns(const OutfitData& item) {
    if (item.Cost <= 0 || item.IsDefault)
        return true;
    auto* owned = Client::Physicals::PlayerOutfitsOwn::Instance();
    return owned && owned->IsOwned(item);
}

void FittingScreen::CreatePhysicals() { _panel = Engine::New<FittingPanel>(*this); }

void FittingScreen::PostLoad() {
    // Must come before the layout is read, since instantiating the panel is what creates it.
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
        // Leaves out garments that cannot be had and those cut for the other suit. Without an
        // avatar the girl's suit is shown.
        if (!item.Obtainable || (item.Suit != suit && item.Suit != OutfitSuit::Both))
            continue;
        Engine::SceneObject* card = &first;
        // `index` counts the cards made, not the garments looked at, so the template goes to the
        // first garment that passes the filter.
        if (index > 0)
            card = Engine::SceneObject::Instantiate(first, layout.Items.Get()).Get();
        card->SetName("Item" + item.Type);
        if (auto* icon = card->Find("Icon"))
            if (auto* image = icon->GetComponent<Engine::UI::Image>())
                try {
                    // A picture that fails to load is logged and the card stays, still named,
                    // priced and open to taps.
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
        // The card keeps the address of the entry in `OutfitData::All()`, so those entries must
        // stay in place while the screen lives. `Choose` also finds the tapped card by that
        // address.
        _items.push_back({&item, Engine::Weak<Engine::UI::Button>(card->GetComponent<Engine::UI::Button>())});
        ++index;
    }
    // Handlers are added once every card stands: a copy of a card would carry its handlers.
    for (const auto& item : _items)
        if (auto button = item.Button.Lock())
            button->OnClick.Add(this, [this, data = item.Data] { Choose(*data); });
    // With no garment to show, the template would otherwise stand there as a card.
    if (_items.empty())
        first.SetActive(false);
    Refresh();
    DressTheChild();
    KeepTheChildInSight();
    // The event outlives the screen, hence the weak pointer in the handler and the kept
    // subscription that `GiveBackTheView` removes.
    _shapeChanged =
        Tech::Vexel::GameCanvas::OnEnforceAspectRatio().Add([weak = Engine::Weak<FittingScreen>(this)] {
            if (auto* screen = weak.Get())
                screen->KeepTheChildInSight();
        });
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
    // Decided before ownership changes and kept, because after the purchase `IsOwned` would no
    // longer tell a new garment from an old one.
    const bool bought = !IsOwned(item);
    if (bought) {
        auto flags = Areas::Tutorials::TutorialFlags::Store();
        int32_t coins = Coins();
        auto* owned = Client::Physicals::PlayerOutfitsOwn::Instance();
        if (!flags || !owned || coins < item.Cost) {
            Say("You need " + std::to_string(item.Cost - coins) + " more coins for that!");
            return;
        }
        // The check above ensures the cost is covered, so the balance cannot fall below zero: 50
        // coins less a cost of 30 leaves 20.
        flags->Set(InGameFlags::Coins, coins - item.Cost);
        // Read by `Close`: once it is set, leaving no longer queues the buying lesson.
        flags->Set(InGameFlags::FittingTutorial_DidBuyOutfit, 1);
        owned->ChangeOwnership(item.Asset, true);
        Say("It's yours! You look great!");
    } else {
        Say("You look great!");
    }
    // The change is made on a local copy and reaches the avatar through `Save`; the player is then
    // dressed from the avatar's data, not from this copy.
    auto look = avatar->StudentData();
    look.SetOutfit(item.Slot, item.Object, false);
    if (item.Slot == OutfitSlot::Hat)
        look.UpdateCompatibleHairForHat();
    avatar->Save(look);
    if (auto* player = Client::Physicals::Player::Current())
        player->Dress(avatar->StudentData());
    LookChanged().Raise();
    Refresh();
    // Buying cheers; a garment already the child's is looked over, a hat tried on in its manner.
    if (bought)
        PlayOnTheChild(Wardrobe::InspectBuy);
    else if (const auto* state = TryOnState(item))
        PlayOnTheChild(*state);
    for (const auto& card : _items)
        if (card.Data == &item)
            if (auto button = card.Button.Lock()) {
                Engine::TweenOptions pop;
                pop.Time = 0.4f;
                Engine::Tweener::PunchScale(button->Owner(), glm::vec3(0.15f), pop);
            }
}

// The message is kept even when the panel has no layout to show it.
void FittingScreen::Say(std::string message) {
    _message = std::move(message);
    if (_panel && _panel->Layout)
        if (auto text = _panel->Layout->MessageText.Lock())
            text->SetText(_message);
}

// Reads coins, ownership and the worn look afresh, so it must follow any change to them. A card
// shows either its price or its owned mark, never both.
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
    // From here on `Choose` ignores taps and `KeepTheChildInSight` no longer narrows the view,
    // which matters while the dance plays with the screen still alive.
    _closing = true;
    // Left before buying anything: the room shows the wardrobe again once the coins can buy.
    if (!Areas::Tutorials::TutorialFlags::IsSet(InGameFlags::FittingTutorial_DidBuyOutfit))
        if (auto* tutorial = Areas::Tutorials::BedroomTutorial::Current())
            tutorial->AddOpeningWardrobeToBuy();
    // Leaving, the child shows off the look in the costume's dance, with its cheer; the panel
    // goes first, so that the dance is seen.
    if (PlayOnTheChild(Wardrobe::Costume)) {
        if (_panel && _panel->HasSceneNode())
            _panel->SceneNode().SetActive(false);
        // Given back now rather than at deletion, so the dance has the whole view. The later call
        // from the deletion handler then finds nothing to do.
        GiveBackTheView();
        NewCoroutine(&FittingScreen::LeaveAfterTheCostume, this);
    } else
        Tech::Vexel::ScreenManager::Back(*this);
}

Tech::Flow::Routine FittingScreen::LeaveAfterTheCostume() {
    // The state starts on the next step of the child's animator.
    co_yield nullptr;
    // Ends when the dance is over, when the child is gone or when the time limit is reached, so an
    // animator stuck in the state cannot hold the screen open.
    for (float waited = 0; waited < CostumeAtMostSeconds; waited += Engine::Time::DeltaTime()) {
        auto* controller = ChildsAnimation();
        if (!controller || !controller->IsPlayingAnimation(Wardrobe::Costume))
            break;
        co_yield nullptr;
    }
    // The screen may have been deleted or taken off the manager during the wait; going back then
    // would act on a screen no longer there.
    if (!IsDeleted() && Tech::Vexel::ScreenManager::Owns(*this))
        Tech::Vexel::ScreenManager::Back(*this);
}

} // namespace Client::CharacterCustomization
