/*
 * Runs one nursery rhyme from loading to completion. Loading fetches the rhyme table, then
 * prepares the preselected rhyme or, if that yields none, builds the selection list. The run waits
 * for a choice where there is a list, then points the scene's camera at the rhyme's own, dresses
 * the kids, subscribes the karaoke and plays the timeline to its end. CreateRhymeAndSubtitle has
 * to succeed before LoadRhyme, which uses the rhyme without a check. _rhyme and _karaokeUI carry
 * the result from loading to the run.
 */
#include "activities/nurseryrhyme/NurseryRhymeActivity.h"

#include "activities/nurseryrhyme/KaraokeSubtitleUI.h"
#include "activities/nurseryrhyme/RhymePhysical.h"
#include "activities/nurseryrhyme/RhymeSelectionUI.h"
#include "activities/nurseryrhyme/RhymeTable.h"

#include "SoundKeys.h"
#include "activities/ActivityHost.h"
#include "app/localisation/LocalisationManager.h"
#include "app/services/Overlay.h"
#include "assets/Activities.h"
#include "world/actors/Blink.h"
#include "world/actors/StudentOutfitSpecifier.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Client::Activities::NurseryRhyme {

using Keys = Client::Assets::Activities::NurseryRhyme;

std::optional<Tech::Vexel::Assets::AssetKey> NurseryRhymeScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::NurseryRhyme_::NurseryRhymeScene::NurseryRhymeScene);
}

NurseryRhymeActivity::NurseryRhymeActivity(const ActivityBlueprint& blueprint) : Base(blueprint) {
    // Missing data throws, but data with an empty rhyme name is accepted and leads to the
    // selection list.
    if (!ActivityData)
        throw Engine::InvalidArgumentError(
            "A nursery rhyme is sung from its activity data, and none was given");
    _preselectedRhymeName = ActivityData->NurseryRhymeID;
}

NurseryRhymeActivity::~NurseryRhymeActivity() = default;

std::optional<Engine::EnumKey> NurseryRhymeActivity::BackgroundMusicKey() const {
    return Client::FMOD::SoundKey(Client::FMOD::Banks::Master_Bank::sfx::Utility::bgmMute);
}

Engine::Ref<Areas::Transitions::Transition>
NurseryRhymeActivity::CreateEnterTransition(Tech::Vexel::Scope& scope) {
    // A lesson readies its game under the teacher's card, which a fade would hide until Play.
    if (ActivityHost::IsClassroomMode())
        return {};
    return Engine::New<Areas::Transitions::TransitionFade>(scope);
}

Engine::Ref<Areas::Transitions::Transition>
NurseryRhymeActivity::CreateExitTransition(Tech::Vexel::Scope& scope) {
    return CreateEnterTransition(scope);
}

const NurseryRhymeSO* NurseryRhymeActivity::Table() const {
    return _tableAsset ? _tableAsset->Root().GetComponent<NurseryRhymeSO>() : nullptr;
}

void NurseryRhymeActivity::RegisterComponents() {
    NurseryRhymeSO::Register();
    TextAssetAttacher::Register();
    // The kids of a rhyme are the world's own, also in the classroom edition, which has no world.
    Physicals::Blink::Register();
    Physicals::StudentOutfitSpecifier::Register();
}

Tech::Flow::Routine NurseryRhymeActivity::LoadAllContent() {
    RegisterComponents();
    auto table = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TemplateAsset>(
        Tech::Vexel::Assets::AssetKey(Keys::NurseryRhymeSO), this);
    co_yield table;
    // If the table is not available, Table() gives null: no name is found and the selection list
    // is built empty.
    if (table->Available())
        _tableAsset = table->Value();
    co_yield Base::LoadAllContent();
    if (!_preselectedRhymeName.empty() && CreateRhymeAndSubtitle(_preselectedRhymeName))
        co_yield LoadRhyme();
    if (!_rhyme) {
        // A name the table lacks is logged and the child chooses from the list instead.
        const auto* rhymes = Table();
        _selectionUI = Engine::New<RhymeSelectionUI>(*this, rhymes ? rhymes->IncludedRhymeNames
                                                                   : std::vector<std::string>());
        co_yield _selectionUI->LoadWithItems();
    }
}

// Looks the name up before changing anything, so a miss leaves _rhymeName and _rhyme as they were.
// The karaoke itself is made in LoadRhyme, because its script is found inside the instantiated
// rhyme.
bool NurseryRhymeActivity::CreateRhymeAndSubtitle(const std::string& rhymeName) {
    const auto* table = Table();
    auto mould = table ? table->TemplateOf(rhymeName) : std::nullopt;
    if (!mould) {
        Engine::Diagnostics::Report(Engine::Severity::Warning, "NurseryRhyme",
                                    "The rhyme table has no rhyme named '" + rhymeName + "'");
        return false;
    }
    _rhymeName = rhymeName;
    _rhyme = Engine::New<RhymePhysical>(*this, *mould);
    return true;
}

Tech::Flow::Routine NurseryRhymeActivity::LoadRhyme() {
    co_yield _rhyme->Load();
    // The rhyme may be deleted while its load is awaited. No karaoke is made then, and
    // RunActivityInternal stops at its check before dressing.
    if (_rhyme->IsDeleted())
        co_return;
    _rhyme->Instantiate();
    // Hidden until the run starts dressing it, so the search below has to include inactive
    // objects.
    _rhyme->SetActive(false);
    const auto* words = _rhyme->SceneNode().GetComponentInChildren<TextAssetAttacher>(true);
    std::string script;
    if (words) {
        const auto& address =
            words->GetTextAsset(Localisation::LocalisationManager::CurrentTeachingCulture());
        if (!address.empty())
            script = Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::TextAsset>(
                         Tech::Vexel::Assets::AssetKey(address), this)
                         ->Text();
    }
    _karaokeUI = Engine::New<KaraokeSubtitleUI>(*this, script, KaraokeSubtitleUI::AssArgType::Content);
    co_yield _karaokeUI->Load();
}

Tech::Flow::Routine NurseryRhymeActivity::RunActivityInternal() {
    co_yield Base::RunActivityInternal();
    if (!ActivityHost::IsClassroomMode())
        if (auto* player = Run().Child()) {
            // The earlier state is kept rather than assumed: an avatar that was already inactive
            // stays inactive afterwards.
            _playerActive = player->IsActive();
            player->SetActive(false);
            // Quit at any frame, the run still gives the avatar back.
            Deleted.Add(
                [](Tech::Flow::Transient& run) { static_cast<NurseryRhymeActivity&>(run).RestoreAvatar(); });
        }
    if (_selectionUI) {
        _phase = Phase::Choosing;
        Overlay::Get().SetMode(OverlayMode::Hidden, {.Force = true});
        // The name is stored here and read once the wait on the list is over. A list that ends
        // with no choice leaves it empty, and the run returns without Complete().
        _selectionUI->Selected.Add(this, [this](const std::string& name) { _chosenRhymeName = name; });
        _selectionUI->Instantiate();
        co_yield _selectionUI;
        if (_chosenRhymeName.empty() || !CreateRhymeAndSubtitle(_chosenRhymeName))
            co_return;
        co_yield LoadRhyme();
        Overlay::Get().SetMode(OverlayMode::InGame);
    }
    // Covers a load that was cut short: without a live, instantiated rhyme and a karaoke there is
    // nothing to play.
    if (!_rhyme || _rhyme->IsDeleted() || !_rhyme->IsInstatiated() || !_karaokeUI)
        co_return;
    _phase = Phase::Dressing;
    _rhyme->SetActive(true);
    CreateVirtualCamera();
    co_yield _rhyme->SetActorOutfits();
    _karaokeUI->Instantiate();
    auto* timeline = _rhyme->Timeline();
    if (!timeline)
        co_return;
    // Subscribing before Play gives the karaoke the audio's start time before the words are due.
    _karaokeUI->Subscribe(*timeline);
    _phase = Phase::Playing;
    timeline->Play();
    // Yields between checks, so the wait spans frames. Complete() is reached through the end of
    // this loop alone; the early returns above skip it.
    while (!_rhyme->IsComplete())
        co_yield nullptr;
    _phase = Phase::Finished;
    Complete();
}

void NurseryRhymeActivity::CreateVirtualCamera() {
    auto* camera = _rhyme ? _rhyme->FindCamera() : nullptr;
    // A rhyme without a camera, or an activity without a scene camera, leaves the view as it is.
    if (!camera || !ActivityScene || !ActivityScene->SceneCamera)
        return;
    auto data = Engine::New<EditorWorldData::RuntimeObjectCamera>();
    data->Mode = Tech::Vexel::CameraMode::MatchCamera;
    ActivityScene->SceneCamera->SetCamera(data, Enums::LerpMode::Snap, &camera->Owner());
}

// Called from Cleanup and from the Deleted handler. The reset makes a second call do nothing, so a
// later change to the avatar is not overwritten. An unset value also covers runs that never hid
// it, such as those in classroom mode.
void NurseryRhymeActivity::RestoreAvatar() {
    if (_playerActive)
        if (auto* player = Run().Child())
            player->SetActive(*_playerActive);
    _playerActive.reset();
}

Tech::Flow::Routine NurseryRhymeActivity::Cleanup() {
    RestoreAvatar();
    co_yield Base::Cleanup();
}

} // namespace Client::Activities::NurseryRhyme
