#pragma once

#include "world/actors/Interactable.h"

namespace Client::Areas {
class Area;
}

namespace Client::Screens::Common {
template <class TIn, class TOut>
class DataPicker;
}

namespace Client::Physicals {

/// The bedroom's bookshelf: tapped, it offers the current level's storybooks in a chooser. A
/// book chosen starts the storybook game when one is registered; until then it is a cancel.
class StorybookSpot : public Tech::Vexel::CloneableWrapper<StorybookSpot, Interactable> {
public:
    StorybookSpot(Engine::SceneObject& shelf, Tech::Vexel::Scope& scope);

    /// Stands the spot on the shelf of an entered bedroom; other areas have none.
    static void OnAreaEntering(Areas::Area& area);
    /// The identifiers of the current level's storybooks, in the level's order.
    static std::vector<std::string> LevelBooks();

    void Interact(Actor& actor) override;
    glm::vec3 InteractionPoint() const override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }

    static constexpr float ReachDistance = 0.9f;
    float InteractRange() const override { return 0.6f; }

    /// The open chooser of any spot, or null.
    static Tech::Vexel::Physical* OpenPicker();

    /// How the last chooser closed: true when it was cancelled (or a choice had no game).
    bool LastWasCancel() const noexcept { return _lastWasCancel; }

    /// The choice: the child held by the shelf and the overlay hidden while the picker is up;
    /// a cancel gives both back, a book starts the storybook game.
    Tech::Flow::Routine RunStorybookSequence();

private:
    bool _offering = false;
    bool _lastWasCancel = false;
};

} // namespace Client::Physicals
