#pragma once

#include "activities/ActivityData.h"

#include "curriculum/objects/StructureObjects.h"
#include "learning/LearningElement.h"

#include "framework/assets/AssetKey.h"

#include <cstdint>
#include <vector>

namespace Client::Activities::Drawing {

using StructureElement = GameWorld::Learning::Core::Elements::ILearningElementOf<
    Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure>;

/// How the painters give their titles: written on the easel's sign and read out, or only said.
enum class DrawingMode : int32_t { Read = 0, Listen = 1 };

/// The sentences of one art class in the order the learning model gave them (the first six are
/// painted), how their titles are given, and the backdrop every painting of the run is painted on.
class DrawingActivityData : public ActivityData {
public:
    /// Read for a run of read sentences, Listen for heard ones; any other category reads.
    DrawingActivityData(Orvane::Wrenfold::Shared::LearningCategory category,
                        std::vector<StructureElement> structures);
    /// Of the elements' first, Read when there is none.
    explicit DrawingActivityData(std::vector<StructureElement> structures);

    DrawingMode GameMode = DrawingMode::Read;
    /// One of the four backdrops, chosen when the data is made.
    Tech::Vexel::Assets::AssetKey BackgroundImageKey;
    Orvane::Wrenfold::Shared::LearningCategory Category{};

    const std::vector<StructureElement>& Structures() const noexcept { return _structures; }
    static DrawingMode ModeOf(Orvane::Wrenfold::Shared::LearningCategory category);

private:
    std::vector<StructureElement> _structures;
};

} // namespace Client::Activities::Drawing
