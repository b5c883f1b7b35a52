#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/firework/FireworkActivityData.h"

namespace Client::Activities::Firework {

/// Loads each sentence's question and answer: the answer's picture for the sign and the
/// narrator's readings of both.
class FireworkAssetLoader
    : public ElementActivityAssetLoader<FireworkActivityData,
                                        Orvane::Curriculum::Data::Objects::CurriculumClozeStructureGroup,
                                        FireworkAssets> {
protected:
    Tech::Flow::Routine LoadInternal(std::vector<Element> groups, Engine::Ref<ListFuture> future) override;
    Tech::Flow::Routine LoadInternal(Engine::Ref<FireworkActivityData> activityData,
                                     Engine::Ref<ListFuture> future) override;
};

} // namespace Client::Activities::Firework
