// Tests whose account service starts a look need the outfit catalogue: linking this file loads it
// (with the asset keys it names) before the first test.
#include "OutfitCatalogue.h"

#include <gtest/gtest.h>

namespace {

class OutfitCatalogue : public ::testing::Environment {
public:
    void SetUp() override { Wrenfold::Testing::LoadOutfitCatalogue(); }
};

[[maybe_unused]] ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new OutfitCatalogue);

} // namespace
