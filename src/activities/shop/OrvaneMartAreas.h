#pragma once

#include "activities/ActivityVariationExecutor.h"
#include "activities/CustomAreaDetail.h"

#include <vector>

namespace Client::Activities::OrvaneMart {

/// The store scene as the shift plays it: the child's place and the two cameras, the one over
/// the shop floor and the close-up of a customer who speaks.
struct OrvaneMartAreaDetail : Client::Activities::CustomAreaDetail {
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> DialogueCamera;
};

/// The shop's one place, the store scene.
struct OrvaneMartActivityVariantCollection {
    static std::vector<OrvaneMartAreaDetail> Create();
};

class OrvaneMartActivityVariationExecutor : public ActivityVariationExecutor {
public:
    CustomAreaCollection GetAreaCollection() const override;
};

} // namespace Client::Activities::OrvaneMart
