/*
 * These tests cover several small services: asset mapping files, compression, stored preferences,
 * the global scope, the process runner, printing and the layer table. The mapping tests write real
 * files into a temporary folder, mount it and let Initialize replace the installed mapping. The
 * runner tests advance by hand, because transients move on only when the Frames helper steps them.
 * Much of the state is static, so fixtures and tests put back or release what they changed.
 */
#include "app/services/AssetMappings.h"
#include "app/services/GlobalScope.h"
#include "app/services/Layers.h"
#include "app/services/ObjectSerialize.h"
#include "app/services/PlayerPrefKeys.h"
#include "app/services/Printer.h"
#include "app/services/Process.h"
#include "app/services/StorageFixture.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Layers.h"
#include "framework/flow/Flow.h"
#include "services/accounts/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Client::Assets::MappingTest {
// Pear here and Bean below both have the value 1, so a mapping keyed by the number alone would mix
// them up. The describe macros give each enumeration a readable description.
enum class Fruit { Apple, Pear };
BOOST_DESCRIBE_ENUM(Fruit, Apple, Pear)
enum class Veg { Leek, Bean };
BOOST_DESCRIBE_ENUM(Veg, Leek, Bean)
} // namespace Client::Assets::MappingTest

namespace {

using namespace Client;
using Client::Assets::MappingTest::Fruit;
using Client::Assets::MappingTest::Veg;
using Tech::Vexel::Assets::Asset;
namespace fs = std::filesystem;

// Plays n frames: the transients are stepped first, then objects waiting to be freed are released,
// so an object that ends during a step is released in the same round.
void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Tech::Flow::Transient::StepAll();
        Engine::Object::FreePending();
    }
}

// Gives each test an empty resource folder, mounted as the only content after a reset of the
// store, with British English as the teaching culture.
class AssetMappingFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder;
        // a leftover with the same id is removed first.
        _folder = fs::temp_directory_path() / ("wf-mappings-" + std::to_string(::getpid()));
        fs::remove_all(_folder);
        fs::create_directories(_folder / "Resources/BuildInfo/Internals");
        Engine::AssetStore::Reset();
        Engine::AssetStore::Mount(_folder);
        AssetMappings::SetTeachingCultureString("en-uk");
    }
    void TearDown() override {
        Engine::AssetStore::Reset();
        fs::remove_all(_folder);
    }
    void Write(const std::string& culture, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the folder is mounted again. Binary mode keeps the compressed bytes
        // unchanged.
        std::ofstream(_folder / "Resources/BuildInfo/Internals" / ("assetmappings" + culture),
                      std::ios::binary)
            << bytes;
        Engine::AssetStore::Mount(_folder);
    }
    // Pear has two files of different kinds, so a lookup has to choose by asset type; Bean has a
    // single picture.
    static Asset::Mappings Table() {
        Asset::Mappings table;
        table.Set(Fruit::Pear, {"Pictures/Localised/en-uk/Pear.png", "Pictures/Pear.mould"});
        table.Set(Veg::Bean, {"Pictures/Bean.png"});
        return table;
    }
    fs::path _folder;
};

TEST_F(AssetMappingFile, AFileWrittenByTheFormatIsInstalledWithItsKeysKeptApartByEnumeration) {
    Write("en-us", AssetMappings::Serialize(Table()));
    // The culture is given in mixed case but kept in lower case, and that form completes the file
    // name: en-US leads to assetmappingsen-us, the file written above.
    AssetMappings::SetTeachingCultureString("en-US");
    EXPECT_EQ(AssetMappings::TeachingCultureString(), "en-us");
    AssetMappings::Initialize();
    ASSERT_TRUE(Asset::Initialized());
    // Pear and Bean share the value 1 but are different keys.
    EXPECT_EQ(Asset::GetMappingFor(Fruit::Pear, true, Asset::RuleFor<Engine::TemplateAsset>()),
              "pictures/pear.mould");
    EXPECT_EQ(Asset::GetMappingFor(Veg::Bean, true, Asset::RuleFor<Engine::ImageAsset>()),
              "pictures/bean.png");
}

TEST_F(AssetMappingFile, ADamagedFileRaisesAndKeepsTheMappingInstalledBefore) {
    Write("en-uk", AssetMappings::Serialize(Table()));
    // A good mapping is installed first, so that there is something to keep when the damaged files
    // below are refused.
    AssetMappings::Initialize();
    std::string good = AssetMappings::Serialize(Table());
    // The samples fail at different depths: the first two as compressed data, the last as JSON,
    // and the ones between are valid JSON of the wrong shape.
    const std::string damaged[] = {
        "not gzip at all",
        good.substr(0, good.size() / 2),                                     // cut short
        ObjectSerialize::Compress("{\"Version\": 1, \"Keys\": {\"a\": 1}}"), // a root of another type
        ObjectSerialize::Compress("[1, 2, 3]"),
        ObjectSerialize::Compress("{\"Version\": 1, \"Keys\": [{\"Type\": 3}]}"),
        ObjectSerialize::Compress("{ not json"),
    };
    for (const std::string& bytes : damaged) {
        Write("en-uk", bytes);
        EXPECT_THROW(AssetMappings::Initialize(), Engine::Error);
        // Checked after each sample and not just at the end, so a failure points at the file that
        // disturbed the installed mapping.
        EXPECT_EQ(Asset::GetMappingFor(Veg::Bean, true, Asset::RuleFor<Engine::ImageAsset>()),
                  "pictures/bean.png");
    }
    fs::remove(_folder / "Resources/BuildInfo/Internals/assetmappingsen-uk");
    // The folder is mounted again after the removal, as Write does after a change, so that the
    // store works from the files now present.
    Engine::AssetStore::Mount(_folder);
    EXPECT_ANY_THROW(AssetMappings::Initialize()) << "a missing file raises too";
    // MappingExists is asked with the capitals of the original path and still finds the entry that
    // is returned in lower case.
    EXPECT_TRUE(Asset::MappingExists("Pictures/Bean.png"));
}

TEST(ObjectSerializeTest, CompressAndDecompressRoundTripLargeInputThroughTheCopyBuffer) {
    std::string big;
    // Joins 100000 numbers into several hundred thousand varied digits. The largest product, 99999
    // times 7919, is below 792 million and fits a 32-bit int.
    for (int i = 0; i < 100000; ++i)
        big += std::to_string(i * 7919 % 104729);
    EXPECT_EQ(ObjectSerialize::Decompress(ObjectSerialize::Compress(big)), big);
    // Empty input is an edge case of its own and must come back empty instead of raising.
    EXPECT_EQ(ObjectSerialize::Decompress(ObjectSerialize::Compress("")), "");
    std::istringstream in(big);
    std::ostringstream out;
    ObjectSerialize::CopyStream(in, out);
    EXPECT_EQ(out.str(), big);
}

class StoredPreferences : public testing::Test {
protected:
    void SetUp() override { _storage.Use(); }
    void TearDown() override { _storage.Release(); }
    Testing::FreshStorage _storage;
};

TEST_F(StoredPreferences, PotentialB2BIsTrueOnlyForAStoredOne) {
    EXPECT_FALSE(PlayerPrefKeys::IsPotentialB2B());
    PlayerPrefKeys::SetIsPotentialB2B(true);
    EXPECT_TRUE(PlayerPrefKeys::IsPotentialB2B());
    // The flag is stored as an integer and only 1 counts as true, so a stored 2 reads as false and
    // not as any nonzero value would.
    Tech::Fernwick::PlayerPrefs::SetInt(PlayerPrefKeys::PotentialB2BUser, 2);
    EXPECT_FALSE(PlayerPrefKeys::IsPotentialB2B());
}

TEST(GlobalScopeTest, InitialiseTwiceKeepsTheFirstInstance) {
    GlobalScope::Initialise();
    GlobalScope* first = GlobalScope::Instance();
    ASSERT_NE(first, nullptr);
    GlobalScope::Initialise();
    EXPECT_EQ(GlobalScope::Instance(), first);
    // The instance is static and would outlive the test, so it is deleted, the statics are reset
    // and two frames release what is pending.
    first->Delete();
    Engine::StaticReset::ResetAll();
    Frames(2);
}

TEST(ProcessRunnerTest, StepsRunInOrderEachAfterTheOneBeforeEnds) {
    std::vector<std::string> log;
    auto owner = Engine::New<Tech::Flow::Transient>("owner");
    auto list = std::make_shared<ProcessRunner::List>();
    auto gate = Engine::New<Tech::Flow::Transient>("gate");
    list->push_back(Engine::New<Process>("first", std::function<void()>([&] { log.push_back("first"); })));
    // A step given as Work returns a transient and lasts until that transient ends, unlike the
    // plain function above, which is over when it returns. The gate is captured by value, so the
    // step holds its own reference.
    list->push_back(Engine::New<Process>("wait", Process::Work([&, gate] {
                                             log.push_back("wait");
                                             return Engine::Ref<Tech::Flow::Transient>(gate);
                                         })));
    ProcessRunner runner(list);
    // The coroutine refers to the local runner, so the runner must stay alive until the run has
    // ended.
    auto run = owner->NewCoroutine([&runner] { return runner.Run(); });
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "wait"}));
    // The list is shared with the runner, which is still held by the gate, so the new step lands
    // behind the one in progress.
    list->push_back(Engine::New<Process>("late", std::function<void()>([&] { log.push_back("late"); })));
    EXPECT_FALSE(run->IsDeleted()) << "the runner waits for the step's transient";
    gate->Delete();
    Frames(6);
    EXPECT_EQ(log.back(), "late") << "a step added while running runs too";
    EXPECT_TRUE(run->IsDeleted());
    owner->Delete();
}

TEST(ProcessRunnerTest, AStepWithoutWorkRaises) {
    auto step = Engine::New<Process>("empty");
    auto routine = step->Run();
    // Run itself does not raise; the missing work shows when the routine is first advanced.
    EXPECT_THROW(routine.Advance(), Engine::InvalidOperationError);
    step->Delete();
}

} // namespace

namespace {

TEST(PrinterTest, APrintRequestEndsAtOnceAndWarnsThatNothingWasPrinted) {
    std::vector<std::string> warnings;
    Tech::General::LogHandler handler([&](const std::string& m) { warnings.push_back(m); });
    // The handler writes to a local vector, so it is unsubscribed again right after the print
    // call.
    Tech::General::Log::SubscribeWarning(handler);
    auto job = Client::Printer::Print("Lesson 3", {"a.png", "b.png"});
    Tech::General::Log::UnsubscribeWarning(handler);
    // The returned job has already ended, so a caller that waits for it goes on at once; the
    // warning is the sign that nothing came out.
    EXPECT_TRUE(job->IsDeleted());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("was not printed"), std::string::npos) << warnings[0];
}

TEST(LayersTest, MasksWrapAtThirtyTwoAndAllLayersHasEveryNamedBit) {
    // Layer numbers wrap at 32 bits: 35 minus 32 is 3, so both give the same mask.
    EXPECT_EQ(Client::LayersUtility::ToMask(35), Client::LayersUtility::ToMask(3));
    // The set bits are 0 to 2, 4, 5 and 8 to 22. Bits 3, 6 and 7 are gaps without a named layer
    // and must stay clear.
    EXPECT_EQ(Client::LayersUtility::AllLayers(), 0b11111111111111100110111u);
}

TEST(LayersTest, TheEngineKnowsEveryLayerOfTheTableByItsName) {
    Client::LayersUtility::DefineNames();
    const std::pair<const char*, int> names[] = {
        {"Default", 0},   {"Ignore Raycast", 2}, {"UI", 5},   {"WALLS", 8},         {"GROUND", 9},
        {"INTERACT", 10}, {"Player", 12},        {"NPC", 16}, {"2DActivities", 19}, {"RenderCapture", 22}};
    // Checks both directions, since a name could lead to the right number while the number leads
    // back to another spelling.
    for (const auto& [name, layer] : names) {
        EXPECT_EQ(Engine::Layers::NameToLayer(name), layer) << name;
        EXPECT_EQ(Engine::Layers::LayerToName(layer), name);
    }
    EXPECT_EQ(Engine::Layers::NameToLayer("IgnoreRaycast"), -1) << "the engine spells it with a space";
}

} // namespace
