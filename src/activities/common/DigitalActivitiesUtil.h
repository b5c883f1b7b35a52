#pragma once

#include "framework/flow/Flow.h"
#include "framework/flow/Future.h"

#include "engine/core/Color.h"
#include "engine/core/Enum.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Tech::Vexel {
class Scope;
}
namespace Client::Activities {
class ActivitySequence;
}

namespace Client::Activities::Common {

/// What the quiz-style digital activities share at their end: praise, encouragement, the
/// debrief popup that offers another go, the celebration sound, their colours and card backs.
class DigitalActivitiesUtil {
public:
    /// The praises, in the interface language.
    static std::vector<std::string> Praises();
    static std::string GetPraise();
    static std::string GetEncouragement();
    /// The praise or the encouragement, then the message on a line of its own.
    static std::string PracticeAgainText(bool givePraise, const std::string& message);
    /// A low score shows the encouragement alone.
    static std::string PracticeAgainText(bool lowScore, bool, const std::string& message);
    /// Whether a game ends by offering another go: the classroom's product does.
    static bool OffersPracticeAgain();
    static Tech::Flow::Routine PracticeAgainPrompt(Engine::Ref<ActivitySequence> activity,
                                                   std::string message, bool givePraise, bool restart);
    static Tech::Flow::Routine PracticeAgainPrompt(Engine::Ref<ActivitySequence> activity, bool lowScore,
                                                   std::string message, bool restart);
    /// Hides the common overlay, shows the popup until its button closes it, then restarts the
    /// run when asked; without a button text the button says "practise again".
    static Tech::Flow::Routine DebriefPopup(Engine::Ref<ActivitySequence> activity, std::string title,
                                            std::string message, bool restart,
                                            std::optional<std::string> buttonText);
    static void PlayCelebrateSound(Tech::Vexel::Scope& scope);
    static std::vector<Engine::Color> MakeColourPallete();
    static Engine::Color ColorFromRGB(int r, int g, int b);
    /// One of the coloured card backs, never the blank one.
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
    GetRandomCardBackground(Tech::Vexel::Scope& scope);
    /// One of `backs`, drawn uniformly and loaded into the scope; the future ends without a
    /// value when the picture cannot be read.
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
    LoadRandomCardBack(const std::vector<Engine::EnumKey>& backs, Tech::Vexel::Scope& scope);
};

} // namespace Client::Activities::Common
