#pragma once

#include "services/models/Enums.h"

#include "engine/core/Enum.h"

#include <functional>

namespace Client::Physicals {

/// What dresses a child's model; a look pushes every change it shows to the one bound to it.
class StudentCustomizer {
public:
    virtual ~StudentCustomizer() = default;
    virtual void SetBody(Orvane::Wrenfold::Shared::Gender gender) = 0;
    virtual void SetHair(const Engine::EnumKey& hair) = 0;
    /// `worn` is called once the hat is on.
    virtual void SetHat(const Engine::EnumKey& hat, std::function<void()> worn) = 0;
    virtual void SetTop(const Engine::EnumKey& top) = 0;
    virtual void SetBottom(const Engine::EnumKey& bottom) = 0;
    virtual void SetShoes(const Engine::EnumKey& shoes) = 0;
    virtual void SetExtras(const Engine::EnumKey& extras) = 0;
    virtual void SetSkinColor(float value) = 0;
    virtual void SetEyeColor(float value) = 0;
    virtual void SetHairColor(Orvane::Wrenfold::Shared::HairColor color) = 0;
};

} // namespace Client::Physicals
