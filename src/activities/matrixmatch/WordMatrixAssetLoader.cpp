/*
 * Checks that a run has a filled matrix, then loads its input words together with the distinct
 * words its pairs make, through the list overload of LoadInternal.
 */
#include "activities/matrixmatch/WordMatrixAssetLoader.h"

#include "activities/matrixmatch/WordMatrixActivityData.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::MatrixMatch {

Tech::Flow::Routine WordMatrixAssetLoader::LoadInternal(Engine::Ref<WordListActivityData> activityData,
                                                        Engine::Ref<ListFuture> future) {
    if (!activityData)
        throw Engine::InvalidOperationError("ActivityData was null");
    auto matrix = Engine::Cast<WordMatrixActivityData>(activityData);
    if (!matrix)
        throw Engine::InvalidOperationError("Matrix was null in ActivityData");
    if (matrix->Matrix().empty())
        throw Engine::InvalidOperationError("Ensure that ActivityData.Matrix is populated");
    // The words a pair makes are shown too, though they are not among the words played with.
    auto words = matrix->Words();
    // Words are compared by identity, and the list grows as the loop goes, so an output shared by
    // two cells is added once: inputs a, b with outputs c, c load a, b, c.
    for (const auto& cell : matrix->Matrix())
        if (cell.Output && *cell.Output &&
            std::none_of(words.begin(), words.end(), [&](const WordElement& word) {
                return word.Element()->ElementID().ToString() ==
                       cell.Output->Element()->ElementID().ToString();
            }))
            words.push_back(*cell.Output);
    co_yield LoadInternal(std::move(words), future);
}

} // namespace Client::Activities::DigitalActivities::MatrixMatch
