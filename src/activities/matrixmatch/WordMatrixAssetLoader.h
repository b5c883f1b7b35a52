#pragma once

#include "activities/WordListActivityAssetLoader.h"

namespace Client::Activities::DigitalActivities::MatrixMatch {

/// Loads the picture and the spoken word of every word of a word matrix: its first and second
/// words and the words its pairs make. A run without a matrix, or with an empty one, is refused.
class WordMatrixAssetLoader : public WordListActivityAssetLoader {
protected:
    using WordListActivityAssetLoader::LoadInternal;
    Tech::Flow::Routine LoadInternal(Engine::Ref<WordListActivityData> activityData,
                                     Engine::Ref<ListFuture> future) override;
};

} // namespace Client::Activities::DigitalActivities::MatrixMatch
