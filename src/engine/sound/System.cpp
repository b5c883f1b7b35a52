/*
 * Implements the system, mixer and user sound handles as thin fronts over shared state. Each
 * handle holds a weak pointer; a call locks it, answers ErrInvalidHandle if the object is gone,
 * and otherwise works on the SystemImpl or SoundImpl behind it. Output, format and port are chosen
 * through CoreSystem first, Initialize then opens the device, and Update drives the mixer from
 * there on. Banks are parsed on worker threads and their results taken in by PollBanks, which runs
 * on the thread that calls Update, a flush or a blocking load.
 */
#include "engine/sound/Internal.h"

#include "engine/core/Clock.h"
#include "engine/core/FileBytes.h"

namespace Engine::Sound {

using namespace Detail;

namespace {
/// Every live system; handles only observe, so Release is what frees one.
std::vector<std::shared_ptr<SystemImpl>>& Systems() {
    static std::vector<std::shared_ptr<SystemImpl>> systems;
    return systems;
}

/// The first description loaded under a path; a path names one thing even where several banks
/// brought copies of it.
template <class Impl>
std::shared_ptr<Impl> FirstWithPath(const std::unordered_map<Guid, std::vector<std::shared_ptr<Impl>>>& table,
                                    const std::string& path) {
    // Walks the whole table, since it is keyed by identifier and not by path, and compares only
    // the front of each list.
    for (const auto& [id, list] : table)
        if (!list.empty() && list.front()->Path == path)
            return list.front();
    return nullptr;
}
/// Hands what a look-up found to the caller's handle, or says that nothing was found.
template <class Found, class Slot>
Result Hand(const Found& found, Slot& slot, Result missing) {
    // On a miss the slot is left alone, so a handle the caller used before still refers to its
    // earlier object.
    if (!found)
        return missing;
    slot = found;
    return Result::Ok;
}

} // namespace

Result ParseID(std::string_view text, Guid* id) {
    auto parsed = Guid::Parse(text);
    if (!parsed)
        return Result::ErrInvalidParam;
    *id = *parsed;
    return Result::Ok;
}

Result StudioSystem::Create(StudioSystem* system) {
    auto impl = std::make_shared<SystemImpl>();
    // This list holds the owning reference; without it the system would die at the end of this
    // call, as the handle only gets a weak one.
    Systems().push_back(impl);
    system->_impl = impl;
    return Result::Ok;
}

bool StudioSystem::IsValid() const { return !_impl.expired(); }

Result StudioSystem::GetCoreSystem(CoreSystem* core) const {
    if (_impl.expired())
        return Result::ErrInvalidHandle;
    // Both handles observe the same SystemImpl, so releasing the studio system also ends the core
    // handle.
    core->_impl = _impl;
    return Result::Ok;
}

Result StudioSystem::Initialize(int maxChannels, uint32_t studioFlags, uint32_t) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    if (s->Initialized)
        return Result::ErrInitialized;
    // A rate of 0, which SetSoftwareFormat accepts, means 48000 here. It has to be settled before
    // a device is opened with it.
    s->Rate = s->Format.SampleRate > 0 ? s->Format.SampleRate : 48000;
    if (s->Output == OutputType::AutoDetect)
        s->Device = OutputDevice::OpenDefault(s->Rate);
    else if (s->Output == OutputType::Loopback)
        s->Device = OutputDevice::OpenLoopback(s->Rate);
    else
        s->Device = OutputDevice::OpenNull();
    // Initialized is still false at this point, so the caller may pick another output and try
    // again.
    if (!s->Device)
        return Result::ErrOutputInit;
    if (maxChannels > 0)
        s->Format.VirtualChannels = maxChannels;
    // A port that is in use does not fail the start: sound works without live update, and the flag
    // makes Update report it.
    if (studioFlags & StudioFlags::LiveUpdate)
        s->LiveUpdatePortTaken = !s->LiveUpdate.Open(s->ProfilePort);
    s->Initialized = true;
    return Result::Ok;
}

Result StudioSystem::Update() {
    double now = Engine::Clock::Seconds();
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    // The first update has no earlier reading (LastClock is negative) and advances by nothing.
    // Later steps are capped at a quarter of a second, so a stall of 2 s moves the mix on by 0.25
    // s instead of rendering the whole gap at once.
    double elapsed = s->LastClock < 0 ? 0 : std::clamp(now - s->LastClock, 0.0, 0.25);
    s->LastClock = now;
    return Update(elapsed);
}

Result StudioSystem::Update(double seconds) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    if (!s->Initialized)
        return Result::ErrUninitialized;
    s->PollBanks();
    // The mixer takes whole frames, so the fraction is carried over and no time is lost to
    // rounding. At 48000 Hz a step of 0.0101 s is 484.8 frames: 484 are mixed and 0.8 kept, and
    // the next equal step makes 485.6, of which 485 are mixed.
    double frames = seconds * s->Rate + s->Carry;
    auto whole = int64_t(frames);
    s->Carry = frames - double(whole);
    // While suspended the frames are dropped, not saved up, so resuming brings no burst of
    // catching up. Banks, clean-up and live update are still served.
    if (!s->Suspended)
        s->Advance(whole);
    s->Cleanup();
    s->LiveUpdate.Serve();
    // The port error comes after the work is done: a caller that gets it has still had a full
    // update.
    return s->LiveUpdatePortTaken ? Result::ErrNetSocketError : Result::Ok;
}

// Nothing is queued for this call to flush; it only tells whether the handle is alive.
Result StudioSystem::FlushCommands() { return _impl.expired() ? Result::ErrInvalidHandle : Result::Ok; }

Result StudioSystem::FlushSampleLoading() {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    // Waiting on a future without a state is undefined, hence the valid() test. All parses are
    // waited for first, then one poll takes in their results.
    for (auto& bank : s->Banks)
        if (bank->Pending.valid())
            bank->Pending.wait();
    s->PollBanks();
    return Result::Ok;
}

Result StudioSystem::Release() {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    // The parsing threads write into the banks through plain pointers, so they must finish before
    // the system lets the banks go.
    for (auto& bank : s->Banks)
        if (bank->Pending.valid())
            bank->Pending.wait();
    s->LiveUpdate.Close();
    // Drops the owning reference. The local one keeps the system alive until this function
    // returns, after which the handles expire.
    std::erase(Systems(), s);
    return Result::Ok;
}

Result StudioSystem::LoadBankMemory(std::span<const uint8_t> data, uint32_t flags, Bank* bank) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    std::string name;
    if (!LooksLikeBank(data, &name))
        return Result::ErrFormat;
    for (auto& loaded : s->Banks) {
        if (loaded->Name == name) {
            // The caller gets a handle to the bank already there, although the answer is an error
            // code.
            bank->_impl = loaded;
            return Result::ErrEventAlreadyLoaded;
        }
    }
    auto impl = std::make_shared<BankImpl>();
    impl->Name = name;
    impl->System = s;
    // The copy lets the caller free its buffer as soon as this returns. It must be complete before
    // the parse starts.
    impl->Bytes.assign(data.begin(), data.end());
    int rate = s->Rate;
    BankImpl* raw = impl.get();
    // The rate is copied beforehand so that the worker need not read the system, and the bank is
    // passed as a plain pointer, which makes its lifetime the concern of whoever removes it.
    impl->Pending = std::async(std::launch::async, [raw, rate] { return ParseBank(*raw, rate); });
    s->Banks.push_back(impl);
    bank->_impl = impl;
    // A non-blocking load answers Ok before the outcome of the parse is known; GetLoadingState is
    // there to follow it.
    if (!(flags & BankFlags::NonBlocking)) {
        impl->Pending.wait();
        s->PollBanks();
        if (impl->State == LoadingState::Error) {
            // A bank that failed is taken out again, so its name does not block another try.
            std::erase(s->Banks, impl);
            bank->_impl.reset();
            return Result::ErrFormat;
        }
    }
    return Result::Ok;
}

Result StudioSystem::LoadBankFile(const std::string& path, uint32_t flags, Bank* bank) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return Result::ErrFileBad;
    // The file's bytes live only to the end of this call, which is enough because LoadBankMemory
    // copies them.
    return LoadBankMemory({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, flags, bank);
}

Result StudioSystem::GetBankList(std::vector<Bank>* banks) const {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    banks->clear();
    // Banks still being parsed are listed too, since they join the system before their parse ends.
    for (auto& b : s->Banks) {
        Bank handle;
        handle._impl = b;
        banks->push_back(handle);
    }
    return Result::Ok;
}

Result StudioSystem::GetEventByID(const Guid& id, EventDescription* description) const {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    return Hand(s->FindEvent(id), description->_impl, Result::ErrEventNotFound);
}

Result StudioSystem::GetEvent(const std::string& path, EventDescription* description) const {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    return Hand(FirstWithPath(s->Events, path), description->_impl, Result::ErrEventNotFound);
}

Result StudioSystem::GetBusByID(const Guid& id, Bus* bus) const {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    return Hand(s->FindBus(id), bus->_impl, Result::ErrBusNotFound);
}

Result StudioSystem::GetBus(const std::string& path, Bus* bus) const {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    return Hand(FirstWithPath(s->Buses, path), bus->_impl, Result::ErrBusNotFound);
}

Result StudioSystem::SetNumListeners(int count) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    if (count < 1 || count > 8)
        return Result::ErrInvalidParam;
    s->ListenerCount = count;
    return Result::Ok;
}

Result StudioSystem::GetNumListeners(int* count) const {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    *count = s->ListenerCount;
    return Result::Ok;
}

Result StudioSystem::SetListenerAttributes(int listener, const Attributes3D& attributes) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    // Checked against the eight slots, not the current count: with one listener set, slot 3 can be
    // filled before the count is raised.
    if (listener < 0 || listener >= 8)
        return Result::ErrInvalidParam;
    s->Listeners[size_t(listener)] = attributes;
    return Result::Ok;
}

Result StudioSystem::GetListenerAttributes(int listener, Attributes3D* attributes) const {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    if (listener < 0 || listener >= 8)
        return Result::ErrInvalidParam;
    *attributes = s->Listeners[size_t(listener)];
    return Result::Ok;
}

double StudioSystem::Time() const {
    auto s = _impl.lock();
    // Counts mixed frames, not clock time: 24000 frames at 48000 Hz are 0.5 s.
    return s ? double(s->Frames) / s->Rate : 0;
}

std::vector<float> StudioSystem::TakeRendered() {
    auto s = _impl.lock();
    if (!s || !s->Device)
        return {};
    return s->Device->TakeRendered();
}

// Core system.

bool CoreSystem::IsValid() const { return !_impl.expired(); }

Result CoreSystem::SetOutput(OutputType output) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    // Initialize reads this choice once to open the device, so a later change is refused.
    if (s->Initialized)
        return Result::ErrInitialized;
    s->Output = output;
    return Result::Ok;
}

Result CoreSystem::SetSoftwareChannels(int realChannels) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    if (realChannels < 1)
        return Result::ErrInvalidParam;
    s->Format.RealChannels = realChannels;
    return Result::Ok;
}

Result CoreSystem::SetProfilePort(int port) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    if (s->Initialized)
        return Result::ErrInitialized;
    if (port <= 0 || port > 65535)
        return Result::ErrInvalidParam;
    s->ProfilePort = port;
    return Result::Ok;
}

Result CoreSystem::SetSoftwareFormat(int sampleRate, int speakerChannels) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    if (s->Initialized)
        return Result::ErrInitialized;
    if (sampleRate < 0 || speakerChannels != 2)
        return Result::ErrInvalidParam;
    s->Format.SampleRate = sampleRate;
    return Result::Ok;
}

Result CoreSystem::CreateSound(const std::string& name, uint32_t mode, const CreateSoundInfo& info,
                               Sound* sound) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    // The length must be whole frames of 4-byte floats: in stereo a frame is 8 bytes, so 12 is
    // refused and 16 gives two frames.
    if (!(mode & SoundMode::OpenUser) || info.Format != 5 || info.Channels < 1 || info.Channels > 8 ||
        info.DefaultFrequency <= 0 || info.Length % (4 * uint32_t(info.Channels)) != 0)
        return Result::ErrInvalidParam;
    auto impl = std::make_shared<SoundImpl>();
    impl->Name = name;
    impl->System = s;
    impl->Data = std::make_shared<Pcm>();
    impl->Data->Channels = info.Channels;
    impl->Data->SampleRate = info.DefaultFrequency;
    // The samples start as silence, to be filled through Lock.
    impl->Data->Samples.assign(info.Length / 4, 0.0f);
    s->Sounds.push_back(impl);
    sound->_impl = impl;
    return Result::Ok;
}

Result CoreSystem::MixerSuspend() {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    // A flag and not a count: one resume undoes any number of suspends.
    s->Suspended = true;
    if (s->Device)
        s->Device->Suspend(true);
    return Result::Ok;
}

Result CoreSystem::MixerResume() {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    s->Suspended = false;
    if (s->Device)
        s->Device->Suspend(false);
    return Result::Ok;
}

int CoreSystem::SampleRate() const {
    auto s = _impl.lock();
    return s ? s->Rate : 0;
}

// Sounds.

bool Sound::IsValid() const { return !_impl.expired(); }

Result Sound::Lock(uint32_t offset, uint32_t length, void** ptr1, void** ptr2, uint32_t* len1,
                   uint32_t* len2) {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    size_t bytes = s->Data->Samples.size() * sizeof(float);
    // An offset equal to the size is accepted and yields a region of length 0. A longer request is
    // cut to what is left: 100 bytes from offset 8 of a 16-byte sound gives 8.
    if (offset > bytes || offset % 4 != 0)
        return Result::ErrInvalidParam;
    *ptr1 = reinterpret_cast<uint8_t*>(s->Data->Samples.data()) + offset;
    *len1 = uint32_t(std::min<size_t>(length, bytes - offset));
    *ptr2 = nullptr;
    *len2 = 0;
    return Result::Ok;
}

Result Sound::Unlock(void*, void*, uint32_t, uint32_t) {
    // Lock hands out the sample memory itself, so there is nothing to copy back.
    return _impl.expired() ? Result::ErrInvalidHandle : Result::Ok;
}

Result Sound::GetLength(uint32_t* milliseconds) const {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    *milliseconds = uint32_t(s->Data->Seconds() * 1000.0);
    return Result::Ok;
}

Result Sound::Release() {
    auto s = _impl.lock();
    if (!s)
        return Result::ErrInvalidHandle;
    // Gives up the system's reference; if the system is already gone there is no list to leave.
    if (auto system = s->System.lock())
        std::erase(system->Sounds, s);
    return Result::Ok;
}

} // namespace Engine::Sound
