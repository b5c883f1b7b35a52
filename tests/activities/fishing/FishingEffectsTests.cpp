/*
 * Holds the fishing game's particle enumeration against a fixed list of names, then against the
 * baked files on disk. The list supplies each name and, through its position, the number expected
 * for it. The same name builds the path of a .mould file, which is parsed as JSON and searched for
 * a particle system.
 */
#include "assets/Activities.h"

#include "engine/core/Enum.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Particles = Client::Assets::Activities::Fishing_::Particles;

/// Every particle template of the fishing game, at the number the game and stored data know it by.
TEST(FishingEffects, AllTwentyTwoParticleTemplatesAreBakedAtTheirNumbers) {
    // The position in this list is the expected number: Bubbles must be 1 and WowTrailSmall 21.
    // Inserting a name shifts the number asked of those after it.
    const std::vector<std::string> names = {"BigSplashes",
                                            "Bubbles",
                                            "EelEffect",
                                            "FishActivateEffect",
                                            "FishFailEffect",
                                            "FishPerfect",
                                            "FishSilhouetteSchoolEffect",
                                            "FishSilhouetteStragglersEffect",
                                            "HitPerfect",
                                            "HitSweet",
                                            "OtterEat",
                                            "PelicanEat",
                                            "PelicanPerfect",
                                            "PelicanReject",
                                            "Sparkles",
                                            "Splash",
                                            "SplashWithRipple",
                                            "TreasureDouble",
                                            "TreasureFish",
                                            "TreasureTime",
                                            "WowTrailBig",
                                            "WowTrailSmall"};
    const auto& type = Engine::EnumType::Of<Particles>();
    // The loop below looks up listed names only, so this count is what catches a member that the
    // list lacks.
    ASSERT_EQ(type.Members().size(), names.size());
    const std::filesystem::path folder =
        std::filesystem::path(WF_TEST_ASSETS) / "Assets/InternalAssets/Activities/Fishing/Particles";
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(type.ValueOf(names[i]), static_cast<int64_t>(i));
        std::ifstream file(folder / (names[i] + ".mould"));
        // Stops the test here, since parsing a stream that failed to open would throw instead of
        // naming the template.
        ASSERT_TRUE(file) << "no baked template";
        const auto mould = nlohmann::json::parse(file);
        // Each is a particle effect: its root or one of its children emits.
        auto emits = [](const nlohmann::json& object) {
            // An object without a Components array falls back to an empty one and counts as not
            // emitting.
            for (const auto& component : object.value("Components", nlohmann::json::array()))
                if (component.value("Type", "") == "ParticleSystem")
                    return true;
            return false;
        };
        bool any = emits(mould);
        // Looks at direct children only; an emitter nested deeper would not count.
        for (const auto& child : mould.value("Children", nlohmann::json::array()))
            any = any || emits(child);
        EXPECT_TRUE(any);
    }
}

} // namespace
