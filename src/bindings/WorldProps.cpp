/*
 * Gives each of six props the asset key of its mould, taken from the constants of two actors:
 * knife, pan and spoon from `Bulldog`, the garden tools from `Mole`. None of them answers an empty
 * optional.
 */
#include "bindings/WorldProps.h"

#include "assets/World.h"

namespace Client::Layouts::World::Physicals::Props {

namespace {
using Bulldog = Client::Assets::World::Physicals::Actors_::Bulldog;
using Mole = Client::Assets::World::Physicals::Actors_::Mole;
} // namespace

std::optional<Tech::Vexel::Assets::AssetKey> Knife::MouldKey() const { return Bulldog::Knife; }
// The names differ here: `Pan` uses the asset called `Cookingpan`.
std::optional<Tech::Vexel::Assets::AssetKey> Pan::MouldKey() const { return Bulldog::Cookingpan; }
std::optional<Tech::Vexel::Assets::AssetKey> Rake::MouldKey() const { return Mole::Rake; }
std::optional<Tech::Vexel::Assets::AssetKey> Spoon::MouldKey() const { return Bulldog::Spoon; }
std::optional<Tech::Vexel::Assets::AssetKey> WateringCan::MouldKey() const { return Mole::WateringCan; }
std::optional<Tech::Vexel::Assets::AssetKey> WheelBarrow::MouldKey() const { return Mole::Wheelbarrow; }

} // namespace Client::Layouts::World::Physicals::Props
