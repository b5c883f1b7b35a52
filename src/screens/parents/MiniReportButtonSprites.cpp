/*
 * Loads the progress button's pictures and puts the right pair on the button. Initialise has to
 * run first; UpdateIcon then asks the session report whether progress was made and picks yellow
 * for progress or green for none.
 */
#include "screens/parents/MiniReportButtonSprites.h"

#include "screens/parents/SessionReport.h"

#include "assets/Common.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Client::Screens::Parents {

using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::AssetKey;
using Kit = Client::Assets::Common::UIKit;

Tech::Flow::Routine MiniReportButtonSprites::Initialise() {
    // A picture that cannot be loaded is logged and left null, so the others still load.
    auto load = [](Kit picture) -> Engine::Ref<Engine::Sprite> {
        try {
            return Engine::RenderAssets::LoadSprite(
                Asset::GetMapping<Engine::ImageAsset>(Engine::EnumKey(picture), true));
        } catch (const std::exception& e) {
            Tech::General::Log::Warning(std::string("The progress button lacks a picture: ") + e.what());
            return nullptr;
        }
    };
    _progress = load(Kit::ButtonYellow);
    _progressPressed = load(Kit::ButtonYellowPressed);
    _noProgress = load(Kit::ButtonGreen);
    _noProgressPressed = load(Kit::ButtonGreenPressed);
    co_return;
}

void MiniReportButtonSprites::UpdateIcon(Engine::UI::Button& button) {
    bool progress = SessionReport::MadeProgress();
    auto normal = progress ? _progress : _noProgress;
    // Without the normal picture the button keeps its present look. The test comes before the
    // pressed picture is set, so the two looks are never mixed.
    if (!normal)
        return;
    button.Sprites.Pressed = progress ? _progressPressed : _noProgressPressed;
    button.SetNormalSprite(normal);
}

} // namespace Client::Screens::Parents
