/*
 * Writes the parameters listed in a sound table onto a sound event. The list is either applied
 * directly to an existing event or wrapped in a function that a new event is given; both ways run
 * the same loop. That loop writes fixed numbers itself and passes the other entries on to be read
 * from the running game. Live values are read at the moment of the call, so applying the list
 * again refreshes them.
 */
#include "world/animation/AnimationFMODEventParameterSetter.h"

#include "app/animation/Animation.h"
#include "app/localisation/LocalisationManager.h"
#include "audio/components/SoundComponents.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"

#include "BankEventParameters.h"
#include "SoundKeys.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

#include <string_view>

namespace Client::Physicals {

using FMOD::FMODEventDict;
using Tech::FMOD::FMODEvent;

namespace {

struct Surface {
    std::string_view Member;
    const Tech::FMOD::FMODEventParameter* Parameter;
};

/// The ground parameters of the world's footsteps (all of that event's parameters but its speed).
const std::vector<Surface>& FootstepSurfaces() {
    namespace P = FMOD::Generated::BankEvents::FMODBanks::Master_Bank_Bank::Footsteps::Parameters;
    // Built on the first call and kept. The names are compared exactly with the area's surface
    // type, so case counts: "Long_grass" and "Short_Grass" are spelled differently here.
    static const std::vector<Surface> surfaces{{"Dirt", &P::Dirt},
                                               {"Concrete", &P::Concrete},
                                               {"Metal", &P::Metal},
                                               {"Carpet", &P::Carpet},
                                               {"Long_grass", &P::Long_grass},
                                               {"Water", &P::Water},
                                               {"Leafy", &P::Leafy},
                                               {"Lino", &P::Lino},
                                               {"Short_Grass", &P::Short_Grass},
                                               {"Wood", &P::Wood}};
    return surfaces;
}

} // namespace

FMODEvent::SetParamFunc
AnimationFMODEventParameterSetter::CreateSetParameterFunc(const Parameters& parameters) {
    if (!parameters || parameters->empty())
        return nullptr;
    // The list is captured by copy, so the function stays valid whatever happens to the table
    // entry, and does not see later changes to it.
    return [parameters](FMODEvent& event) { SetParameter(event, parameters); };
}

void AnimationFMODEventParameterSetter::SetParameter(FMODEvent& event, const Parameters& parameters) {
    if (!parameters)
        return;
    for (const auto& parameter : *parameters) {
        if (parameter.Type == FMODEventDict::ParameterType::FloatFixedValue) {
            // An entry marked as fixed whose value is not a float is skipped, since get_if gives
            // null instead of throwing.
            if (const float* value = std::get_if<float>(&parameter.Value))
                event.SetFloat(parameter.Name, *value);
        } else {
            SetParameterRuntimeValue(event, parameter);
        }
    }
}

void AnimationFMODEventParameterSetter::SetParameterRuntimeValue(FMODEvent& event,
                                                                 const FMODEventDict::Parameter& parameter) {
    const auto* source = std::get_if<FMODEventDict::RuntimeValue>(&parameter.Value);
    if (!source)
        return;
    switch (*source) {
    case FMODEventDict::RuntimeValue::LocalisationLanguage:
        // The language travels as its enum number, so an enumerator of value 2 is sent as 2.0, and
        // renumbering the enum changes what the sound receives.
        event.SetFloat(parameter.Name, float(int(Localisation::LocalisationManager::CurrentLanguage())));
        break;
    case FMODEventDict::RuntimeValue::TeachingCulture:
        event.SetFloat(parameter.Name,
                       float(int(Localisation::LocalisationManager::CurrentTeachingCulture())));
        break;
    case FMODEventDict::RuntimeValue::AnimatorWalkSpeed: {
        // The speed can be found only for a sound placed by a scene object; the cast gives null
        // for another kind of placement. The animator must sit on that very object, as its
        // children are not searched.
        auto* placed = dynamic_cast<FMOD::SceneObjectSoundTransform*>(event.EventTransform().Get());
        auto* object = placed ? placed->Object() : nullptr;
        auto* animator = object ? object->GetComponent<Engine::Animator>() : nullptr;
        if (animator && animator->HasParameter(ActorAnimations::Parameters::WalkSpeed))
            event.SetFloat(parameter.Name, animator->GetFloat(ActorAnimations::Parameters::WalkSpeed));
        break;
    }
    case FMODEventDict::RuntimeValue::FootstepsByAreaSurface: {
        auto* manager = Areas::AreaManager::Instance();
        auto* area = manager ? manager->Current() : nullptr;
        // The surface parameters belong to the footsteps event alone, so another event that lists
        // this value is left untouched.
        if (!area || !(event.EventKey == FMOD::SoundKey(FMOD::Banks::Master_Bank::sfx::World::Footsteps)))
            break;
        std::string_view ground = area->SurfaceType();
        // All ten surfaces are written each time, which clears the previous ground: on "Wood",
        // Wood gets 1 and the other nine get 0. A name outside the list sets all ten to 0. The
        // entry's own parameter name plays no part here.
        for (const Surface& surface : FootstepSurfaces())
            event.SetFloat(*surface.Parameter, surface.Member == ground ? 1.0f : 0.0f);
        break;
    }
    case FMODEventDict::RuntimeValue::ActivityVariantDefined: break;
    }
}

} // namespace Client::Physicals
