/*
 * Shows a fish's word as a picture or as text and keeps that display a fixed distance below the
 * fish. Follow hands the positioning to a timer owned by the fish, while Enter and Exit scale the
 * bubble in and out, with _shown remembering which of the two came last.
 */
#include "activities/fishing/Bubble.h"

#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishingActivity.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/WorldText.h"

namespace Client::Activities::Fishing {

namespace {
constexpr float PopSeconds = 0.25f;
} // namespace

Bubble::Bubble(FishingActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> Bubble::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().Bubble);
}

void Bubble::PostInstantiate() { _layout.emplace(SceneNode()); }

// Does nothing before PostInstantiate has bound the layout. Categories other than Reading and
// Image hide both the text and the picture.
void Bubble::SetLearningObject(LearningCategory answerType,
                               const GameWorld::Learning::Core::Elements::LearningElementRef& answer,
                               const Engine::Ref<WordAssets>& assets) {
    if (!_layout)
        return;
    if (auto* text = _layout->Text.Get())
        text->SetActive(answerType == LearningCategory::Reading);
    if (auto* picture = _layout->Picture.Get())
        picture->SetActive(answerType == LearningCategory::Image);
    if (answerType == LearningCategory::Image) {
        if (auto* sprite = _layout->PictureSprite.Get(); sprite && assets && assets->Picture)
            sprite->SetSprite(assets->Picture);
    } else if (auto* glyphs = _layout->Glyphmesh.Get()) {
        // The loaded assets win over the answer itself; with neither, the text is empty.
        glyphs->SetText(assets ? assets->Text : (answer ? answer->ToString() : std::string()));
    }
    SetSceneNodeName("Bubble " + (assets ? assets->Text : std::string("?")));
}

// The offset is along the world's y axis: a fish at height 1.0 has its bubble at 0.6, whichever
// way it faces.
glm::vec3 Bubble::PlaceUnder(glm::vec3 fish) { return fish - glm::vec3(0, BelowFish, 0); }

void Bubble::Follow(FishBase& fish) {
    // Without this, the timer of an earlier fish would go on pulling the bubble back to that fish.
    if (auto previous = _following.Lock(); previous && !previous->IsDeleted())
        previous->Delete();
    Engine::Weak<Bubble> self(this);
    Engine::Weak<FishBase> weakFish(&fish);
    auto follow = [self, weakFish] {
        auto bubble = self.Lock();
        auto followed = weakFish.Lock();
        if (bubble && followed && bubble->HasSceneNode() && followed->HasSceneNode())
            bubble->SetPosition(PlaceUnder(followed->Position()));
    };
    // Places the bubble at once instead of waiting for the first tick.
    follow();
    _following = fish.NewSchedule(16, follow).Get();
    fish.SetDependant(*this);
}

void Bubble::Enter() {
    if (!HasSceneNode() || _shown)
        return;
    _shown = true;
    // Stops a shrink still running, which would otherwise compete with the pop for the scale.
    Engine::Tweener::Stop(SceneNode());
    Engine::TweenOptions pop;
    pop.Time = PopSeconds;
    pop.Ease = Engine::EaseType::OutBack;
    Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(1), pop);
}

void Bubble::Exit() {
    if (!HasSceneNode() || !_shown)
        return;
    _shown = false;
    Engine::Tweener::Stop(SceneNode());
    Engine::TweenOptions shrink;
    shrink.Time = PopSeconds;
    shrink.Ease = Engine::EaseType::InQuad;
    Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(0.01f), shrink);
}

// A bubble that has been sent away with Exit gets no pulse.
void Bubble::Activate() {
    if (!HasSceneNode() || !_shown)
        return;
    Engine::TweenOptions pulse;
    pulse.Time = 0.45f;
    Engine::Tweener::PunchScale(SceneNode(), glm::vec3(0.3f), pulse);
}

Engine::SceneObject* Bubble::PointAt() const { return _layout ? _layout->PointAt.Get() : nullptr; }

} // namespace Client::Activities::Fishing
