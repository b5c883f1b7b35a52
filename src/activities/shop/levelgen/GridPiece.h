#pragma once

#include "activities/shop/levelgen/Direction.h"
#include "activities/shop/levelgen/GridArea.h"

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Client::Activities::OrvaneMart {

/// The kind of shelf piece that stands on a cell, and the key under which a tileset hands
/// pieces out.
enum class ShelfType : int32_t {
    None = 0,
    End = 1,
    Corner = 2,
    Edge = 3,
    Standalone = 4,
    InvertedCorner = 5,
    SetPiece = 6,
};

std::string_view ToString(ShelfType type);

/// The shelf that one cell of shelving needs: its kind, the way it faces and, once grouped,
/// how many cells one piece covers along its run.
class ShelfData : public Engine::Object {
public:
    ShelfData(int32_t row, int32_t column) : Row(row), Column(column) {}
    /// Copies the place, kind and facing; the span starts empty.
    static Engine::Ref<ShelfData> CopyOf(const ShelfData& other);

    int32_t Row = 0;
    int32_t Column = 0;
    ShelfType Type = ShelfType::None;
    Direction FacingDirection = Direction::North;
    /// Empty until grouped; an empty span asks the tileset for length 1.
    std::optional<int32_t> Span;

    std::string ToString() const override;
};

/// On every piece template (shelves and set pieces): its footprint, where items grow, where
/// customers stop to browse and the decoration that stands where no item is.
class GridPiece : public Engine::Cloneable<GridPiece, Engine::Component> {
public:
    /// Columns along the wall or run, then cells deep, before turning.
    glm::ivec2 Dimensions() const noexcept { return _dimensions; }
    void SetDimensions(glm::ivec2 dimensions) { _dimensions = dimensions; }

    std::vector<Engine::Weak<Engine::SceneObject>> ItemPositions;
    std::vector<Engine::Weak<Engine::SceneObject>> PointsOfInterest;
    std::vector<Engine::Weak<Engine::SceneObject>> ShelfJunk;
    /// The shelf the piece was placed for; set by the generators.
    Engine::Ref<ShelfData> Data;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;

private:
    glm::ivec2 _dimensions{1, 1};
};

/// The five places of a level that customers and the child need.
enum class KeyPoint : int32_t { Entrance = 0, Exit = 1, Register = 2, PlayerSpawn = 3, WalkInsidePoint = 4 };

std::string_view ToString(KeyPoint point);

/// Marks one of the key places inside a static piece or a store essential.
class KeyLevelPoint : public Engine::Cloneable<KeyLevelPoint, Engine::Component> {
public:
    KeyPoint PointType() const noexcept { return _pointType; }
    void SetPointType(KeyPoint type) { _pointType = type; }

protected:
    void Read(Engine::TemplateReader& reader) override;

private:
    KeyPoint _pointType = KeyPoint::Entrance;
};

/// The store's fixed fittings that every level moves into place.
enum class EssentialPiece : int32_t { RegisterCounter = 0, Entryway = 1, Exit = 2 };

/// Registers the generator's component kinds by name, for templates.
void RegisterLevelGenComponentKinds();

} // namespace Client::Activities::OrvaneMart
