/*
 * Carries goods from the shelf to a customer and keeps a basket ready for the next one. A
 * container marked as a target checks in each step whether the child is near, asks its listeners,
 * and then flies in two hops, first to the child and then to the customer's basket or the
 * customer. When it lands it reports the word, hides its content and deletes itself after a delay.
 * BasketManager clones baskets from one master and schedules a new one whenever a basket is taken.
 * Callbacks that run later hold weak references, because their object may be gone by then.
 */
#include "activities/shop/ShopItems.h"
#include "activities/ActivityHost.h"

#include "activities/shop/Customer.h"
#include "activities/shop/OrvaneMartActivitySettings.h"

#include "SoundKeys.h"
#include "animations/Activities/OrvaneMart/Physicals/Internals/ItemContainerAC.h"
#include "assets/Activities.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "world/player/Player.h"

#include "audio/FMODEvent.h"
#include "framework/flow/Timer.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Tweener.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Client::Activities::OrvaneMart {

using Settings = OrvaneMartActivitySettings;
using ContainerAnim = Client::Animations::Activities::OrvaneMart::Physicals::Internals::ItemContainerAC::
    ItemContainerACAnimations;
using Tech::Vexel::Assets::AssetKey;
namespace A = Client::Assets::Activities::OrvaneMart_;
namespace L = Client::Layouts::Activities::OrvaneMart::Physicals;

std::optional<AssetKey> BaseItem::MouldKey() const {
    // A kind of goods that does not override this fails with an exception as soon as its template
    // is asked for.
    throw Engine::NotImplementedError("BaseItem has no template: each kind of goods names its own");
}

std::optional<AssetKey> GenericItemBox::MouldKey() const { return AssetKey(A::Physicals::GenericItemBox); }

void GenericItemBox::PostInstantiate() {
    L::GenericItemBox::GenericItemBoxLayout layout(SceneNode());
    // The object is kept and not the renderer; AssignImage looks the renderer up again each time.
    if (auto* renderer = layout.ItemSpriteRenderer.Get())
        _picture = Engine::Weak<Engine::SceneObject>(&renderer->Owner());
}

void GenericItemBox::AssignImage(const Engine::Ref<Engine::Texture>& texture) {
    auto* picture = _picture.Get();
    auto* renderer = picture ? picture->GetComponent<Engine::SpriteRenderer>() : nullptr;
    // Before PostInstantiate there is no picture object, and a texture given then is dropped, not
    // remembered. AssignImage has to come after instantiation.
    if (!texture || !renderer)
        return;
    const Engine::Rect whole(0, 0, static_cast<float>(texture->Width()),
                             static_cast<float>(texture->Height()));
    // The picture fills the box's face whatever its size in pixels.
    const float pixelsPerUnit = static_cast<float>(std::max(texture->Width(), texture->Height()));
    // Dividing by the longer side makes that side one unit long: 512 by 256 pixels give a sprite
    // of 1 by 0.5 units, centred on its pivot.
    renderer->SetSprite(Engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, pixelsPerUnit));
}

ItemContainer::ItemContainer(Tech::Vexel::Scope& scope, CollectTarget getCollectTarget)
    : CloneableWrapper(scope), GetCollectTarget(std::move(getCollectTarget)) {}

std::optional<AssetKey> ItemContainer::MouldKey() const { return AssetKey(A::Physicals::ItemContainer); }

void ItemContainer::PostInstantiate() {
    L::ItemContainer::ItemContainerLayout layout(SceneNode());
    if (auto* holder = layout.ItemHolder.Get())
        _holder = Engine::Weak<Engine::SceneObject>(&holder->Owner());
    _animator = layout.ItemContainerAnimator;
}

void ItemContainer::EnableCollectionIfTarget(const std::vector<size_t>& words) {
    auto* item = _item.Get();
    // The mark is worked out anew at each call, so a list without this item's word takes it away
    // again. A container in flight is never marked, even if its word is still in the list.
    _isTarget = !_collecting && item && item->TargetWord &&
                std::find(words.begin(), words.end(), *item->TargetWord) != words.end();
}

void ItemContainer::Wiggle() {
    if (auto* animator = _animator.Get(); animator && !animator->IsDestroyed())
        animator->SetTrigger(ContainerAnim::Parameters::Wiggle);
}

void ItemContainer::Step() {
    Physical::Step();
    if (!_isTarget || !HasSceneNode())
        return;
    auto* player = Client::Activities::ActivityHost::Get().Child();
    if (!player || !player->HasSceneNode())
        return;
    const glm::vec3 d = player->Position() - Position();
    // Squared lengths are compared, which spares the square root. With a range of 2, an offset of
    // (1, 0, 1) gives 2 against 4 and counts as near. Height counts as well, and a distance of
    // exactly the range does not.
    if (d.x * d.x + d.y * d.y + d.z * d.z < Settings::ItemCollectRange * Settings::ItemCollectRange)
        TryCollect();
}

void ItemContainer::TryCollect() {
    auto* item = _item.Get();
    if (!item || !item->TargetWord || OnTryCollect.empty())
        return;
    const size_t word = *item->TargetWord;
    bool answer = false;
    // Every listener is asked, but only the last answer counts: true followed by false is a
    // refusal. After a refusal the mark stays, so the question comes again in the next step while
    // the child is near.
    for (auto& ask : OnTryCollect)
        if (ask)
            answer = ask(word);
    if (!answer)
        return;
    item->OnCollectionStart();
    OnCollectStart.Raise(*this);
    auto* customer = GetCollectTarget ? GetCollectTarget(word) : nullptr;
    if (!customer)
        return;
    // Both flags are set before the flight starts. The first stops Step from collecting again, and
    // the second keeps EnableCollectionIfTarget from marking the container while it flies.
    _isTarget = false;
    _collecting = true;
    // The holder's own motions stop, so that the flight's shrinking holds.
    if (auto* animator = _animator.Get(); animator && !animator->IsDestroyed())
        animator->SetEnabled(false);
    // Each of the two hops takes half of the whole time, and the shrinking is cut into the same
    // halves.
    const float segment = Settings::ItemCollectionTimeSeconds * 0.5f;
    if (auto* holder = _holder.Get()) {
        Engine::TweenOptions shrink;
        shrink.Time = segment;
        shrink.Ease = Engine::EaseType::Linear;
        Engine::Weak<Engine::SceneObject> weakHolder(holder);
        shrink.OnComplete = [weakHolder, segment] {
            if (auto* h = weakHolder.Get()) {
                Engine::TweenOptions more;
                more.Time = segment;
                more.Ease = Engine::EaseType::Linear;
                Engine::Tweener::ScaleTo(*h, glm::vec3(Settings::ItemCollectionFinishScale), more);
            }
        };
        // The first half goes midway between full size and the final scale: for a final scale of
        // 0.4 it stops at 0.7, and the second tween goes on to 0.4. With linear easing and a
        // holder that starts at scale 1, both halves shrink at the same speed.
        Engine::Tweener::ScaleTo(*holder, glm::vec3((Settings::ItemCollectionFinishScale - 1) * 0.5f + 1),
                                 shrink);
    }
    auto* player = Client::Activities::ActivityHost::Get().Child();
    // A customer who has no basket takes the item in its arms.
    Engine::Weak<Tech::Vexel::Physical> receiver(customer);
    // The receiver is settled here, before the first hop. A basket the customer gets during the
    // flight is not used.
    if (auto* basket = customer->CurrentBasket(); basket && basket->HasSceneNode())
        receiver = Engine::Weak<Tech::Vexel::Physical>(basket);
    Engine::Weak<ItemContainer> self(this);
    // The second hop is started from the callback of the first, so it sets out from where the
    // first one ended. If the container is deleted on the way the chain ends, and Collected is not
    // called.
    PopAndChase(Engine::Weak<Tech::Vexel::Physical>(player), Settings::ItemCollectionPlayerOffset, segment,
                [self, receiver, segment] {
                    auto container = self.Lock();
                    if (!container || container->IsDeleted())
                        return;
                    container->PopAndChase(receiver, glm::vec3(0), segment, [self] {
                        if (auto done = self.Lock(); done && !done->IsDeleted())
                            done->Collected();
                    });
                });
}

void ItemContainer::Collected() {
    // Only the holder is hidden at once. The container lives on for DeathDelaySeconds, so
    // listeners of OnCollectEnd still find it.
    if (auto* holder = _holder.Get())
        holder->SetActive(false);
    if (auto* item = _item.Get()) {
        item->OnCollectEnd();
        if (item->TargetWord)
            OnCollectEnd.Raise(*item->TargetWord);
    }
    Engine::Weak<ItemContainer> self(this);
    NewScheduleOncef(DeathDelaySeconds, [self] {
        if (auto container = self.Lock(); container && !container->IsDeleted())
            container->Delete();
    });
}

Engine::Ref<Tech::Flow::Transient> ItemContainer::PopAndChase(Engine::Weak<Tech::Vexel::Physical> target,
                                                              glm::vec3 offset, float seconds,
                                                              std::function<void()> onTargetReached) {
    // Chase is a coroutine and takes its arguments by value, so they are kept in its frame.
    // References to the arguments given here would dangle after its first pause.
    return NewCoroutine(&ItemContainer::Chase, this, std::move(target), offset, seconds,
                        std::move(onTargetReached));
}

Tech::Flow::Routine ItemContainer::Chase(Engine::Weak<Tech::Vexel::Physical> target, glm::vec3 offset,
                                         float seconds, std::function<void()> onTargetReached) {
    const glm::vec3 start = Position();
    Tech::FMOD::FMODEvent::PlayOneShot(
        &GetScope(), Engine::EnumKey(Client::FMOD::SoundKey(
                         Client::FMOD::Banks::Painting::sfx::Activities::Painting::EaselShrink)));
    float elapsed = 0;
    float previous = 0;
    // The goal starts at the container's own place, so with no target at all it rises and sinks on
    // the spot and the callback still comes.
    glm::vec3 goal = start;
    for (;;) {
        // The test stands before the move, so the callback comes one frame after the landing. With
        // 0.5 seconds and frames of 0.2, elapsed runs 0.2, 0.4, 0.6; the third move is clamped to
        // the goal, and the next resume calls back. A length of zero calls back at once and never
        // reaches the division below.
        if (elapsed >= seconds) {
            if (onTargetReached)
                onTargetReached();
            co_return;
        }
        elapsed += DeltaTimeSeconds();
        const float e = Engine::Ease(Engine::EaseType::InOutCubic, std::clamp(elapsed / seconds, 0.0f, 1.0f));
        // The goal is read again each frame, so the flight follows a walking target. If the target
        // disappears, the last known goal is kept.
        if (auto* to = target.Get(); to && to->HasSceneNode())
            goal = to->Position() + offset;
        glm::vec3 at = start + (goal - start) * std::clamp(e, 0.0f, 1.0f);
        // The sine is 0 at both ends and 1 halfway, so the arc adds its full height at e = 0.5 and
        // nothing at the landing.
        at.y += std::sin(std::numbers::pi_v<float> * e) * Settings::ItemCollectionArcHeight;
        SetPosition(at);
        // Only the progress since the last frame is turned: going from e = 0.2 to 0.5 adds 0.3 of
        // the spin. The steps add up to the whole spin over one hop, whatever the frame rate.
        // Multiplying from the left turns about the upright axis even when the container is
        // tilted.
        const glm::quat turn =
            glm::angleAxis(glm::radians((e - previous) * Settings::ItemCollectionSpin), glm::vec3(0, 1, 0));
        SetRotation(turn * Rotation());
        previous = e;
        co_yield nullptr;
    }
}

std::optional<AssetKey> Basket::MouldKey() const { return AssetKey(A::Physicals::Basket); }

void Basket::PostInstantiate() {
    L::Basket::BasketLayout layout(SceneNode());
    _content = layout.BasketContent;
    // A basket starts out empty; its content stays hidden until FillBasket.
    if (auto* content = _content.Get())
        content->SetActive(false);
}

void Basket::FillBasket() {
    if (auto* content = _content.Get())
        content->SetActive(true);
}

BasketManager::BasketManager(Tech::Vexel::Scope& scope, std::function<Place()> basketLocation,
                             SpawnPoint basketSpawn)
    : _scope(&scope), _master(Engine::New<Basket>(scope)), _location(std::move(basketLocation)),
      _spawn(std::move(basketSpawn)) {}

void BasketManager::SpawnBasket() {
    // A call made while the master is still loading is dropped and not repeated, so the first call
    // has to wait until the master is loaded.
    if (BasketReady() || !_master->IsLoaded())
        return;
    auto* spawn = _spawn ? _spawn() : nullptr;
    if (!spawn)
        return;
    // The first basket stands there at full size and is ready at once. Its scale under the spawn
    // point is kept, because later baskets need it as the size to grow to.
    if (!_firstBasketSpawned) {
        auto basket = Engine::Cast<Basket>(_master->CloneInstantiate());
        if (!basket)
            return;
        basket->SetParentAndReset(spawn->Owner());
        _basketScale = basket->GetTransform().LocalScale();
        _firstBasketSpawned = true;
        _current = Engine::Weak<Basket>(basket.Get());
        _basketReady = true;
        return;
    }
    // Later baskets start at scale zero in the spawn point's place and are not attached to it.
    auto basket =
        Engine::Cast<Basket>(_master->CloneInstantiate(spawn->Position(), spawn->Rotation(), glm::vec3(0)));
    if (!basket)
        return;
    _current = Engine::Weak<Basket>(basket.Get());
    // While the basket grows it can't be taken; TakeBasket returns null until the tween is done.
    _basketReady = false;
    Engine::TweenOptions grow;
    grow.Time = GrowSeconds;
    grow.Ease = Engine::EaseType::InOutCubic;
    Engine::Weak<BasketManager> self(this);
    Engine::Weak<Basket> growing(basket.Get());
    grow.OnComplete = [self, growing] {
        auto* manager = self.Get();
        // Only the basket that is still current may report ready, so the tween of a replaced one
        // can't release its successor too early.
        if (manager && manager->_current.Get() == growing.Get())
            manager->_basketReady = true;
    };
    Engine::Tweener::ScaleTo(basket->SceneNode(), _basketScale, grow);
}

bool BasketManager::BasketReady() const {
    auto* basket = _current.Get();
    // The flag alone is not enough, because the basket may have been deleted elsewhere after it
    // became ready.
    return _basketReady && basket && !basket->IsDeleted();
}

Basket* BasketManager::TakeBasket() {
    if (!BasketReady())
        return nullptr;
    auto* basket = _current.Get();
    // The manager lets go of the basket without deleting it; from here on the caller deals with
    // it. Clearing the reference and the flag also lets the scheduled SpawnBasket get past its
    // first check.
    _current.Reset();
    _basketReady = false;
    Engine::Weak<BasketManager> self(this);
    if (auto* scope = _scope.Get(); scope && !scope->IsDeleted())
        scope->NewScheduleOncef(RespawnSeconds, [self] {
            if (auto* manager = self.Get())
                manager->SpawnBasket();
        });
    return basket;
}

} // namespace Client::Activities::OrvaneMart
