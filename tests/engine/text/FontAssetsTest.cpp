/*
 * Runs the loading of font assets from end to end against real files. The fixture builds a
 * temporary asset tree out of two installed fonts and small JSON descriptions, registers the font
 * loader and mounts the tree, and the tests then ask for fonts by address. One test loads
 * directly, one through a background load that the test pumps on the main thread, and one checks
 * the error text of loads that must fail.
 */
#include "engine/text/FontAssets.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/MainThread.h"
#include "engine/text/FontStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace Engine::Text;

namespace {

namespace fs = std::filesystem;

class FontAssetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed is the same for all tests of a run, so they share one folder name. copy_file
        // throws when its target exists, so TearDown has to remove the folder before the next
        // SetUp.
        folder = fs::temp_directory_path() /
                 ("wf-font-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::create_directories(folder / "FontData" / "Raw");
        fs::copy_file(FontStore::FindFace("Andika")->Path(), folder / "FontData/Raw/AndikaRegular.font");
        fs::copy_file(FontStore::FindFace("Garuda")->Path(), folder / "FontData/Raw/GarudaRegular.font");
        Write("FontData/Andika/AndikaSDF.asset",
              R"({"Type": "FontAsset", "File": "FontData/Raw/AndikaRegular", "Face": 0,
                  "Fallbacks": ["FontData/Garuda/GarudaSDF"]})");
        // A chain that leads back to where it started ends there.
        Write(
            "FontData/Garuda/GarudaSDF.asset",
            R"({"Type": "FontAsset", "File": "FontData/Raw/GarudaRegular", "Fallbacks": ["FontData/Andika/AndikaSDF"]})");
        // Two different failures: this description points at a file that is not there, the next
        // one at a file that exists but holds no font.
        Write("FontData/Broken/BrokenSDF.asset", R"({"Type": "FontAsset", "File": "FontData/Raw/Missing"})");
        Write("FontData/Raw/Damaged.font", "not a font at all");
        Write("FontData/Damaged/DamagedSDF.asset",
              R"({"Type": "FontAsset", "File": "FontData/Raw/Damaged"})");
        FontAssets::Register();
        AssetStore::Mount(folder);
    }
    void TearDown() override {
        AssetStore::Reset();
        fs::remove_all(folder);
    }
    // An ofstream does not create folders, hence the parent first. The unnamed stream closes at
    // the end of its statement, so the file is complete on return.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((folder / path).parent_path());
        std::ofstream(folder / path) << text;
    }
    fs::path folder;
};

TEST_F(FontAssetFiles, LoadWithTheirFallbackChains) {
    auto andika = FontAssets::Load("FontData/Andika/AndikaSDF");
    EXPECT_EQ(andika->Regular().Family(), "Andika");
    // Read where it lies rather than copied into memory.
    EXPECT_TRUE(fs::equivalent(andika->Regular().Path(), folder / "FontData/Raw/AndikaRegular.font"));
    ASSERT_EQ(andika->Fallbacks.size(), 1u);
    auto pick = andika->ResolveHere(U'ก', false);
    EXPECT_EQ(pick.Face, nullptr) << "Andika has no Thai";
    // With no default fallbacks left, Garuda can only come from the chain written in the asset.
    FontStore::SetDefaultFallbacks({});
    EXPECT_EQ(andika->Resolve(U'ก', false).Face->Family(), "Garuda");
}

TEST_F(FontAssetFiles, LoadAsynchronouslyWithTheirFilesAndFallbacks) {
    auto load = AssetStore::LoadAsync("FontData/Andika/AndikaSDF.asset");
    // At 10 ms a wait the loop gives up after about 4 s, so a stuck load fails the test instead of
    // hanging it.
    for (int i = 0; i < 400 && !load->IsDone(); ++i) {
        MainThread::WaitForWork(std::chrono::milliseconds(10));
        MainThread::Drain();
    }
    ASSERT_EQ(load->Status(), AsyncStatus::Succeeded);
    auto font = load->ResultAs<FontAsset>();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Regular().Family(), "Andika");
    ASSERT_EQ(font->Fallbacks.size(), 1u);
    EXPECT_EQ(font->Fallbacks[0]->Regular().Family(), "Garuda");
}

TEST_F(FontAssetFiles, MissingOrDamagedFontsNameTheirAddress) {
    for (const char* address : {"FontData/Broken/BrokenSDF", "FontData/Damaged/DamagedSDF"}) {
        try {
            FontAssets::Load(address);
            ADD_FAILURE() << address << " loaded";
        } catch (const std::exception& e) {
            std::string message = e.what(), wanted = address;
            // Both texts are lowered so that only the spelling of the address counts, not its
            // case. The cast keeps bytes above 127 from reaching tolower as negative values, which
            // is undefined.
            for (auto* text : {&message, &wanted})
                for (char& c : *text)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_NE(message.find(wanted), std::string::npos) << e.what();
        }
    }
}

} // namespace
