#pragma once

#include "framework/scene/Physical.h"

#include "engine/core/Color.h"

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Client::Layouts::World::Trail::BreadCrumb {
class BreadCrumbLayout;
}

namespace Client {

/// One crumb of the trail on the ground: a dot, a letter of the day's word or the word's
/// picture. Crumbs are copies of one template, pooled by the trail.
class BreadCrumbPhysical : public Tech::Vexel::CloneableWrapper<BreadCrumbPhysical, Tech::Vexel::Physical> {
public:
    enum class CrumbType : int32_t { Undefined = 0, Dot = 1, Phoneme = 2, Icon = 3 };

    explicit BreadCrumbPhysical(Tech::Vexel::Scope& scope);
    BreadCrumbPhysical(const BreadCrumbPhysical& other);
    ~BreadCrumbPhysical() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    CrumbType Type() const noexcept { return _crumbType; }

    void SetCrumbType(CrumbType type);
    void SetAsDot() { SetCrumbType(CrumbType::Dot); }
    /// Forgets the type without touching what shows, so the next type set shows afresh.
    void SetAsUndefined() { _crumbType = CrumbType::Undefined; }
    void SetAsLetter(const std::string& text, Engine::Color colour);
    void SetAsIcon(Engine::Ref<Engine::Sprite> picture);
    /// A letter pulses while it is the next one to pick up; other crumbs are left alone.
    void EnableAnimator(bool enable);
    bool IsPulsing() const noexcept { return _pulsing; }
    const std::string& LetterText() const;

    void Step() override;

protected:
    void PostInstantiate() override;

private:
    static inline int32_t _nextId = 0;
    std::unique_ptr<Layouts::World::Trail::BreadCrumb::BreadCrumbLayout> _layout;
    CrumbType _crumbType = CrumbType::Undefined;
    bool _pulsing = false;
    float _pulseTime = 0;
};

} // namespace Client
