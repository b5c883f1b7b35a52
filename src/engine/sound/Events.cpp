/*
 * Implements the handles to events and their instances, and works out what an instance's
 * parameters, conditions and sound choice come to at the moment. CreateInstance makes an instance
 * that the system owns and the description tracks weakly. Start, Stop and the setters change only
 * the instance's state, such as StartPending, Cursor or the envelope, and leave the sound itself
 * to the mix. A description handle is valid while its bank exists, an instance handle while the
 * instance does.
 */
#include "engine/sound/Internal.h"

namespace Engine::Sound {

using namespace Detail;

namespace Detail {

// A value that was set comes first, then the measured distance or the default from the
// description, and 0 for a name the event does not declare.
float InstanceImpl::Parameter(const std::string& name) const {
    auto it = Parameters.find(name);
    if (it != Parameters.end())
        return it->second;
    for (const auto& p : Description->Parameters)
        if (p.Name == name)
            return p.Type == ParameterType::AutomaticDistance ? Distance : p.Default;
    return 0;
}

// A single parameter gives the index directly, without taking off its minimum. Several work like
// the digits of a number: with ranges 0 to 1 and 0 to 2 at values 1 and 2, the index goes from 0
// to 1 and then to 1 * 3 + 2 = 5, the sixth sound. The instrument must have at least one sound,
// and the random pick for an empty Select is not made here.
size_t InstanceImpl::SelectedSound(const Instrument& instrument) const {
    const long count = long(instrument.Sounds.size());
    if (instrument.Select.size() == 1)
        return size_t(std::clamp<long>(std::lround(Parameter(instrument.Select[0])), 0, count - 1));
    long index = 0;
    for (const auto& name : instrument.Select) {
        float minimum = 0, maximum = 0;
        for (const auto& p : Description->Parameters)
            if (p.Name == name) {
                minimum = p.Minimum;
                maximum = p.Maximum;
            }
        // Both ends count, so a range of 0 to 2 has three values. An undeclared name keeps the
        // range 0 to 0, which has one value and leaves the index as it was.
        const long values = std::max(1L, std::lround(maximum - minimum) + 1);
        const long value = std::clamp<long>(std::lround(Parameter(name) - minimum), 0, values - 1);
        index = index * values + value;
    }
    // With fewer sounds than combinations, the surplus combinations give the last sound.
    return size_t(std::clamp<long>(index, 0, count - 1));
}

// Both bounds belong to the range.
bool InstanceImpl::Holds(const Condition& condition) const {
    if (condition.Parameter.empty())
        return true;
    float value = Parameter(condition.Parameter);
    return value >= condition.Minimum && value <= condition.Maximum;
}

// Runs the callback before returning, and only if its mask has the bit of this type. The handle
// passed is weak, so a callback that stores it does not keep the instance alive.
void InstanceImpl::Raise(uint32_t type, void* parameters) {
    if (!Callback || !(Mask & type))
        return;
    EventInstance handle;
    handle._impl = weak_from_this();
    auto callback = Callback; // a callback may replace itself
    callback(type, handle, parameters);
}

} // namespace Detail

// An instance shares ownership of its description, which can therefore outlive the bank. That is
// why the bank is checked as well as the description.
#define WF_DESC_OR_FAIL                                                                                      \
    auto d = _impl.lock();                                                                                   \
    if (!d || d->Bank.expired())                                                                             \
        return Result::ErrInvalidHandle;

bool EventDescription::IsValid() const {
    auto d = _impl.lock();
    return d && !d->Bank.expired();
}
Result EventDescription::GetID(Guid* id) const {
    WF_DESC_OR_FAIL
    *id = d->Id;
    return Result::Ok;
}
Result EventDescription::GetPath(std::string* path) const {
    WF_DESC_OR_FAIL
    *path = d->Path;
    return Result::Ok;
}
Result EventDescription::Is3D(bool* is3D) const {
    WF_DESC_OR_FAIL
    *is3D = d->Is3D;
    return Result::Ok;
}
Result EventDescription::GetLength(int* milliseconds) const {
    WF_DESC_OR_FAIL
    auto system = d->Bank.lock()->System.lock();
    // Without a system the usual rate is assumed. At 48000, a length of 72000 frames gives 1500
    // ms; fractions are cut off.
    int rate = system ? system->Rate : 48000;
    *milliseconds = int(d->Length * 1000 / rate);
    return Result::Ok;
}
Result EventDescription::GetMinimumDistance(float* distance) const {
    WF_DESC_OR_FAIL
    *distance = d->MinDistance;
    return Result::Ok;
}
Result EventDescription::GetMaximumDistance(float* distance) const {
    WF_DESC_OR_FAIL
    *distance = d->MaxDistance;
    return Result::Ok;
}
Result EventDescription::GetParameterDescriptionCount(int* count) const {
    WF_DESC_OR_FAIL
    *count = int(d->Parameters.size());
    return Result::Ok;
}
Result EventDescription::GetParameterDescriptionByIndex(int index, ParameterDescription* parameter) const {
    WF_DESC_OR_FAIL
    if (index < 0 || size_t(index) >= d->Parameters.size())
        return Result::ErrInvalidParam;
    *parameter = d->Parameters[size_t(index)];
    return Result::Ok;
}
Result EventDescription::GetUserPropertyCount(int* count) const {
    WF_DESC_OR_FAIL
    *count = int(d->Properties.size());
    return Result::Ok;
}
Result EventDescription::GetUserPropertyByIndex(int index, UserProperty* property) const {
    WF_DESC_OR_FAIL
    if (index < 0 || size_t(index) >= d->Properties.size())
        return Result::ErrInvalidParam;
    *property = d->Properties[size_t(index)];
    return Result::Ok;
}
// The system's list is what keeps the instance alive, as the handle and the description hold it
// weakly. It begins stopped at frame 0 and makes no sound until Start.
Result EventDescription::CreateInstance(EventInstance* instance) const {
    WF_DESC_OR_FAIL
    auto system = d->Bank.lock()->System.lock();
    if (!system)
        return Result::ErrInvalidHandle;
    auto impl = std::make_shared<InstanceImpl>();
    impl->Description = d;
    impl->System = system;
    system->Instances.push_back(impl);
    // Entries of ended instances are cleared out here, so the list does not grow with every
    // instance ever made.
    std::erase_if(d->Instances, [](auto& w) { return w.expired(); });
    d->Instances.push_back(impl);
    instance->_impl = impl;
    return Result::Ok;
}
// Ended instances can stay in the list until the next CreateInstance, so only live entries are
// counted.
Result EventDescription::GetInstanceCount(int* count) const {
    WF_DESC_OR_FAIL
    *count =
        int(std::count_if(d->Instances.begin(), d->Instances.end(), [](auto& w) { return !w.expired(); }));
    return Result::Ok;
}

#undef WF_DESC_OR_FAIL

// Declares i as a shared pointer, so the instance lasts until the method returns even if the
// system drops it.
#define WF_INSTANCE_OR_FAIL                                                                                  \
    auto i = _impl.lock();                                                                                   \
    if (!i)                                                                                                  \
        return Result::ErrInvalidHandle;

bool EventInstance::IsValid() const { return !_impl.expired(); }

// The handle given back can be invalid, since the instance may outlast the description's bank.
Result EventInstance::GetDescription(EventDescription* description) const {
    WF_INSTANCE_OR_FAIL
    description->_impl = i->Description;
    return Result::Ok;
}
Result EventInstance::Start() {
    WF_INSTANCE_OR_FAIL
    // A stopped instance starts where its timeline was put; a playing one starts over.
    i->StartAt = i->State == PlaybackState::Stopped ? i->Cursor : 0;
    // StartAt had to be taken from the old state, before it is overwritten below. Starting and
    // Stopping count as playing there, so both begin again at 0.
    i->StartPending = true;
    i->State = PlaybackState::Starting;
    return Result::Ok;
}
// Stopped is not reached here: the state becomes Stopping and the mix finishes the job. An
// instance that is still Starting is cut without a fade. A second stop that allows a fade leaves a
// running one as it is, while an immediate one cuts it short.
Result EventInstance::Stop(StopMode mode) {
    WF_INSTANCE_OR_FAIL
    if (i->State == PlaybackState::Stopped)
        return Result::Ok;
    // Drops a start that the mix has not yet acted on.
    i->StartPending = false;
    if (mode == StopMode::Immediate || i->Description->FadeOut <= 0 || i->State == PlaybackState::Starting) {
        i->Envelope = 0;
        i->EnvelopeStep = -1; // the next mix ends it
        i->State = PlaybackState::Stopping;
    } else if (i->State != PlaybackState::Stopping) {
        // The step is per frame: a fade of 24000 frames takes an envelope of 1 down to 0 in half a
        // second at 48000.
        i->EnvelopeStep = -1.0f / float(i->Description->FadeOut);
        i->State = PlaybackState::Stopping;
    }
    return Result::Ok;
}
Result EventInstance::GetPlaybackState(PlaybackState* state) const {
    WF_INSTANCE_OR_FAIL
    *state = i->State;
    return Result::Ok;
}
Result EventInstance::SetPaused(bool paused) {
    WF_INSTANCE_OR_FAIL
    i->Paused = paused;
    return Result::Ok;
}
Result EventInstance::GetPaused(bool* paused) const {
    WF_INSTANCE_OR_FAIL
    *paused = i->Paused;
    return Result::Ok;
}
Result EventInstance::GetTimelinePosition(int* milliseconds) const {
    WF_INSTANCE_OR_FAIL
    auto system = i->System.lock();
    *milliseconds = system ? int(i->Cursor * 1000 / system->Rate) : 0;
    return Result::Ok;
}
// On a stopped instance this sets the place where Start will begin. Setting the current position
// changes nothing, so no fade is started for it.
Result EventInstance::SetTimelinePosition(int milliseconds) {
    WF_INSTANCE_OR_FAIL
    auto system = i->System.lock();
    if (!system || milliseconds < 0)
        return Result::ErrInvalidParam;
    int64_t target = MsToFrames(milliseconds, system->Rate);
    if (target != i->Cursor) {
        // A move of the timeline cross-fades like a jump, so it does not click.
        for (auto& v : i->Voices)
            if (!v.Async && !v.Tail) {
                // Async voices are left alone because they do not follow the timeline, and tails
                // because they are already on their way out. The rest become tails that fade over
                // 10 ms, which is 480 frames at 48000.
                v.Tail = true;
                v.FadeFrom = 1;
                v.FadeTo = 0;
                v.FadeTotal = v.FadeLeft = MsToFrames(10, system->Rate);
            }
        i->Cursor = target;
    }
    return Result::Ok;
}
// Only declared parameters are stored, clamped to their range: 7 in a range of 0 to 5 is kept as
// 5. An automatic distance is refused because its value comes from the instance's Distance. The
// last argument has no effect.
Result EventInstance::SetParameterByName(const std::string& name, float value, bool) {
    WF_INSTANCE_OR_FAIL
    for (const auto& p : i->Description->Parameters) {
        if (p.Name == name) {
            if (p.Type == ParameterType::AutomaticDistance)
                return Result::ErrInvalidParam;
            i->Parameters[name] = std::clamp(value, p.Minimum, p.Maximum);
            return Result::Ok;
        }
    }
    return Result::ErrEventNotFound;
}
// Both outputs receive the same value, and either may be null.
Result EventInstance::GetParameterByName(const std::string& name, float* value, float* finalValue) const {
    WF_INSTANCE_OR_FAIL
    for (const auto& p : i->Description->Parameters) {
        if (p.Name == name) {
            float v = i->Parameter(name);
            if (value)
                *value = v;
            if (finalValue)
                *finalValue = v;
            return Result::Ok;
        }
    }
    return Result::ErrEventNotFound;
}
Result EventInstance::SetVolume(float volume) {
    WF_INSTANCE_OR_FAIL
    i->Volume = std::max(0.0f, volume);
    return Result::Ok;
}
Result EventInstance::GetVolume(float* volume) const {
    WF_INSTANCE_OR_FAIL
    *volume = i->Volume;
    return Result::Ok;
}
Result EventInstance::Set3DAttributes(const Attributes3D& attributes) {
    WF_INSTANCE_OR_FAIL
    i->Attributes = attributes;
    return Result::Ok;
}
Result EventInstance::Get3DAttributes(Attributes3D* attributes) const {
    WF_INSTANCE_OR_FAIL
    *attributes = i->Attributes;
    return Result::Ok;
}
// Every property other than MinimumDistance is taken as the maximum. A negative value counts as
// unset, and GetProperty then answers with the description's distance.
Result EventInstance::SetProperty(EventProperty property, float value) {
    WF_INSTANCE_OR_FAIL
    if (property == EventProperty::MinimumDistance)
        i->MinDistance = value;
    else
        i->MaxDistance = value;
    return Result::Ok;
}
Result EventInstance::GetProperty(EventProperty property, float* value) const {
    WF_INSTANCE_OR_FAIL
    if (property == EventProperty::MinimumDistance)
        *value = i->MinDistance >= 0 ? i->MinDistance : i->Description->MinDistance;
    else
        *value = i->MaxDistance >= 0 ? i->MaxDistance : i->Description->MaxDistance;
    return Result::Ok;
}
Result EventInstance::SetUserData(uintptr_t data) {
    WF_INSTANCE_OR_FAIL
    i->UserData = data;
    return Result::Ok;
}
Result EventInstance::GetUserData(uintptr_t* data) const {
    WF_INSTANCE_OR_FAIL
    *data = i->UserData;
    return Result::Ok;
}
Result EventInstance::SetCallback(EventCallback callback, uint32_t mask) {
    WF_INSTANCE_OR_FAIL
    i->Callback = std::move(callback);
    // Raise tests these bits, so a mask of 0 keeps even a set callback from being called.
    i->Mask = mask;
    return Result::Ok;
}
// Clears the hold and returns a sustaining instance to Playing; in other states only the flag
// changes.
Result EventInstance::KeyOff() {
    WF_INSTANCE_OR_FAIL
    i->Held = false;
    if (i->State == PlaybackState::Sustaining)
        i->State = PlaybackState::Playing;
    return Result::Ok;
}
// Only marks the instance. It is neither stopped nor dropped by this call, so the handle still
// works afterwards.
Result EventInstance::Release() {
    WF_INSTANCE_OR_FAIL
    i->Released = true;
    return Result::Ok;
}

#undef WF_INSTANCE_OR_FAIL

} // namespace Engine::Sound
