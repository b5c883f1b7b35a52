/*
 * Gives picture cards their drag behaviour and word sockets their sound and look. Both types build
 * their layout in PostInstantiate, so the calls that touch images check for it and do nothing
 * before then. A press on a card ends in DragStarted; from there the card is settled by
 * AttachToSocket, which leaves it fixed, or by ResetPosition, which makes it draggable again. A
 * socket needs SetData before it can speak or report an ID, and its sound plays in the scope of
 * the round it was given.
 */
#include "activities/vocabcheck/VocabCheckPhysicals.h"

#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "app/widgets/EventRelays.h"
#include "audio/FMODEvent.h"

#include "learning/assets/MappingInstances.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::DigitalActivities::VocabCheck::Physicals {

namespace Keys = Client::Assets::Activities::DigitalActivities::VocabCheck_;
using Tech::Flow::Routine;

namespace {

constexpr float CardSize = VocabCheckActivitySettings::CardSize;
constexpr float CardReturnTime = VocabCheckActivitySettings::CardReturnTime;

// Local space makes a target relative to the parent, which lets ResetPosition move a card to zero
// and land on its holder.
Engine::TweenOptions Over(float seconds, Engine::EaseType ease) {
    Engine::TweenOptions options;
    options.Time = seconds;
    options.Ease = ease;
    options.IsLocal = true;
    return options;
}

void SetColour(const Engine::Weak<Engine::UI::Image>& image, Engine::Color colour) {
    if (auto* each = image.Get())
        each->SetColor(colour);
}

} // namespace

Card::Card(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Of the card's own members a clone takes over the ID and the tilt. Draggable starts as true
// again, DragStarted has no listeners, and the layout is null until the clone's own
// PostInstantiate.
Card::Card(const Card& other)
    : CloneableWrapper(other), ID(other.ID), _originalRotation(other._originalRotation) {}
Card::~Card() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Card::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::Physicals::Card);
}

void Card::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* rect = _layout->CardRect.Get())
        rect->SetSizeDelta(glm::vec2(CardSize));
    if (auto* listener = _layout->EventListener.Get())
        listener->PointerDown.Add(this, [this](Engine::UI::PointerEventData&) { PointerDown(); });
    SetColour(_layout->CardParentImage, Engine::Color{0, 0, 0, 0});
}

void Card::PointerDown() {
    if (!Draggable || IsDeleted())
        return;
    Engine::Tweener::RotateTo(SceneNode(), glm::vec3(0), Over(CardReturnTime, Engine::EaseType::InOutCubic));
    // Cleared before the event, so a handler already sees the card as taken and a second press is
    // dropped until ResetPosition sets it again.
    Draggable = false;
    DragStarted.Raise(*this);
}

void Card::SetRotation(float degrees) {
    _originalRotation = degrees;
    GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, degrees))));
}

void Card::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    if (_layout)
        if (auto* image = _layout->Image.Get())
            image->SetSprite(std::move(sprite));
}

void Card::ApplyColour(Engine::Color colour) {
    if (!_layout)
        return;
    SetColour(_layout->CardParentImage, colour);
    SetColour(_layout->Image, colour);
}

void Card::AttachToSocket(Engine::UI::RectTransform& rect) {
    Draggable = false;
    // A turn or return still running would go on writing the transform after the card is placed,
    // so it is stopped first.
    Engine::Tweener::Stop(SceneNode());
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    const glm::vec3 at = rect.Owner().GetTransform().Position();
    SetPosition(glm::vec3(at.x, at.y, Position().z));
}

Routine Card::ResetPosition() {
    Engine::Tweener::RotateTo(SceneNode(), glm::vec3(0, 0, _originalRotation),
                              Over(CardReturnTime, Engine::EaseType::InOutCubic));
    auto move =
        Engine::Tweener::MoveTo(SceneNode(), glm::vec3(0), Over(CardReturnTime, Engine::EaseType::OutQuad));
    // Both tweens last CardReturnTime, 0.2 seconds, so waiting for the move covers the turn too.
    // Without a move tween the loop is skipped and the card is draggable at once.
    while (move && !move->IsDone())
        co_yield nullptr;
    Draggable = true;
}

Engine::UI::RectTransform* Card::Rect() const { return _layout ? _layout->CardRect.Get() : nullptr; }

Socket::Socket(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
Socket::Socket(const Socket& other)
    : CloneableWrapper(other), _data(other._data), _roundScope(other._roundScope),
      _startingColour(other._startingColour) {}
Socket::~Socket() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Socket::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::Physicals::Socket);
}

void Socket::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* rect = _layout->SocketRect.Get())
        rect->SetSizeDelta(glm::vec2(CardSize));
    if (auto* button = _layout->SocketButton.Get())
        button->OnClick.Add(this, [this] { PlayAudio(); });
    if (auto* image = _layout->SocketImage.Get()) {
        // The layout's colour is saved before the image is made transparent; read afterwards it
        // would be all zeros and ApplyColour could not bring it back.
        _startingColour = image->GetColor();
        image->SetColor(Engine::Color{0, 0, 0, 0});
    }
}

void Socket::SetData(Engine::Ref<GameWorld::Learning::Assets::WordAssets> data, Tech::Vexel::Scope& round) {
    _data = std::move(data);
    _roundScope = &round;
}

void Socket::PlayAudio() {
    // The round is held weakly: a press after it has ended, or before SetData, plays nothing and
    // leaves AudioCoro as it was.
    auto* round = _roundScope.Get();
    if (!round || round->IsDeleted() || !_data || !_data->AudioClip)
        return;
    AudioCoro = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(round, _data->AudioClip);
}

void Socket::RecievedCorrectAnswer() {
    CanReceiveAnswer = false;
    PlayAudio();
    if (_layout)
        if (auto* icon = _layout->IconImage.Get())
            icon->SetEnabled(false);
}

// The socket image keeps its own red, green and blue and takes just the alpha, while the icon
// takes the whole colour. A starting colour of (0.2, 0.4, 0.6, 1) faded with (1, 1, 1, 0.5) gives
// (0.2, 0.4, 0.6, 0.5).
void Socket::ApplyColour(Engine::Color colour) {
    if (!_layout)
        return;
    Engine::Color base = _startingColour;
    base.a = colour.a;
    SetColour(_layout->SocketImage, base);
    SetColour(_layout->IconImage, colour);
}

std::string Socket::ID() const { return _data ? _data->DocumentId.ToString() : std::string(); }

Engine::UI::RectTransform* Socket::Rect() const { return _layout ? _layout->SocketRect.Get() : nullptr; }

} // namespace Client::Activities::DigitalActivities::VocabCheck::Physicals
