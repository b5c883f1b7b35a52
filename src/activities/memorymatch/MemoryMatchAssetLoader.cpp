/*
 * Names the asset keys for memory match's buttons and faces, and loads the faces as one batch.
 * GetCharacterIcons hands back a future at once and starts LoadIcons on the caller's scope. That
 * routine starts one sprite load for each key, waits for them behind a barrier and then fills the
 * future.
 */
#include "activities/memorymatch/MemoryMatchAssetLoader.h"

#include "activities/activities2d/SpriteLoading.h"

#include "assets/Activities.h"
#include "assets/Screens.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/scene/Scope.h"

#include "engine/render/Sprite.h"

namespace Client::Activities::Activities2D::MemoryMatch {

using UI = Client::Assets::Activities::MemoryMatch_::UI;
using Voice = Client::Assets::Screens::Common_::ActivitySettings;
using Key = MemoryMatchAssetLoader::Key;

Key MemoryMatchAssetLoader::ButtonTextToText() { return UI::ButtonTextToText; }
Key MemoryMatchAssetLoader::ButtonTextToTextHighlighted() { return UI::ButtonTextToTextDown; }
Key MemoryMatchAssetLoader::ButtonPicToText() { return UI::ButtonPicToText; }
Key MemoryMatchAssetLoader::ButtonPicToTextHighlighted() { return UI::ButtonPicToTextDown; }
Key MemoryMatchAssetLoader::ButtonPicToPic() { return UI::ButtonPicToPic; }
Key MemoryMatchAssetLoader::ButtonPicToPicHighlighted() { return UI::ButtonPicToPicDown; }
// The four voice keys come from the common settings screen's assets, not memory match's own, so a
// change to those pictures shows here too.
Key MemoryMatchAssetLoader::SoundOn() { return Voice::VoiceOn; }
Key MemoryMatchAssetLoader::SoundOnDown() { return Voice::VoiceOnPressed; }
Key MemoryMatchAssetLoader::SoundOff() { return Voice::VoiceOff; }
Key MemoryMatchAssetLoader::SoundOffDown() { return Voice::VoiceOffPressed; }
Key MemoryMatchAssetLoader::ButtonEyeClosed() { return UI::ButtonEyeClosed; }
Key MemoryMatchAssetLoader::ButtonEyeOpen() { return UI::ButtonEyeOpen; }

std::vector<Key> MemoryMatchAssetLoader::CharacterIcons() {
    return {UI::IconAlien, UI::IconBart, UI::IconBud,   UI::IconKim,   UI::IconMei,    UI::IconMilton,
            UI::IconMing,  UI::IconOlly, UI::IconRusty, UI::IconSally, UI::IconStella, UI::IconTom};
}

namespace {

using Icons = std::vector<Engine::Ref<Engine::Sprite>>;

Tech::Flow::Routine LoadIcons(Engine::Weak<Tech::Vexel::Scope> scope,
                              Engine::Ref<Tech::Flow::Future<Icons>> result) {
    auto icons = std::make_shared<Icons>();
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Memory match faces"));
    for (const auto& key : MemoryMatchAssetLoader::CharacterIcons()) {
        // The scope is held weakly and looked at before each load; once it is gone the routine
        // stops and the future gets no value from it.
        if (!scope)
            co_return;
        auto load = Activities2D::LoadSpriteAsync(key, *scope.Get());
        // Each load adds its own sprite when it ends, so the shared list is in order of
        // completion. A load that ends without a value adds nothing: if one of twelve fails, the
        // list holds eleven.
        load->Deleted.Add([load, icons](Tech::Flow::Transient&) {
            if (load->Available())
                icons->push_back(load->Value());
        });
        barrier->Add(load);
    }
    co_yield barrier;
    result->SetValue(*icons);
}

} // namespace

Engine::Ref<Tech::Flow::Future<Icons>> MemoryMatchAssetLoader::GetCharacterIcons(Tech::Vexel::Scope& scope) {
    auto future = Engine::New<Tech::Flow::Future<Icons>>(std::string("Memory match faces"));
    // LoadIcons takes its parameters by value, so the coroutine frame keeps its own copies and
    // does not lean on the lambda's captures.
    scope.NewCoroutine(
        [scope = Engine::Weak<Tech::Vexel::Scope>(&scope), future] { return LoadIcons(scope, future); });
    return future;
}

} // namespace Client::Activities::Activities2D::MemoryMatch
