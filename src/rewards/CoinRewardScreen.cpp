#include "rewards/CoinRewardScreen.h"

#include "rewards/RewardServices.h"

#include "animations/Sequences/RewardCoinsAndItem/Physicals/Coin/CoinController.h"
#include "animations/Sequences/RewardCoinsAndItem/Physicals/MysteryBox/MysteryBoxAnimController.h"
#include "animations/Sequences/RewardCoinsAndItem/Physicals/RewardItem/RewardItemController.h"
#include "assets/Rewards.h"
#include "world/animation/AnimationFMODEventTrigger.h"
#include "world/animation/AnimationSounds.h"

#include "framework/general/Log.h"
#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Client::Rewards {

using CoinAnim = Client::Animations::Sequences::RewardCoinsAndItem::Physicals::Coin::CoinController::
    CoinControllerAnimations;
using BoxAnim = Client::Animations::Sequences::RewardCoinsAndItem::Physicals::MysteryBox::
    MysteryBoxAnimController::MysteryBoxAnimControllerAnimations;
using ItemAnim = Client::Animations::Sequences::RewardCoinsAndItem::Physicals::RewardItem::
    RewardItemController::RewardItemControllerAnimations;

namespace {

/// The animator of a coin's face, which carries its sounds.
Engine::Animator* FaceOf(Engine::SceneObject& coin) {
    auto* face = coin.Find("CoinAnim");
    return face ? face->GetComponent<Engine::Animator>() : nullptr;
}

} // namespace

std::optional<Tech::Vexel::Assets::AssetKey> CoinRewardPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Rewards::UI::CoinReward);
}

Client::Layouts::Rewards::UI::CoinReward::CoinRewardLayout& CoinRewardPanel::MadeLayout() {
    auto& layout = Layout;
    if (!layout)
        throw Engine::InvalidOperationError("The coin reward's panel has not been made");
    return *layout;
}

Engine::Ref<Tech::Flow::Transient> CoinRewardScreen::Present(const CoinsOrItemReward& reward) {
    auto flags = RewardStores::Get().Flags();
    // The coins were counted in already; the counter starts from before them.
    int32_t before = flags ? flags->GetValue(Tech::Fernwick::InGameFlags::Coins, 0) - reward.Coins : 0;
    auto screen = Engine::New<CoinRewardScreen>(reward, std::max(0, before));
    Tech::Vexel::ScreenManager::Overlay(*screen);
    return screen;
}

bool CoinRewardScreen::CollectNearest(const glm::vec3& world) {
    auto* eye = Tech::Vexel::GameCanvas::MainCamera();
    auto* canvas = Tech::Vexel::GameCanvas::CanvasCamera();
    if (!eye || !canvas)
        return false;
    const auto& screens = Tech::Vexel::ScreenManager::Screens();
    for (auto each = screens.rbegin(); each != screens.rend(); ++each) {
        auto* reward = dynamic_cast<CoinRewardScreen*>(each->Get());
        if (!reward || reward->IsDeleted() || !reward->_panel || !reward->_panel->Layout)
            continue;
        const glm::vec2 seen(eye->WorldToScreenPoint(world));
        Engine::UI::Button* nearest = nullptr;
        float best = 0;
        for (const auto& pickup : reward->_pickups) {
            auto* button = pickup.Get();
            if (!button || !button->Interactable() || !button->Owner().ActiveInHierarchy())
                continue;
            const glm::vec2 at(canvas->WorldToScreenPoint(button->Owner().GetTransform().Position()));
            const float distance = glm::distance(at, seen);
            if (!nearest || distance < best)
                nearest = button, best = distance;
        }
        if (!nearest)
            continue;
        if (nearest == reward->_panel->Layout->MysteryBoxButton.Get())
            reward->OpenBox();
        else
            reward->PickUp(*nearest);
        return true;
    }
    return false;
}

int32_t CoinRewardScreen::CoinsStillToPickUp() {
    int32_t held = 0;
    for (const auto& screen : Tech::Vexel::ScreenManager::Screens())
        if (auto* reward = dynamic_cast<CoinRewardScreen*>(screen.Get()); reward && !reward->IsDeleted())
            held += reward->CoinsLeft();
    return held;
}

void CoinRewardScreen::CreatePhysicals() { _panel = Engine::New<CoinRewardPanel>(*this); }

void CoinRewardScreen::PostLoad() {
    _panel->Instantiate();
    _panel->SetCanvasAsParent();
    auto& layout = _panel->MadeLayout();
    layout.CounterAmountText->SetText(std::to_string(_counted));
    // One counter counts: the overlay's where it shows, else the reward's own.
    _overlayCounter = RewardOverlay::Get().CoinCounter();
    layout.CounterIcon->Owner().Parent()->SetActive(!_overlayCounter);
    // Whatever is not picked up counts in when the reward goes, however it goes.
    Deleted.Add([](Tech::Flow::Transient& gone) {
        auto& reward = static_cast<CoinRewardScreen&>(gone);
        reward._coinsLeft = 0;
        RewardOverlay::Get().CoinRewardClosed();
    });

    // The template's one coin stands for all of them: the others are copies beside it.
    auto& first = layout.CoinButton->Owner();
    const int32_t count = std::max(0, _reward.Coins);
    // Rows of at most CoinsPerRow below the title, each centred, so ten coins still fit the
    // narrowest screen.
    const int32_t perRow = std::max(1, std::min(count, CoinsPerRow));
    // Every copy is made from the untouched first coin, before any coin has a listener: a copy
    // carries its original's listeners, and each coin must pick up only itself.
    std::vector<Engine::SceneObject*> coins{&first};
    for (int32_t i = 1; i < count; ++i)
        coins.push_back(Engine::SceneObject::Instantiate(first, layout.Coins.Get()).Get());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t row = i / perRow, column = i % perRow;
        const int32_t inRow = std::min(perRow, count - row * perRow);
        const glm::vec2 place{CoinSpacing * (float(column) - float(inRow - 1) / 2.0f),
                              -CoinRowSpacing * float(row)};
        Engine::SceneObject* coin = coins[size_t(i)];
        coin->SetName("Coin" + std::to_string(i + 1));
        coin->GetTransform().SetLocalScale(glm::vec3(1.0f));
        auto* rect = coin->GetComponent<Engine::UI::RectTransform>();
        rect->SetAnchoredPosition(place);
        auto* button = coin->GetComponent<Engine::UI::Button>();
        button->OnClick.Add(this, [this, button] { PickUp(*button); });
        _pickups.emplace_back(button);
        // Each coin arrives with a little bounce, one after the other.
        Engine::TweenOptions pop;
        pop.Time = 0.35f;
        pop.Delay = CoinBounceSeconds * float(i);
        Engine::Tweener::ScaleFrom(*coin, glm::vec3(0.2f), pop);
        if (auto* face = FaceOf(*coin))
            if (auto sounds = Client::Physicals::SoundsOfClips(*this, face->Owner()))
                _coinSounds.emplace_back(sounds);
    }
    if (count == 0)
        first.SetActive(false);
    FitPanel(std::max(1, (count + perRow - 1) / perRow), _reward.MysteryItem.has_value(), !_overlayCounter);
    _coinsLeft = count;
    if (_reward.MysteryItem) {
        // It turns up after the coins, at its turn of their hops: its animator starts then.
        layout.MysteryBoxSceneNode->SetActive(true);
        layout.MysteryBoxSceneNode->GetTransform().SetLocalScale(glm::vec3(0.0f));
        layout.MysteryBoxButton->OnClick.Add(this, [this] { OpenBox(); });
        _pickups.push_back(layout.MysteryBoxButton);
        _boxAnim = layout.MysteryBoxSceneNode->Find("BoxAnim");
        if (auto* box = _boxAnim.Get()) {
            if (auto sounds = Client::Physicals::SoundsOfClips(*this, *box))
                _coinSounds.emplace_back(sounds);
            box->SetActive(false);
        }
        ShowItemPicture(*_reward.MysteryItem);
    }
    NewCoroutine(&CoinRewardScreen::BounceIn, this);
    NewCoroutine(&CoinRewardScreen::CloseSoon, this, GiveUpAfterSeconds);
}

Tech::Flow::Routine CoinRewardScreen::BounceIn() {
    Engine::UI::Button* box = _reward.MysteryItem ? _panel->MadeLayout().MysteryBoxButton.Get() : nullptr;
    for (auto& pickup : std::vector<Engine::Weak<Engine::UI::Button>>(_pickups)) {
        auto* each = pickup.Get();
        if (each && each == box) {
            // The box bounces in with its own sound, unless a tap opened it already.
            if (each->Interactable())
                if (auto* animator = ShowBox())
                    animator->Play(BoxAnim::Bounce.Name, 0);
        } else if (each && each->Interactable()) {
            // A coin picked up before its turn spins away instead.
            if (auto* face = FaceOf(each->Owner()))
                face->Play(CoinAnim::CoinBounce.Name, 0);
        }
        co_yield CoinBounceSeconds;
    }
}

void CoinRewardScreen::ShowItemPicture(const std::string& item) {
    auto* image = _panel->MadeLayout().MysteryItemImage.Get();
    const std::string picture = RewardOutfits::Get().Picture(item);
    if (!picture.empty())
        try {
            image->SetSprite(Engine::RenderAssets::LoadSprite(picture, 100));
            return;
        } catch (const std::exception& error) {
            Tech::General::Log::Error("#Rewards#[Rewards] No picture for " + item + ": " + error.what());
        }
    // Without its picture the glow alone comes out of the box, never a blank square.
    image->SetEnabled(false);
}

void CoinRewardScreen::FitPanel(int32_t rows, bool box, bool ownCounter) {
    // The template holds the title, one row of coins and the box. The panel grows by each
    // further row and loses the box's room when there is none; what stays keeps its distance
    // from the panel's top.
    auto& layout = _panel->MadeLayout();
    const float grow = CoinRowSpacing * float(rows - 1) - (box ? 0.0f : BoxRoom);
    auto& panel = *layout.PanelRectTransform;
    panel.SetSizeDelta(panel.SizeDelta() + glm::vec2(0, grow));
    for (auto* rect : {layout.TitleRectTransform.Get(), layout.CoinsRectTransform.Get()})
        rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0, grow / 2));
    auto& boxRect = *layout.MysteryBoxRectTransform;
    boxRect.SetAnchoredPosition(boxRect.AnchoredPosition() +
                                glm::vec2(0, grow / 2 - CoinRowSpacing * float(rows - 1)));
    // The panel keeps to the band the overlay leaves: under its top bar while the overlay's
    // counter counts, else over the reward's own counter, which stands under the panel in the
    // middle (the overlay's buttons fill the top corners). A panel too tall for the band is
    // made smaller; one that fits keeps its place, moved into the band where it sticks out.
    constexpr float Margin = 10.0f;
    auto* counter = layout.CounterIcon->Owner().Parent()->GetComponent<Engine::UI::RectTransform>();
    auto* screen = _panel->SceneNode().GetComponent<Engine::UI::RectTransform>();
    const float half = (screen ? screen->SizeDelta().y : 784.0f) / 2;
    const float counterRoom = ownCounter && counter ? counter->SizeDelta().y + Margin : 0.0f;
    const float top = half - (ownCounter ? Margin : OverlayTopBar + Margin);
    const float foot = -half + Margin + counterRoom;
    const float height = panel.SizeDelta().y;
    const float scale = std::min(1.0f, (top - foot) / height);
    panel.Owner().GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    const float y =
        std::clamp(panel.AnchoredPosition().y, foot + height * scale / 2, top - height * scale / 2);
    panel.SetAnchoredPosition({panel.AnchoredPosition().x, y});
    if (counter && ownCounter)
        counter->SetAnchoredPosition(
            {counter->AnchoredPosition().x, y - height * scale / 2 - Margin - counter->SizeDelta().y / 2});
}

void CoinRewardScreen::PickUp(Engine::UI::Button& coin) {
    if (!coin.Interactable())
        return;
    coin.SetInteractable(false);
    if (auto* face = FaceOf(coin.Owner()))
        face->Play(CoinAnim::CoinCollect.Name, 0);
    auto& layout = _panel->MadeLayout();
    Engine::SceneObject* overlay = _overlayCounter.Get();
    Engine::SceneObject& target = overlay ? *overlay : layout.CounterIcon->Owner();
    Engine::TweenOptions fly;
    fly.Time = 0.45f;
    Engine::Tweener::MoveTo(coin.Owner(), target.GetTransform().Position(), fly);
    Engine::Tweener::ScaleTo(coin.Owner(), glm::vec3(0.4f), fly);
    ++_counted;
    --_coinsLeft;
    layout.CounterAmountText->SetText(std::to_string(_counted));
    if (!overlay) {
        Engine::TweenOptions punch;
        punch.Time = 0.3f;
        Engine::Tweener::PunchScale(target, glm::vec3(0.3f), punch);
    }
    // The overlay's counter takes the coin with its own flourish.
    RewardOverlay::Get().CoinHandedOut();
    CheckDone();
}

void CoinRewardScreen::OpenBox() {
    auto& layout = _panel->MadeLayout();
    if (!layout.MysteryBoxButton->Interactable())
        return;
    layout.MysteryBoxButton->SetInteractable(false);
    layout.MysteryItemSceneNode->SetActive(true);
    // Shown already, unless it is opened before its turn.
    if (auto* animator = ShowBox())
        animator->Play(BoxAnim::Activate.Name, 0);
    NewCoroutine(&CoinRewardScreen::BoxGoes, this);
}

Tech::Flow::Routine CoinRewardScreen::BoxGoes() {
    co_yield BoxGoesAfterSeconds;
    auto& layout = _panel->MadeLayout();
    if (auto* animator = _boxAnim ? _boxAnim->GetComponent<Engine::Animator>() : nullptr) {
        animator->Play(BoxAnim::Disappear.Name, 0);
        co_yield BoxGoingSeconds;
    }
    // Gone; what it held settles into its place and stays.
    if (auto* box = _boxAnim.Get())
        box->SetActive(false);
    if (auto* item = layout.MysteryItemAnimator.Get())
        item->SetBool(ItemAnim::Parameters::Settle, true);
    _boxGone = true;
    CheckDone();
}

Engine::Animator* CoinRewardScreen::ShowBox() {
    _panel->MadeLayout().MysteryBoxSceneNode->GetTransform().SetLocalScale(glm::vec3(1.0f));
    auto* animated = _boxAnim.Get();
    if (!animated)
        return nullptr;
    animated->SetActive(true);
    return animated->GetComponent<Engine::Animator>();
}

void CoinRewardScreen::CheckDone() {
    if (_coinsLeft == 0 && (!_reward.MysteryItem || _boxGone) && !_closing) {
        _closing = true;
        NewCoroutine(&CoinRewardScreen::CloseSoon, this, CloseAfterSeconds);
    }
}

Tech::Flow::Routine CoinRewardScreen::CloseSoon(float seconds) {
    co_yield seconds;
    if (!IsDeleted() && Tech::Vexel::ScreenManager::Owns(*this))
        Tech::Vexel::ScreenManager::Remove(*this);
}

} // namespace Client::Rewards
