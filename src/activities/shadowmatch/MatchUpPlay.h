#pragma once

#include "framework/flow/Flow.h"

#include <glm/vec2.hpp>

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
namespace Client::Activities {
class ActivityMainLoop;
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
    /// where it stays if it belongs there (true) and else goes home with the wrong sound. A
    /// drop near no candidate goes home, with the wrong sound when `missIsWrong`.
    static bool Drop(VocabPhysical& piece, const std::vector<Engine::Ref<VocabPhysical>>& candidates,
                     Tech::FMOD::FMODEvent& correct, Tech::FMOD::FMODEvent& incorrect, bool missIsWrong);
    /// The thumbs-up where the pieces came from, the start card gone and the pause button
    /// kept.
    static void ShowEnd(ShadowMatchUpScene& scene, Tech::Vexel::Physical2D* startCard);
    /// The cheer, a pause and, in the classroom, the practise-again popup.
    static Tech::Flow::Routine Celebrate(Engine::Ref<ActivityMainLoop> loop, float pause);
};

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
