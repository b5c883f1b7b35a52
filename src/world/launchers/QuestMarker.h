#pragma once

#include "layouts/WorldDialogue.h"

#include "framework/scene/Physical.h"

#include <array>

namespace Client::Physicals {

class Actor;

/// What floats over a character that has something for the child: a quest to give, the end of
/// one, or a word to say. It grows in, follows the character's head and spins away.
class QuestMarker : public Tech::Vexel::CloneableWrapper<QuestMarker, Tech::Vexel::Physical> {
public:
    enum class MarkerType : int32_t { Standard = 0, EndQuest = 1, Dialogue = 2 };

    QuestMarker(Tech::Vexel::Scope& scope, MarkerType type);
    explicit QuestMarker(Tech::Vexel::Scope& scope);

    Engine::Weak<Actor> Npc;
    bool IsHidden = false;
    MarkerType Type = MarkerType::Standard;

    /// Makes one master of each kind in the scope, in kind order.
    static void Initialize(Tech::Vexel::Scope& scope);
    /// A marker of the kind cloned over the character and shown.
    static Engine::Ref<QuestMarker> Spawn(Actor& npc, MarkerType type);

    void Setup(Actor& npc);
    void Show(bool queueUp = false);
    /// Spins the marker away, then deletes it.
    void Hide(bool queueUp = false);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    static constexpr float RaiseAboveHead = 0.3f;
    static constexpr float ShowSeconds = 1.5f;
    static constexpr float SpinSeconds = 1.5f;
    static constexpr float ShrinkSeconds = 0.4f;

protected:
    void PostInstantiate() override;

private:
    void FrameStep();
    Tech::Flow::Routine ShowSequence(bool queueUp);
    Tech::Flow::Routine HideSequence(bool queueUp);
    Tech::Flow::Routine HideAsync(bool queueUp);
    float HeadHeight(Actor& npc) const;

    std::optional<Tech::Vexel::Assets::AssetKey> _mouldKey;
    float _headHeight = 0;
};

} // namespace Client::Physicals
