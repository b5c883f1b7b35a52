/*
 * Builds what a quiz shows when it ends, and hands out random card pictures. Both
 * PracticeAgainPrompt overloads get their text from PracticeAgainText and pass it to DebriefPopup,
 * which shows it, waits and then restarts the activity if asked. The caller supplies the activity
 * or the scope that the work belongs to.
 */
#include "activities/common/DigitalActivitiesUtil.h"

#include "activities/ActivityHost.h"
#include "activities/ActivitySequence.h"

#include "app/config/ProductConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"
#include "app/services/Overlay.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "localisation/Strings.h"

#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"

namespace Client::Activities::Common {

using Tech::Flow::Routine;

std::vector<std::string> DigitalActivitiesUtil::Praises() {
    namespace Praise = Client::Strings::DigitalActivities::Praise;
    return {Praise::Awesome(), Praise::GreatJob(), Praise::Brilliant(), Praise::Fantastic()};
}

std::string DigitalActivitiesUtil::GetPraise() { return Tech::General::Rand::RandomItem(Praises()); }

// The list has a single entry, so the draw always gives the same line; more can be added here
// without touching the callers.
std::string DigitalActivitiesUtil::GetEncouragement() {
    return Tech::General::Rand::RandomItem(
        std::vector<std::string>{Client::Strings::DigitalActivities::KeepTrying()});
}

// With the message "3 of 5" the result is a praise, a line break and "3 of 5"; an empty message
// adds no line break.
std::string DigitalActivitiesUtil::PracticeAgainText(bool givePraise, const std::string& message) {
    std::string text = givePraise ? GetPraise() : GetEncouragement();
    if (!message.empty())
        text += "\n" + message;
    return text;
}

// A low score drops the message; otherwise the praise and the message come from the overload
// above. The unnamed flag has no effect on the text.
std::string DigitalActivitiesUtil::PracticeAgainText(bool lowScore, bool, const std::string& message) {
    return lowScore ? GetEncouragement() : PracticeAgainText(true, message);
}

// Without a product configuration the answer is no.
bool DigitalActivitiesUtil::OffersPracticeAgain() {
    const auto& product = Config::WrenfoldApp::Product;
    return product && product->DigitalActivitiesPromptForRestart();
}

// The overloads are told apart by whether the message or the flag comes second, and the flags mean
// opposite things: true asks for praise here, but marks a low score in the other.
Routine DigitalActivitiesUtil::PracticeAgainPrompt(Engine::Ref<ActivitySequence> activity,
                                                   std::string message, bool givePraise, bool restart) {
    co_yield DebriefPopup(activity, "", PracticeAgainText(givePraise, message), restart, std::nullopt);
}

Routine DigitalActivitiesUtil::PracticeAgainPrompt(Engine::Ref<ActivitySequence> activity, bool lowScore,
                                                   std::string message, bool restart) {
    co_yield DebriefPopup(activity, "", PracticeAgainText(lowScore, true, message), restart, std::nullopt);
}

// The arguments are taken by value because the routine is suspended while the popup is open and
// must not depend on the caller's variables.
Routine DigitalActivitiesUtil::DebriefPopup(Engine::Ref<ActivitySequence> activity, std::string title,
                                            std::string message, bool restart,
                                            std::optional<std::string> buttonText) {
    Overlay::Get().SetMode(OverlayMode::Hidden, {.UpdateStats = false});
    const std::string button = buttonText ? *buttonText : Client::Strings::DigitalActivities::PracticeAgain();
    // Without an activity, a main loop or a popup there is nothing to wait for, and the restart
    // step follows at once.
    if (activity && activity->MainLoop)
        if (auto popup = ActivityDebrief::Get().ShowDebriefPopup(*activity->MainLoop, title, message, button))
            co_yield popup;
    // Looked at after the wait, since the activity may have been deleted while the popup was open.
    if (restart && activity && !activity->IsDeleted())
        activity->Restart();
}

void DigitalActivitiesUtil::PlayCelebrateSound(Tech::Vexel::Scope& scope) {
    Tech::FMOD::FMODController::PlayOneShotIfRunning(
        &scope,
        Client::FMOD::SoundKey(Client::FMOD::Banks::RobotTalk::sfx::Activities::RobotTalk::Kids_Celebrate));
}

std::vector<Engine::Color> DigitalActivitiesUtil::MakeColourPallete() {
    return {ColorFromRGB(255, 248, 166), ColorFromRGB(176, 222, 255), ColorFromRGB(255, 197, 161),
            ColorFromRGB(222, 197, 227), ColorFromRGB(205, 237, 253), ColorFromRGB(255, 166, 158),
            ColorFromRGB(169, 221, 214), ColorFromRGB(124, 229, 119), ColorFromRGB(228, 193, 249)};
}

Engine::Color DigitalActivitiesUtil::ColorFromRGB(int r, int g, int b) {
    // Maps 0 to 255 onto 0 to 1, so 51 gives 0.2 and 255 gives 1, always opaque. The float divisor
    // matters: whole-number division would turn every value below 255 into 0. Values outside the
    // range are not clamped here.
    return Engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
DigitalActivitiesUtil::GetRandomCardBackground(Tech::Vexel::Scope& scope) {
    using Cards = Client::Assets::Activities::DigitalActivities::Common::Sprites::Cards;
    // Built on the first call and reused afterwards.
    static const std::vector<Engine::EnumKey> backs{
        Engine::EnumKey(Cards::Cardpink), Engine::EnumKey(Cards::Cardpurple),
        Engine::EnumKey(Cards::Cardturquoise), Engine::EnumKey(Cards::Cardyellow)};
    return LoadRandomCardBack(backs, scope);
}

Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
DigitalActivitiesUtil::LoadRandomCardBack(const std::vector<Engine::EnumKey>& backs,
                                          Tech::Vexel::Scope& scope) {
    auto future = scope.NewFuture<Engine::Ref<Engine::Sprite>>();
    // There is no index to draw from an empty list, so the future ends without a value, just as
    // when the picture cannot be read.
    if (backs.empty()) {
        future->Delete();
        return future;
    }
    // The index relies on NextInt leaving out its upper bound: four backs give 0 to 3.
    const auto& back =
        backs[static_cast<size_t>(Tech::General::Rand::NextInt(0, static_cast<int32_t>(backs.size())))];
    auto address = Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(back, true);
    // The sprite is loaded before this returns, so the future is already settled when the caller
    // gets it, and may already be deleted.
    if (auto sprite = Engine::RenderAssets::LoadSprite(address))
        future->SetValue(sprite);
    else
        future->Delete();
    return future;
}

} // namespace Client::Activities::Common
