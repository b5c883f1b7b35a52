/*
 * Shows the stickers of a reward in a row and sends them off to the sticker book. PostLoad builds
 * the row and starts two routines: Enter plays the stickers in, and SendSoon waits for the time to
 * send them. A tap on the shade or that timer calls Send, which starts FlyToBook once; `_sent`
 * also tells Enter to stop. FlyToBook asks the overlay for the book's place, moves or shrinks the
 * stickers and then removes the screen.
 */
#include "rewards/StickerRewardScreen.h"

#include "rewards/RewardServices.h"
#include "rewards/StickerPicture.h"

#include "SoundKeys.h"
#include "animations/Sequences/RewardSticker/Internals/StickerAC.h"
#include "assets/Rewards.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "world/animation/AnimationFMODEventTrigger.h"
#include "world/animation/AnimationSounds.h"

#include "engine/animation/Animator.h"

#include "framework/general/Log.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Rewards {

using StickerAnim = Client::Animations::Sequences::RewardSticker::Internals::StickerAC::StickerACAnimations;

namespace {

// A sticker without an animator is left as it is.
void PlayOn(Engine::SceneObject& sticker, const Client::Animation& state) {
    if (auto* animator = sticker.GetComponent<Engine::Animator>())
        animator->Play(state.Name, 0);
}

} // namespace

std::optional<Tech::Vexel::Assets::AssetKey> StickerRewardPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Rewards::UI::StickerReward);
}

// Earned stickers come first and levelled-up ones after them, so `_earned` is also the index of
// the first levelled-up sticker. Enter and the title depend on this order.
StickerRewardScreen::StickerRewardScreen(const StickerReward& reward)
    : _stickers(reward.Earned), _earned(reward.Earned.size()) {
    _stickers.insert(_stickers.end(), reward.LevelledUp.begin(), reward.LevelledUp.end());
}

Engine::Ref<Tech::Flow::Transient> StickerRewardScreen::Present(const StickerReward& reward) {
    auto screen = Engine::New<StickerRewardScreen>(reward);
    Tech::Vexel::ScreenManager::Overlay(*screen);
    return screen;
}

void StickerRewardScreen::CreatePhysicals() { _panel = Engine::New<StickerRewardPanel>(*this); }

void StickerRewardScreen::PostLoad() {
    _panel->Instantiate();
    _panel->SetCanvasAsParent();
    // With exactly one earned sticker none of these cases applies, and the title keeps the
    // template's own text.
    auto& layout = *_panel->Layout;
    // The title tells what is new; stickers that only went up a level say so.
    if (_earned > 1)
        layout.TitleText->SetText("You got " + std::to_string(_earned) + " stickers!");
    else if (_earned == 0 && _stickers.size() == 1)
        layout.TitleText->SetText("Your sticker went up a level!");
    else if (_earned == 0 && _stickers.size() > 1)
        layout.TitleText->SetText("Your stickers went up a level!");
    if (_stickers.size() > 1)
        if (auto* hint = layout.PanelSceneNode->Find("Hint"))
            hint->GetComponent<Engine::UI::UIText>()->SetText("Tap to put them in your sticker book!");
    // The template's one sticker stands for all of them: the others are copies beside it, made
    // before any has a picture of its own.
    auto& first = *layout.StickerSceneNode.Get();
    std::vector<Engine::SceneObject*> stickers{&first};
    for (size_t i = 1; i < _stickers.size(); ++i)
        stickers.push_back(Engine::SceneObject::Instantiate(first, layout.Stickers.Get()).Get());
    for (size_t i = 0; i < _stickers.size(); ++i) {
        Engine::SceneObject& sticker = *stickers[i];
        sticker.SetName("Sticker" + std::to_string(i + 1));
        // Centres the row on 0: three stickers stand at minus one spacing, 0 and plus one spacing,
        // two at half a spacing to either side.
        const float x = StickerSpacing * (float(i) - float(_stickers.size() - 1) / 2.0f);
        sticker.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({x, 0});
        // A picture that cannot be found or loaded costs only a warning; the sticker still takes
        // its place in the row.
        try {
            auto texture = Engine::RenderAssets::LoadTexture(StickerPictureAddress(_stickers[i]));
            for (const char* part : {"Picture", "Shadow"})
                if (auto* image = sticker.Find(part))
                    image->GetComponent<Engine::UI::RawImage>()->SetTexture(texture);
        } catch (const std::exception& e) {
            Tech::General::Log::Warning(std::string("#Stickers#[Stickers] A sticker has no picture: ") +
                                        e.what());
        }
        Engine::TweenOptions pop;
        pop.Time = 0.45f;
        // Keeps step with Enter, which waits the same time between stickers, so each one pops up
        // as its enter state starts.
        pop.Delay = EnterSeconds * float(i);
        pop.Ease = Engine::EaseType::OutBack;
        Engine::Tweener::ScaleFrom(sticker, glm::vec3(0.1f), pop);
        _shown.emplace_back(&sticker);
        if (auto sounds = Client::Physicals::SoundsOfClips(*this, sticker))
            _stickerSounds.emplace_back(sounds);
    }
    // With nothing to show, the template's sticker would otherwise remain visible, as the loop
    // above did not touch it.
    if (_stickers.empty())
        first.SetActive(false);
    // The shine behind each sticker turns slowly while the child looks.
    Engine::TweenOptions turn;
    turn.Time = 6.0f;
    for (auto& shown : _shown)
        if (auto* shine = shown.Get() ? shown->Find("Shine") : nullptr)
            Engine::Tweener::RotateBy(*shine, glm::vec3(0, 0, -120), turn);
    Tech::FMOD::FMODController::PlayOneShotIfRunning(
        this, Client::FMOD::SoundKey(
                  Client::FMOD::Banks::Storybook::sfx::Activities::Storybook::sfx_NewStickerPopup));
    layout.ShadeButton->OnClick.Add(this, [this] { Send(); });
    NewCoroutine(&StickerRewardScreen::Enter, this);
    NewCoroutine(&StickerRewardScreen::SendSoon, this);
}

// Called by both the tap and the timer; the first call wins and the later one returns here. It
// needs the panel's layout because FlyToBook reads it unchecked.
void StickerRewardScreen::Send() {
    if (_sent || IsDeleted() || !_panel || !_panel->Layout)
        return;
    _sent = true;
    NewCoroutine(&StickerRewardScreen::FlyToBook, this);
}

Tech::Flow::Routine StickerRewardScreen::Enter() {
    // The routine walks its own copy of the list, so its loop does not depend on the member across
    // the waits.
    const auto shown = _shown;
    for (auto& each : shown) {
        // Checked again after each wait: once the stickers are being sent, an enter state would
        // replace the exit state they are playing.
        if (_sent)
            co_return;
        if (auto* sticker = each.Get())
            PlayOn(*sticker, StickerAnim::StickerEnter);
        co_yield EnterSeconds;
    }
    // Nothing levelled up, so there is no second part. With two earned and one levelled up, the
    // loop below starts at index 2 and plays just the third.
    if (_earned >= shown.size())
        co_return;
    co_yield LevelUpAfterSeconds;
    if (_sent)
        co_return;
    for (size_t i = _earned; i < shown.size(); ++i)
        if (auto* sticker = shown[i].Get())
            PlayOn(*sticker, StickerAnim::StickerLevelUp);
}

// Sends the stickers without a tap; when the child has tapped already, Send does nothing.
Tech::Flow::Routine StickerRewardScreen::SendSoon() {
    co_yield SendAfterSeconds;
    Send();
}

Tech::Flow::Routine StickerRewardScreen::FlyToBook() {
    auto& layout = *_panel->Layout;
    layout.PanelSceneNode->SetActive(true);
    if (auto* hint = layout.PanelSceneNode->Find("Hint"))
        hint->SetActive(false);
    // Asked for once, before the loop, so the stickers share one target. Without a place they
    // shrink to nothing where they stand; with one they fly there and shrink to a fifth.
    const std::optional<glm::vec3> book = RewardOverlay::Get().ShowStickerBook();
    Engine::TweenOptions fly;
    fly.Time = FlySeconds;
    fly.Ease = Engine::EaseType::InBack;
    for (auto& shown : _shown) {
        auto* sticker = shown.Get();
        if (!sticker)
            continue;
        // Into the book, or back where no book shows.
        PlayOn(*sticker, book ? StickerAnim::StickerExit : StickerAnim::StickerExitReturn);
        if (book)
            Engine::Tweener::MoveTo(*sticker, *book, fly);
        Engine::Tweener::ScaleTo(*sticker, glm::vec3(book ? 0.2f : 0.0f), fly);
    }
    Tech::FMOD::FMODController::PlayOneShotIfRunning(
        this, Client::FMOD::SoundKey(
                  Client::FMOD::Banks::Storybook::sfx::Activities::Storybook::sfx_StickerRewarded));
    // As long as the tweens take, so the stickers are hidden only on arrival. Those in the book
    // still have a fifth of their size and would stay in sight while it swells.
    co_yield FlySeconds;
    for (auto& shown : _shown)
        if (auto* sticker = shown.Get())
            sticker->SetActive(false);
    // The book swells to take the stickers in and settles back; the reward ends with it.
    if (auto taking = RewardOverlay::Get().TakeIntoStickerBook())
        co_yield taking;
    // The waits above leave time for the screen to be removed from elsewhere, so ownership is
    // checked before it removes itself.
    if (!IsDeleted() && Tech::Vexel::ScreenManager::Owns(*this))
        Tech::Vexel::ScreenManager::Remove(*this);
}

} // namespace Client::Rewards
