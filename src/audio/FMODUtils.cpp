#include "audio/FMODUtils.h"

namespace Tech::FMOD {

Sound::Attributes3D FMODUtils::To3DAttributes(const ISoundTransform& transform,
                                              const Sound::Vector* velocity) {
    auto attributes = transform.Attributes();
    attributes.Velocity = velocity ? *velocity : Sound::Vector{};
    return attributes;
}

Sound::Attributes3D FMODUtils::To3DAttributes(Sound::Vector position) {
    Sound::Attributes3D attributes;
    attributes.Position = position;
    return attributes;
}

void FMODUtils::EnforceLibraryOrder() {
    Sound::Guid unused;
    (void)Sound::ParseID("", &unused);
}

} // namespace Tech::FMOD
