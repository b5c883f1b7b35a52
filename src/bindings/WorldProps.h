#pragma once

#include "framework/scene/Physical.h"

/// The props that characters of the world hold: each is a wrapper of the template of its asset
/// key and nothing more, so that a routine can create one in its scope and have it loaded.
namespace Client::Layouts::World::Physicals::Props {

class Knife : public Tech::Vexel::CloneableWrapper<Knife, Tech::Vexel::Physical> {
public:
    explicit Knife(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

/// The bulldog's cooking pan; its template is the asset Cookingpan.
class Pan : public Tech::Vexel::CloneableWrapper<Pan, Tech::Vexel::Physical> {
public:
    explicit Pan(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

class Rake : public Tech::Vexel::CloneableWrapper<Rake, Tech::Vexel::Physical> {
public:
    explicit Rake(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

class Spoon : public Tech::Vexel::CloneableWrapper<Spoon, Tech::Vexel::Physical> {
public:
    explicit Spoon(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

class WateringCan : public Tech::Vexel::CloneableWrapper<WateringCan, Tech::Vexel::Physical> {
public:
    explicit WateringCan(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

/// The mole's wheelbarrow; its template is the asset Wheelbarrow.
class WheelBarrow : public Tech::Vexel::CloneableWrapper<WheelBarrow, Tech::Vexel::Physical> {
public:
    explicit WheelBarrow(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

} // namespace Client::Layouts::World::Physicals::Props
