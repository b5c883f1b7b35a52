#pragma once

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Tech::Vexel {
class Physical2D;
}
namespace Client::Activities::DigitalActivities::Common::Physicals {
class RectTransformSprite;
class VocabPhysical;
} // namespace Client::Activities::DigitalActivities::Common::Physicals

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

class ShadowMatchUpScene;

/// What the match-up games play the same way: the cards, the drop of a piece and the end.
class MatchUpPlay {
public:
    using VocabPhysical = Common::Physicals::VocabPhysical;

    /// A card of the board, `size` world units across, made from the master.
    static Engine::Ref<Common::Physicals::RectTransformSprite>
    MakeCard(Common::Physicals::RectTransformSprite& master, const Engine::Ref<Engine::Sprite>& sprite,
             glm::vec2 size);
    /// The piece dropped where it was let go: onto the first candidate within half its width,
    /// where it stays if it belongs there (a right answer) and else goes home with the wrong
    /// sound (a wrong one). A drop near no candidate goes home, with the wrong sound and as a
    /// wrong answer when `missIsWrong`, else silently and answering nothing (none).
    static std::optional<bool> Drop(VocabPhysical& piece,
                                    const std::vector<Engine::Ref<VocabPhysical>>& candidates,
                                    Tech::FMOD::FMODEvent& correct, Tech::FMOD::FMODEvent& incorrect,
                                    bool missIsWrong);
    /// The thumbs-up where the pieces came from, the start card gone and the pause button
    /// kept.
    static void ShowEnd(ShadowMatchUpScene& scene, Tech::Vexel::Physical2D* startCard);
};

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
