#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/sound/Studio.h"
#include "framework/flow/Service.h"
#include "framework/general/Pair.h"
#include "framework/scene/Physical.h" // completes the wrappers that a scope holds

#include <string>

namespace Tech::FMOD {

namespace Sound = Engine::Sound;
using Engine::EnumKey;
using Engine::Ref;
using Engine::Weak;

/// The owner that sound events and banks follow: whatever is deleted with a screen or an
/// activity.
using Scope = Tech::Vexel::Scope;

/// One parameter of a sound event; the generated tables make these.
struct FMODEventParameter {
    FMODEventParameter(std::string key, float minimum, float maximum, float defaultValue)
        : Key(std::move(key)), MinimumValue(minimum), MaximumValue(maximum), DefaultValue(defaultValue) {}
    std::string Key;
    float MinimumValue, MaximumValue, DefaultValue;
};

/// Where a 3D event or a listener is; a scene transform supplies it. `Alive` is false once
/// the scene object is destroyed.
class ISoundTransform : public Engine::Object {
public:
    virtual bool Alive() const = 0;
    virtual Sound::Attributes3D Attributes() const = 0;
};

class SystemNotInitializedException : public Engine::Error {
public:
    SystemNotInitializedException(Sound::Result result, std::string location);
    Sound::Result Result;
    std::string Location;
};

class BusNotFoundException : public Engine::Error {
public:
    explicit BusNotFoundException(std::string path)
        : Engine::Error("FMOD Studio bus not found '" + path + "'"), Path(std::move(path)) {}
    std::string Path;
};

class EventNotFoundException : public Engine::Error {
public:
    explicit EventNotFoundException(const Sound::Guid& guid)
        : Engine::Error("FMOD Studio event not found {" + guid.ToString() + "}"), Guid(guid) {}
    Sound::Guid Guid;
    std::string Path;
};

/// Logs at error level in the sound layer's category; the text is used as given.
void LogError(const std::string& text);
void LogWarning(const std::string& text);

/// The enumerator name of a runtime result, as the messages print it.
inline std::string CodeName(Sound::Result result) { return std::string(Sound::ResultName(result)); }

} // namespace Tech::FMOD
