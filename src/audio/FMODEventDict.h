#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Client::FMOD {

/// An animated object's sounds: animation clip name to animation event name to the sound that
/// event plays. Each object's template carries one concrete table as a component, registered
/// under its class name; Make builds it afresh on every call, and the caller owns what it returns.
class FMODEventDict : public Engine::Component {
public:
    enum class ParameterType : int32_t { FloatFixedValue = 0, FloatRuntimeValue = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(ParameterType, FloatFixedValue, FloatRuntimeValue)
    /// What the running game feeds into a parameter when the sound plays.
    enum class RuntimeValue : int32_t {
        ActivityVariantDefined = 0,
        LocalisationLanguage = 1,
        FootstepsByAreaSurface = 2,
        AnimatorWalkSpeed = 3,
        TeachingCulture = 4,
    };
    BOOST_DESCRIBE_NESTED_ENUM(RuntimeValue, ActivityVariantDefined, LocalisationLanguage,
                               FootstepsByAreaSurface, AnimatorWalkSpeed, TeachingCulture)

    /// One sound-event parameter; its text form is "name,type,value".
    class Parameter {
    public:
        Parameter() = default;
        explicit Parameter(const std::string& text) { ParseFromString(text); }
        Parameter(ParameterType type, std::string name, std::variant<float, RuntimeValue> value)
            : Type(type), Name(std::move(name)), Value(value) {}

        ParameterType Type = ParameterType::FloatFixedValue;
        std::string Name;
        std::variant<float, RuntimeValue> Value = 0.0f;

        /// Reads the text form; fewer than three pieces change nothing, and a fixed value
        /// that is no number fails with InvalidArgumentError.
        void ParseFromString(const std::string& text);
        std::string ToString() const;
        bool operator==(const Parameter&) const = default;
    };

    struct Data {
        Engine::EnumKey FMODEventKey;
        bool OneOff = false;
        bool StopEventAfterAnimation = false;
        std::optional<std::vector<Parameter>> Parameters;
    };

    using Table = std::map<std::string, std::map<std::string, Data>>;
    virtual Table Make() const = 0;
};

/// Visual effects spawned by animation events.
class FXEventDict : public Engine::Component {
public:
    struct Data {
        Engine::EnumKey AssetKey;
        bool OneOff = false;
        std::string SpawnBone;
    };
    using Table = std::map<std::string, std::map<std::string, Data>>;
    virtual Table Make() const = 0;
};

/// Face textures that change frame by frame with the animation.
class ModelTexAnimDict : public Engine::Component {
public:
    struct Data {
        std::string Name;
        std::string SkinnedMeshRendererPath;
        Engine::EnumKey CurveAssetKey;
        const Engine::EnumType* MaterialGroupAssetKey = nullptr;
        std::string MaterialPrefixName;

        /// A copy named after this one with "Copy" appended.
        Data Duplicate() const;
    };
    virtual std::vector<Data> Make() const = 0;
};

/// A key named by text: the enumeration's full name, "." and the member (letter case of the
/// member ignored); an empty key when no such enumeration is registered. The asset
/// enumerations come from the asset catalogue; until one is registered its keys stay empty.
Engine::EnumKey KeyFromText(std::string_view text);

} // namespace Client::FMOD
