/*
 * Sets up the data for one art class: its sentences, title mode and a randomly picked backdrop.
 * The constructor that takes a category does the work, and the other delegates to it. Nothing here
 * loads pictures or sound.
 */
#include "activities/drawing/DrawingActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "assets/Activities.h"

#include "framework/general/Rand.h"

namespace Client::Activities::Drawing {

using LearningCategory = Orvane::Wrenfold::Shared::LearningCategory;

// A new listening category must be added here, or its runs fall through to Read.
DrawingMode DrawingActivityData::ModeOf(LearningCategory category) {
    return category == LearningCategory::ListenUnderstandWord ? DrawingMode::Listen : DrawingMode::Read;
}

// GameMode is declared before Category, so it is computed from the parameter, not the still unset
// member.
DrawingActivityData::DrawingActivityData(LearningCategory category, std::vector<StructureElement> structures)
    : ActivityData("Drawing"), GameMode(ModeOf(category)), Category(category),
      _structures(std::move(structures)) {
    using Backgrounds = Client::Assets::Activities::Drawing::Paintings::Backgrounds;
    static constexpr Backgrounds Choices[] = {Backgrounds::Barn, Backgrounds::Field, Backgrounds::Park,
                                              Backgrounds::Table};
    // The 4 repeats the length of Choices; change both together.
    BackgroundImageKey = Tech::Vexel::Assets::AssetKey(Choices[Tech::General::Rand::NextInt(4)]);
}

namespace {
// The empty test must precede front(), which is undefined on an empty vector; a null first element
// also yields the value-initialised category.
LearningCategory FirstCategory(const std::vector<StructureElement>& structures) {
    return !structures.empty() && structures.front() ? structures.front()->Category() : LearningCategory{};
}
} // namespace

DrawingActivityData::DrawingActivityData(std::vector<StructureElement> structures)
    : DrawingActivityData(FirstCategory(structures), std::move(structures)) {}

// Games and loaders ask for its content by the names of its kind.
static_assert(ISimpleStructures<DrawingActivityData> && IDrawingData<DrawingActivityData>);

} // namespace Client::Activities::Drawing
