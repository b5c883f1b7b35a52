/*
 * Starts, updates and releases the FMOD Studio system through a single controller kept in
 * TheInstance, and sends mutes, pauses and listener positions to it. InitialiseAndLoad makes the
 * controller and waits for Initialise, which reads the platform plugin's settings, opens the
 * system in AttemptInitialisation and loads three mute events before it turns Initialised true.
 * One-shots and the effects, music and mute-all switches do nothing before that. Step advances the
 * system and passes on the positions SetListenerLocation has stored. Deleting the controller and
 * quitting both end in DeleteController; after a quit a new start throws until the static reset
 * clears Quitting.
 */
#include "audio/FMODController.h"

#include "audio/FMODBank.h"
#include "audio/FMODEvent.h"
#include "audio/FMODListener.h"
#include "audio/FMODSoundBanks.h"
#include "audio/FMODUtils.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"

#include <chrono>

namespace Tech::FMOD {

namespace {
Ref<FMODController> TheInstance;
bool Initialised = false;
bool Quitting = false;

// The function-local static runs its lambda on the first call alone, so repeated start-ups do not
// register the reset twice.
void RegisterReset() {
    static bool done = [] {
        Engine::StaticReset::Register("Tech.FMOD.FMODController", [] {
            // Delete raises Deleted, which leads to DeleteController and so releases the studio
            // system before the flags go back to their first values.
            if (TheInstance)
                TheInstance->Delete();
            TheInstance = nullptr;
            Initialised = false;
            Quitting = false;
            // Without this, handlers added in one run would be called again at the next start.
            FMODController::OnInitialised().Clear();
        });
        return true;
    }();
    (void)done;
}
} // namespace

namespace Plugins {
std::unique_ptr<IFMODPlugin> CreateFMODPlugin() {
#if defined(__ANDROID__)
    return std::make_unique<FMODAndroidPlugin>();
#elif defined(__APPLE__)
    return std::make_unique<FMODiOSPlugin>();
#else
    return std::make_unique<FMODStandalonePlugin>();
#endif
}
} // namespace Plugins

// Null before start-up and again after DeleteController, so callers have to test the answer.
FMODController* FMODController::Instance() { return TheInstance.Get(); }
bool FMODController::IsInitialised() { return Initialised; }
Engine::Event<>& FMODController::OnInitialised() {
    static Engine::Event<> event;
    return event;
}

Ref<FMODEvent> FMODController::PlayOneShotIfRunning(Scope* scope, EnumKey key,
                                                    std::function<void(FMODEvent&)> setParameters) {
    if (!Initialised)
        return nullptr;
    return FMODEvent::PlayOneShot(scope, key, nullptr, std::move(setParameters));
}

Ref<Flow::Coroutine> FMODController::PlayOneShotIfRunning(Scope* scope, Ref<Sound::AudioClip> clip) {
    if (!Initialised)
        return nullptr;
    return FMODEvent::PlayOneShotWithAudioClip(scope, std::move(clip));
}

FMODController::FMODController(EnumKey strings, EnumKey sfx, EnumKey music, EnumKey all, EnumKey programmer)
    : Service("FMOD Controller"), ProgrammerSoundEventKey(programmer), MasterBankStringsKey(strings),
      SfxMuteEventsKey(sfx), MusicEventsKey(music), MuteAllImmediateEventKey(all) {
    Deleted.Add(this, [this](Flow::Transient&) { DeleteController(); });
    Engine::Application::PauseChanged().Add(this, [this](bool paused) { ApplicationPausing(paused); });
    Engine::Application::Quitting().Add(this, [this] { ApplicationQuitting(); });
}

Flow::Routine FMODController::InitialiseAndLoad(EnumKey strings, EnumKey sfx, EnumKey music, EnumKey all,
                                                EnumKey programmer) {
    // Registered ahead of the checks, so the state they test can be reset even when this start is
    // refused.
    RegisterReset();
    if (Quitting)
        throw Engine::Error(
            "FMOD Studio attempted access by script to FMOD Controller while application is quitting!");
    if (TheInstance)
        throw Engine::Error("Attempting to initialise FMOD Controller when it has already been initialised!");
    // TheInstance is set before Initialise runs because the mute events loaded there reach the
    // studio system through Instance().
    TheInstance = Engine::New<FMODController>(strings, sfx, music, all, programmer);
    TheInstance->_initResult = Sound::Result::Ok;
    co_yield TheInstance->NewCoroutine(&FMODController::Initialise, TheInstance.Get());
    // Initialise has finished by now, so when no device opened the controller is already up in
    // no-sound mode and the exception reports that. TheInstance is tested again because the
    // controller may have been deleted while this routine waited.
    if (TheInstance && TheInstance->_initResult != Sound::Result::Ok)
        throw SystemNotInitializedException(TheInstance->_initResult, "Output forced to NO SOUND mode");
}

Flow::Routine FMODController::Initialise() {
    if (!_hasInitialisedOnce) {
        FMODUtils::EnforceLibraryOrder();
        Client::FMOD::FMODSoundBanks::FMODEvents(); // builds the catalogue
        _mainBusGuid = Client::FMOD::FMODSoundBanks::MainBusGUID;
        _hasInitialisedOnce = true;
    }
    // The plugin comes first: both the channel settings and CreateAdvancedSettings are read from
    // it.
    _fmodPlugin = Plugins::CreateFMODPlugin();
    _fmodPlugin->PreInitialise();
    auto& settings = _fmodPlugin->GetSettings();
    int sampleRate = settings.GetSampleRate();
    // A platform that asks for 512 real channels gets 256, one that asks for 64 keeps 64. The
    // virtual channel count is passed on as it is.
    int realChannels = std::min(settings.GetNumRealChannels(), 256);
    int virtualChannels = settings.GetNumVirtualChannels();
    auto advanced = CreateAdvancedSettings(realChannels);
    uint32_t flags = Sound::StudioFlags::DeferredCallbacks;
    if (LiveUpdateEnabled)
        flags |= Sound::StudioFlags::LiveUpdate;
    auto output = OutputOverride.value_or(Sound::OutputType::AutoDetect);
    if (AttemptInitialisation(output, realChannels, sampleRate, advanced, virtualChannels, flags)) {
        _fmodPlugin->Initialise();
        co_yield NewCoroutine(&FMODController::LoadMasterBankStrings, this);
    }
    // The mute events belong to no scope and neither play on load nor delete themselves, so they
    // stay ready for SetMute to start and stop. Waiting for each load keeps Initialised false
    // until the switches can work.
    _sfxMuteEvent = Engine::New<FMODEvent>(SfxMuteEventsKey, nullptr, false, false, false);
    co_yield _sfxMuteEvent->Loading;
    _musicMuteEvent = Engine::New<FMODEvent>(MusicEventsKey, nullptr, false, false, false);
    co_yield _musicMuteEvent->Loading;
    _muteAllImmediateEvent = Engine::New<FMODEvent>(MuteAllImmediateEventKey, nullptr, false, false, false);
    co_yield _muteAllImmediateEvent->Loading;
    // Set before the event is raised, so a handler can already play one-shots and set mutes.
    Initialised = true;
    OnInitialised().Raise();
}

bool FMODController::AttemptInitialisation(Sound::OutputType outputType, int realChannels, int sampleRate,
                                           const Plugins::AdvancedSettings& advanced, int virtualChannels,
                                           uint32_t flags) {
    CheckInitResult(Sound::StudioSystem::Create(&_studioSystem), "FMOD.Studio.System.create");
    CheckInitResult(_studioSystem.GetCoreSystem(&_coreSystem), "FMOD.Studio.System.getCoreSystem");
    // FMOD takes the software format and channel count only ahead of Initialize, so the core
    // system is set up here, between creation and start.
    CheckInitResult(_coreSystem.SetOutput(outputType), "FMOD.System.setOutput");
    CheckInitResult(_coreSystem.SetSoftwareChannels(realChannels), "FMOD.System.setSoftwareChannels");
    CheckInitResult(_coreSystem.SetSoftwareFormat(sampleRate, 2), "FMOD.System.setSoftwareFormat");
    // The runtime decodes every codec itself; of the advanced settings only the port matters.
    if (advanced.ProfilePort > 0)
        CheckInitResult(_coreSystem.SetProfilePort(advanced.ProfilePort), "FMOD.System.setAdvancedSettings");
    auto result = _studioSystem.Initialize(virtualChannels, flags);
    if (result != Sound::Result::Ok) {
        // _initResult keeps the first failure and also limits the retry. The first failure
        // releases the system and tries again with NoSound; if that fails too, the result is no
        // longer Ok and CheckInitResult throws instead of trying a third time.
        if (_initResult == Sound::Result::Ok) {
            _initResult = result;
            LogError("FMOD Studio: Studio::System::initialize returned " + CodeName(result) +
                     ", defaulting to no-sound mode.");
            _studioSystem.Release();
            AttemptInitialisation(Sound::OutputType::NoSound, realChannels, sampleRate, advanced,
                                  virtualChannels, flags);
            // Remembered for the restart further down, which would otherwise go back to the output
            // that has just failed.
            outputType = Sound::OutputType::NoSound;
        } else {
            CheckInitResult(result, "Studio::System::initialize");
        }
    }
    if (!(flags & Sound::StudioFlags::LiveUpdate))
        return false;
    // A port conflict shows up in an update and not in Initialize, so the queued commands are
    // flushed and one update is run at once to bring it out.
    _studioSystem.FlushCommands();
    if (_studioSystem.Update(0) != Sound::Result::ErrNetSocketError)
        return true;
    // Another program holds the port (a second run, say): start again without live update.
    LogWarning("FMOD Studio: Cannot open network port for Live Update (in-use), restarting with Live Update "
               "disabled.");
    CheckInitResult(_studioSystem.Release(), "FMOD.Studio.System.Release");
    // With the LiveUpdate bit cleared, the nested call returns at the flag test above and cannot
    // come back to this restart.
    AttemptInitialisation(outputType, realChannels, sampleRate, advanced, virtualChannels,
                          flags & ~Sound::StudioFlags::LiveUpdate);
    return false;
}

// Returns on Ok alone, so the steps after a call can count on the one before. On failure the
// system is released and its handle emptied before the throw, which leaves Step and
// DeleteController nothing half-built to work on.
void FMODController::CheckInitResult(Sound::Result result, const std::string& location) {
    if (result == Sound::Result::Ok)
        return;
    if (_studioSystem.IsValid())
        _studioSystem.Release();
    _studioSystem = {};
    throw SystemNotInitializedException(result, location);
}

Plugins::AdvancedSettings FMODController::CreateAdvancedSettings(int realChannels) {
    Plugins::AdvancedSettings settings;
    _fmodPlugin->SetAdvancedSettings(settings, realChannels);
    // Written after the plugin has filled in the settings, so this port replaces one chosen there.
    if (LiveUpdateEnabled)
        settings.ProfilePort = LiveUpdatePort;
    // The mask keeps the low 32 bits so that the value fits an unsigned: 4294967301 ticks give a
    // seed of 5.
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count() / 100;
    settings.RandomSeed = unsigned(ticks & 0xFFFFFFFF);
    return settings;
}

Flow::Routine FMODController::LoadMasterBankStrings() {
    _masterBankStrings = Engine::New<FMODBank>(MasterBankStringsKey, nullptr);
    // LoadBank may hand back no loader, in which case there is nothing to wait for.
    if (auto loader = _masterBankStrings->LoadBank(false))
        co_yield loader;
}

void FMODController::Step() {
    Service::Step();
    if (_studioSystem.IsValid())
        _studioSystem.Update(double(Flow::Transient::DeltaTimeMS) / 1000.0);
    // The taken slots are handed on packed, so a free slot between two never deafens a listener.
    int count = 0;
    // With slots 0 and 2 taken, slot 0 becomes FMOD listener 0, slot 2 becomes listener 1, and
    // count ends at 2.
    for (size_t slot = 0; slot < ActiveListeners.size(); ++slot)
        if (ActiveListeners[slot])
            _studioSystem.SetListenerAttributes(count++, _listenerAttributes[slot]);
    // When no slot is taken, the listener count set last stays in force.
    if (count > 0)
        _studioSystem.SetNumListeners(count);
}

// A mute is an event that plays for as long as the mute lasts. Asking for the state it is already
// in does nothing, so repeated calls neither restart nor stop it twice.
void FMODController::SetMute(Ref<FMODEvent>& event, bool mute) {
    if (!event)
        return;
    if (mute && !event->IsPlaying())
        event->Play(false);
    else if (!mute && event->IsPlaying())
        event->StopEvent();
}

void FMODController::SetSfxMute(bool mute) {
    if (!Initialised)
        return;
    SetMute(_sfxMuteEvent, mute);
    IsSfxMuted = mute;
}

void FMODController::SetMusicMute(bool mute) {
    if (!Initialised)
        return;
    SetMute(_musicMuteEvent, mute);
    IsMusicMuted = mute;
}

// Keeps no flag of its own, so IsSfxMuted and IsMusicMuted do not show this mute.
void FMODController::SetMuteAllImmediate(bool mute) {
    if (!Initialised)
        return;
    SetMute(_muteAllImmediateEvent, mute);
}

// With a scope given, doMuteImmediate has no effect, because the scope's events are muted one by
// one.
void FMODController::SetAllAudioMute(bool mute, Scope* specificScope, bool doMuteImmediate) {
    if (specificScope)
        SetAllEventsInScopeMuted(mute, *specificScope);
    else
        SetAllAudioMuted(mute, doMuteImmediate);
}

// The two ways are separate switches: a mute set with doMuteImmediate has to be lifted with it as
// well, since the other path stops just the effects and music events.
void FMODController::SetAllAudioMuted(bool mute, bool doMuteImmediate) {
    if (doMuteImmediate) {
        SetMuteAllImmediate(mute);
        return;
    }
    SetSfxMute(mute);
    SetMusicMute(mute);
}

// Reaches the events that hang on the scope at this moment, directly or through nested dependants;
// one created later starts unmuted.
void FMODController::SetAllEventsInScopeMuted(bool mute, Scope& scope) {
    for (auto& dependant : scope.GetDependantsRecursive())
        if (auto* event = dynamic_cast<FMODEvent*>(dependant.Get()))
            event->SetMute(mute);
}

void FMODController::SetFMODSuspended(bool suspend) {
    if (suspend)
        _coreSystem.MixerSuspend();
    else
        _coreSystem.MixerResume();
}

// The handle is looked up on first use and again if it has become invalid. An unknown bus throws,
// so a returned handle comes from a lookup that succeeded.
Sound::Bus FMODController::GetBus() {
    if (_bus.IsValid())
        return _bus;
    auto result = TheInstance->_studioSystem.GetBusByID(_mainBusGuid, &_bus);
    if (result != Sound::Result::Ok)
        throw BusNotFoundException("Failed to find bus with Guid: " + _mainBusGuid.ToString() +
                                   ", Result = " + CodeName(result));
    return _bus;
}

void FMODController::ApplicationPausing(bool pauseStatus) {
    // Pause messages come from the engine and may arrive before start-up is done, when GetBus
    // could throw for want of the bus.
    if (!Initialised || !_studioSystem.IsValid())
        return;
    GetBus().SetPaused(pauseStatus);
    if (pauseStatus)
        _coreSystem.MixerSuspend();
    else
        _coreSystem.MixerResume();
}

void FMODController::ApplicationQuitting() {
    DeleteController();
    // Quitting is not a member, so it can still be written if DeleteController has dropped the
    // last reference to this controller.
    Quitting = true;
}

// Reached from Deleted and from quitting, possibly both; the two tests make a second run do
// nothing. TheInstance is cleared last, as that may free this object, and only when it still
// points here, so an old controller cannot unseat a newer one.
void FMODController::DeleteController() {
    if (_studioSystem.IsValid()) {
        _studioSystem.Release();
        _studioSystem = {};
    }
    if (TheInstance.Get() == this)
        TheInstance = nullptr;
}

// Gives out the lowest free slot: with 0 and 1 taken the answer is 2. When all eight are taken it
// is -1, which SetListenerLocation ignores but DeregisterListener rejects with an exception.
int FMODController::RegisterListener() {
    for (size_t slot = 0; slot < ActiveListeners.size(); ++slot)
        if (!ActiveListeners[slot]) {
            ActiveListeners[slot] = true;
            return int(slot);
        }
    return -1;
}

void FMODController::DeregisterListener(int listenerID) {
    if (listenerID < 0 || listenerID > 7)
        throw Engine::Error(
            Engine::Format("You are attempting to deregister an illegal listener ID ({0}).", listenerID));
    ActiveListeners[size_t(listenerID)] = false;
}

void FMODController::SetListenerLocation(FMODListener& listener) {
    if (listener.ListenerID < 0 || listener.ListenerID > 7 || !listener.SceneNode)
        return;
    // Stored here and sent to FMOD by the next Step.
    _listenerAttributes[size_t(listener.ListenerID)] = FMODUtils::To3DAttributes(*listener.SceneNode);
}

} // namespace Tech::FMOD
