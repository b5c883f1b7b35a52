/*
 * Checks a brand's package from zip file to applied logos and texts. The plain tests feed built
 * archives and names straight to the deserializer and to the name and address checks. The fixture
 * tests put a zip on the test server, run the initialiser to its end, and then ask BrandingService
 * which brand won. That service, the preferences and the download cache are shared state, so tests
 * that load a brand more than once call Reset between loads. The later ones cover damaged, late
 * and oversized packages.
 */
#include "../startup/StartupFixture.h"

#include "app/branding/BrandingDelivery.h"
#include "app/branding/BrandingInitializer.h"
#include "app/branding/BrandingService.h"
#include "app/localisation/LocalisationManager.h"

#include "services/accounts/PlayerPrefs.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ZipArchive.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace Client::Branding;
using namespace Wrenfold::Testing;

// The pictures are blank, so the size is what tells them apart: a test that reads back a width
// knows which archive entry or file it was given.
std::string Png(int width, int height) {
    Engine::Texture2D texture(width, height);
    auto bytes = texture.EncodeToPng();
    return std::string(bytes.begin(), bytes.end());
}

// Each entry covers one case of the lookup: the configuration and the light icon lie in a folder,
// the flag lies at the root, the dark icon is spelled in small letters, and the text file is
// nothing the package looks for.
std::string PartnerZip(const std::string& config) {
    return Engine::ZipArchive::Build({{"brand/Config.json", config},
                                      {"brand/Light_Icon.png", Png(24, 20)},
                                      {"Flag.png", Png(16, 16)},
                                      {"dark_icon.png", Png(8, 8)},
                                      {"readme.txt", "ignored"}});
}

// A true result says only that the initialiser came to its end. It is also true when the start
// fell back to our own brand, so callers check BrandName() afterwards.
bool Initialise(std::string brand) {
    auto initialising = BrandingInitializer::Initialise(std::move(brand), nullptr);
    return RunUntilDeleted(initialising);
}

// Adds nothing to the start-up fixture but a suite name of its own. GoogleTest does not allow TEST
// and TEST_F in one suite, which is why the tests without a fixture use other names.
class Branding : public StartupFixture {};

TEST(BrandingPackages, APartnerZipIsReadByFileNameAndCase) {
    auto package =
        Delivery::BrandingPackageDeserializer(
            PartnerZip(
                R"({"DisplayName": "Sunny Stars", "Flags": ["showNonBrandedSpinner", "DisableSetupFlowSlogan"]})"))
            .Deserialize();
    ASSERT_TRUE(package.Config);
    EXPECT_EQ(package.Config->DisplayName, "Sunny Stars");
    // Flags are matched with their case: the configuration spells this one with a small "s", so it
    // counts as not set, while the next is spelled exactly and counts.
    EXPECT_FALSE(Packaging::BrandingMetaDataExtensions::ShowNonBrandedSpinner(*package.Config));
    EXPECT_TRUE(Packaging::BrandingMetaDataExtensions::DisableSetupFlowSlogan(*package.Config));
    ASSERT_TRUE(package.Ui.LightIcon); // found inside a folder of the archive
    // In PartnerZip only the light icon is 24 wide; the flag has 16 and the dark icon 8.
    EXPECT_EQ(package.Ui.LightIcon->GetTexture()->Width(), 24);
    EXPECT_TRUE(package.World.Flag);
    EXPECT_FALSE(package.Ui.DarkIcon); // "dark_icon.png" is not "Dark_Icon.png"
    EXPECT_THROW(Delivery::BrandingPackageDeserializer("not a zip").Deserialize(), std::exception);
}

TEST(BrandingNames, OnlyPlainNamesGoIntoTheAddress) {
    for (const char* name : {"SunnyStars", "wrenfold", "Brand-2"})
        EXPECT_TRUE(Delivery::BrandingDelivery::IsSafeBrandName(name)) << name;
    // Refused are the empty name, path separators, the marks that begin a query, a fragment or an
    // escape, a line break, the parent folder, a byte that is not valid UTF-8, and a name of 65
    // characters.
    for (std::string name :
         {std::string(), std::string("../x"), std::string("a/b"), std::string("a\\b"), std::string("x?y=1"),
          std::string("x#y"), std::string("%2e%2e"), std::string("a\nb"), std::string(".."),
          std::string("\xFF"), std::string(65, 'a')})
        EXPECT_FALSE(Delivery::BrandingDelivery::IsSafeBrandName(name)) << name.substr(0, 10);
}

TEST_F(Branding, WhatAPlainNameHoldsBeyondLettersIsEncodedInTheAddress) {
    // What a plain name may hold beyond letters and digits is encoded, in the request and the log.
    for (const std::string name : {"Sunny Stars", "a\"<b>*", "\u202Egpj", "\uFF0E\uFF0E\uFF0Fx"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Delivery::BrandingDelivery::IsSafeBrandName(name));
        auto uri = Delivery::BrandingDelivery::ConstructUri(name);
        ASSERT_TRUE(uri);
        // "/Branding/" is ten characters long, so adding 10 to its position leaves just the file
        // name.
        const std::string file = uri->substr(uri->rfind("/Branding/") + 10);
        // These are the characters a URI may carry unencoded, plus the percent sign of an escape.
        // The parameter is an unsigned char because isalnum is undefined for negative values,
        // which the bytes of non-ASCII text can be where char is signed.
        EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '%' || c == '.' || c == '-' || c == '_' || c == '~';
        })) << file;
    }
    // A space has to become %20: in the path of an address a plus sign would stand for itself.
    EXPECT_EQ(Delivery::BrandingDelivery::ConstructUri("Sunny Stars")
                  ->substr(Delivery::BrandingDelivery::ConstructUri("Sunny Stars")->rfind('/') + 1),
              "Sunny%20Stars.zip");
}

TEST_F(Branding, APartnersZipReplacesTheLogosAndTheBrandText) {
    Service->ServeFile("Branding/SunnyStars.zip", PartnerZip(R"({"DisplayName": "Sunny Stars"})"));
    // The empty name passed to Initialise below makes it take the brand from this preference, so
    // it has to be set first.
    Tech::Fernwick::PlayerPrefs::SetString("LastDetectedBrand", "SunnyStars");
    // The text is loaded before the brand is known, and [BRAND] still ends up as the
    // configuration's DisplayName, "Sunny Stars", not as the brand's name, "SunnyStars".
    Client::Localisation::LocalisationManager::Load("SplashLogin/Welcome,\"Welcome to [BRAND]!\"\n");
    ASSERT_TRUE(Initialise(""));
    EXPECT_EQ(BrandingService::BrandName(), "SunnyStars");
    ASSERT_TRUE(BrandingService::Package() && BrandingService::Package()->Ui.LightIcon);
    EXPECT_EQ(Client::Localisation::LocalisationManager::GetLocalisation("SplashLogin/Welcome"),
              "Welcome to Sunny Stars!");

    // The same brand again downloads nothing and applies nothing.
    Service->ClearRequests();
    int applied = 0;
    auto owner = Engine::New<Tech::Flow::Transient>("consumer");
    BrandingService::Register([&](const Packaging::BrandingPackage&) { ++applied; }, *owner);
    EXPECT_EQ(applied, 1); // told at once of the package applied already
    ASSERT_TRUE(Initialise(""));
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(Service->Requests().empty());
    // The callback holds a reference to the local counter, so its owner is deleted before the
    // counter goes out of scope.
    owner->Delete();
}

// Our own brand's package holds none of its logos: a logo is loaded from its address when a
// screen asks for it, so a screen that shows none keeps none in memory; a logo a package holds
// is handed out as it is.
TEST_F(Branding, OurOwnLogosAreLoadedOnlyWhenAScreenAsksForThem) {
    using Delivery::WrenfoldBrandingLoader;
    using Packaging::BrandingPackageExtensions;
    using Packaging::BrandingSprite;
    // Each shipped logo a picture of its own width.
    const auto folder = std::filesystem::path(Root) / "logos";
    // The differing widths make a mix-up of two addresses show as a wrong number in the loop over
    // the sprites.
    const std::pair<const char*, int> shipped[] = {{WrenfoldBrandingLoader::LightHorizontal, 11},
                                                   {WrenfoldBrandingLoader::DarkHorizontal, 12},
                                                   {WrenfoldBrandingLoader::LightVertical, 13},
                                                   {WrenfoldBrandingLoader::DarkVertical, 14},
                                                   {WrenfoldBrandingLoader::Icon, 15}};
    for (const auto& [address, width] : shipped) {
        // An address may contain folders of its own, and an ofstream does not create them.
        std::filesystem::create_directories((folder / address).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the folder is mounted.
        std::ofstream(folder / address, std::ios::binary) << Png(width, 4);
    }
    Engine::AssetStore::Mount(folder);
    Engine::RenderAssets::Register();
    ASSERT_TRUE(Initialise("Wrenfold"));
    const auto* own = BrandingService::Package();
    ASSERT_TRUE(own);
    for (const auto& held : {own->Ui.DarkHorizontal, own->Ui.DarkVertical, own->Ui.DarkIcon,
                             own->Ui.LightHorizontal, own->Ui.LightVertical, own->Ui.LightIcon})
        EXPECT_FALSE(held);
    // Six sprites are asked for but five files are shipped: the light and the dark icon both come
    // from the one icon, hence 15 twice.
    const std::pair<BrandingSprite, int> asked[] = {
        {BrandingSprite::LightHorizontal, 11}, {BrandingSprite::DarkHorizontal, 12},
        {BrandingSprite::LightVertical, 13},   {BrandingSprite::DarkVertical, 14},
        {BrandingSprite::LightIcon, 15},       {BrandingSprite::DarkIcon, 15}};
    for (const auto& [sprite, width] : asked) {
        auto logo = BrandingPackageExtensions::GetSprite(*own, sprite);
        ASSERT_TRUE(logo && logo->GetTexture()) << int(sprite);
        EXPECT_EQ(logo->GetTexture()->Width(), width) << int(sprite);
    }
    EXPECT_FALSE(own->Ui.DarkVertical) << "the package keeps no logo it loaded";

    Packaging::BrandingPackage partner;
    partner.Ui.LightIcon = Engine::Sprite::Create(Engine::New<Engine::Texture2D>(4, 4), 100);
    // Compares the pointers, not the pictures: the very sprite the package holds must come back,
    // not a copy or one loaded anew.
    EXPECT_EQ(BrandingPackageExtensions::GetSprite(partner, BrandingSprite::LightIcon).Get(),
              partner.Ui.LightIcon.Get());
    // A logo missing from a partner's package stays missing; neither its light icon nor our own
    // logo is put in its place.
    EXPECT_FALSE(BrandingPackageExtensions::GetSprite(partner, BrandingSprite::DarkIcon));
    // The mounted folder is static state and would otherwise still be there for the tests that
    // follow.
    Engine::AssetStore::Reset();
}

// The list mixes a plain name the server does not know with names that fail the check. Linux file
// systems commonly allow 255 bytes for a file name and 4096 for a path, so the two long names
// exceed one limit or both.
TEST_F(Branding, AnUnknownOrUnsafeBrandFallsBackToOurOwn) {
    // Names too long for a file in the cache once stood the start still.
    const std::string brands[] = {"NoSuchBrand",         "../../Branding/SunnyStars", "x?y",
                                  std::string(300, 'b'), std::string(4100, 'b'),      "Sunny\xFF"};
    // The partner's package really is on the server, so the name that climbs through
    // "../../Branding/" would find something if it were followed.
    Service->ServeFile("Branding/SunnyStars.zip", PartnerZip(R"({"DisplayName": "Sunny Stars"})"));
    for (const auto& brand : brands) {
        SCOPED_TRACE(brand.substr(0, 30));
        // Without this the brand of the round before would still be applied, and the checks below
        // could pass on its result.
        BrandingService::Reset();
        Service->ClearRequests();
        ASSERT_TRUE(Initialise(brand));
        EXPECT_EQ(BrandingService::BrandName(), "Wrenfold");
        ASSERT_TRUE(BrandingService::Package() && BrandingService::Package()->Config);
        EXPECT_EQ(BrandingService::Package()->Config->DisplayName, "Wrenfold");
        // PartnerZip holds a flag, so a flag here would mean that the partner's package had been
        // applied.
        EXPECT_FALSE(BrandingService::Package()->World.Flag);
        // An unsafe name is never sent. The unknown brand's ask may still be on its way: its
        // wait is counted in frames, which run far faster than the stand-in answers here.
        if (brand != "NoSuchBrand")
            for (const auto& seen : Service->Requests())
                EXPECT_NE(seen.Path.find("NoSuchBrand"), std::string::npos) << seen.Path;
    }
    // Looks for files written outside the data folder, which is where a name with "../" would
    // leave them if it were used as a cache path. Only paths with "config" in them are expected.
    for (const auto& stray : FilesOutside(Engine::Storage::DataFolder()))
        EXPECT_TRUE(stray.find("config") != std::string::npos) << stray;
}

TEST_F(Branding, ADamagedCachedPackageIsFetchedAgainThoughItsTagStays) {
    BrandingService::Reset();
    Service->ServeFile("Branding/SunnyStars.zip", PartnerZip(R"({"DisplayName": "Sunny Stars"})"));
    ASSERT_TRUE(Initialise("SunnyStars"));
    ASSERT_EQ(BrandingService::BrandName(), "SunnyStars");
    // The cache path is derived from the whole address, so this must be the same address the
    // initialiser downloads from.
    const std::string address = Service->CdnAddress() + "Branding/SunnyStars.zip";
    auto cached = *Client::Remote::RemoteAssetsLoader::GetCachePath(address);
    std::string bytes = *Engine::Storage::ReadFile(cached);
    // A zip keeps its directory at the end, so the first half alone cannot be opened. Only the
    // cached file is changed; whatever else was stored with the download stays as it was.
    Engine::Storage::WriteFileAtomic(cached, bytes.substr(0, bytes.size() / 2));

    // Asking again for the brand already applied does nothing, so it is forgotten first to make
    // the next run go back to the cache.
    BrandingService::Reset();
    Service->ClearRequests();
    ASSERT_TRUE(Initialise("SunnyStars"));
    EXPECT_EQ(BrandingService::BrandName(), "SunnyStars") << "the partner's package, not our fallback";
    // Exactly one request: a reply that merely confirmed the old tag would carry no bytes and call
    // for a second one.
    EXPECT_EQ(Service->Requests("GET", "Branding/SunnyStars.zip").size(), 1u);
}

TEST_F(Branding, APackageTheNetworkServedDamagedIsNotKept) {
    BrandingService::Reset();
    // Begins with the signature of a zip entry but has no directory, so it passes for an archive
    // at first sight and fails when it is read.
    Service->ServeFile("Branding/SunnyStars.zip", "PK\x03\x04 cut short");
    ASSERT_TRUE(Initialise("SunnyStars"));
    EXPECT_EQ(BrandingService::BrandName(), "Wrenfold");
    // A damaged file left here would be met again at the next load, so the refusal has to leave
    // nothing at the cache path.
    EXPECT_FALSE(std::filesystem::exists(*Client::Remote::RemoteAssetsLoader::GetCachePath(
        Service->CdnAddress() + "Branding/SunnyStars.zip")));
    BrandingService::Reset();
    Service->ServeFile("Branding/SunnyStars.zip", PartnerZip(R"({"DisplayName": "Sunny Stars"})"));
    ASSERT_TRUE(Initialise("SunnyStars"));
    EXPECT_EQ(BrandingService::BrandName(), "SunnyStars") << "the next load downloads it afresh";
}

TEST_F(Branding, ANetworkThatDoesNotAnswerHoldsTheStartForSecondsAndThePackageComesBehind) {
    BrandingService::Reset();
    Service->ServeFile("Branding/SunnyStars.zip", PartnerZip(R"({"DisplayName": "Sunny Stars"})"));
    Tech::Fernwick::PlayerPrefs::SetString("LastDetectedBrand", "SunnyStars");
    // From here until Release the server leaves requests unanswered, so the download can neither
    // succeed nor fail by itself.
    Service->Hold();
    // Well within the run's ten seconds on the clock: four of frame time, and no 30 s timeout
    // for each of the download's attempts.
    ASSERT_TRUE(Initialise(""));
    EXPECT_EQ(BrandingService::BrandName(), "Wrenfold");
    // The start has ended with our own brand, yet the partner's download goes on and its name is
    // remembered. The second Initialise below relies on that to leave the running download alone.
    EXPECT_EQ(BrandingInitializer::BrandDownloadingBehind(), "SunnyStars");
    // Asked again, as the set-up does after the user's, the brand starts no second download.
    size_t asked = Service->Requests().size();
    ASSERT_TRUE(Initialise(""));
    EXPECT_EQ(Service->Requests().size(), asked);

    Service->Release();
    // The answer arrives in real time while frames run much faster, so the wait is bounded by the
    // clock and not by a number of frames.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (BrandingService::BrandName() != "SunnyStars" && std::chrono::steady_clock::now() < deadline)
        RunFrameTime(16);
    EXPECT_EQ(BrandingService::BrandName(), "SunnyStars");
    ASSERT_TRUE(BrandingService::Package() && BrandingService::Package()->Config);
    EXPECT_EQ(BrandingService::Package()->Config->DisplayName, "Sunny Stars");
    EXPECT_TRUE(BrandingInitializer::BrandDownloadingBehind().empty());
}

TEST_F(Branding, APackageThatComesAfterAnotherBrandWasAskedForIsNotApplied) {
    BrandingService::Reset();
    Service->ServeFile("Branding/SunnyStars.zip", PartnerZip(R"({"DisplayName": "Sunny Stars"})"));
    Service->Hold();
    ASSERT_TRUE(Initialise("SunnyStars"));
    ASSERT_EQ(BrandingInitializer::BrandDownloadingBehind(), "SunnyStars");
    // Asking for another brand by name drops the one still downloading, which is why the
    // remembered name is empty at once, before the server has answered.
    ASSERT_TRUE(Initialise("Wrenfold")); // typed in the developer menu meanwhile
    EXPECT_TRUE(BrandingInitializer::BrandDownloadingBehind().empty());
    Service->Release();
    // Runs frames after the release so that the late answer has its chance to arrive; the brand
    // must still be ours afterwards.
    RunFrameTime(2000);
    EXPECT_EQ(BrandingService::BrandName(), "Wrenfold");
}

TEST(BrandingPackages, APackageBeyondItsBoundsIsRefused) {
    // A picture whose header claims 8000 pixels a side: a few bytes that would decode to 256 MB.
    std::string huge = Png(8, 8);
    // Writes four bytes with the highest first, the byte order of PNG: 8000 is 0x1F40 and becomes
    // 00 00 1F 40.
    auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            huge[at + size_t(i)] = char((value >> (24 - 8 * i)) & 0xff);
    };
    // A PNG starts with 8 bytes of signature, then the 4-byte length and 4-byte type of the header
    // chunk, so the width lies at 16 and the height at 20. The chunk's checksum is not renewed;
    // the refusal must name the size all the same.
    put(16, 8000); // the width and height of the header chunk
    put(20, 8000);
    try {
        Delivery::BrandingPackageDeserializer(Engine::ZipArchive::Build({{"Flag.png", huge}})).Deserialize();
        ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("8000 x 8000 pixels, larger than the 4096"), std::string::npos)
            << e.what();
    }
    // 17 << 20 is 17,825,792 bytes in a single entry. Only the refusal is checked here, not its
    // wording.
    EXPECT_THROW(Delivery::BrandingPackageDeserializer(
                     Engine::ZipArchive::Build({{"Config.json", std::string(17 << 20, ' ')}}))
                     .Deserialize(),
                 std::exception);
}

TEST(BrandingPackages, AConfigurationBeyondItsBoundsIsRefusedWithItsReason) {
    // Gives the message of the refusal, or an empty text when the package was read. PartnerZip
    // supplies the rest of the archive, so only the configuration varies.
    auto refusal = [](const std::string& config) -> std::string {
        try {
            Delivery::BrandingPackageDeserializer(PartnerZip(config)).Deserialize();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    };
    std::string name64;
    for (int i = 0; i < 64; ++i)
        name64 += "\u00e9"; // two bytes each: the bound counts characters
    // 64 characters are exactly the limit and are accepted, although they take 128 bytes.
    EXPECT_EQ(refusal(R"({"DisplayName": ")" + name64 + R"("})"), "");
    struct Case {
        std::string config, reason;
    };
    // Each case goes beyond one bound: 64 + 1 characters, a name of two million, 33 flags, and one
    // flag of 65. The length of a flag is counted in bytes, that of the display name in
    // characters.
    const Case cases[] = {
        {R"({"DisplayName": ")" + name64 + R"(x"})", "display name has 65 characters, more than the 64"},
        {R"({"DisplayName": ")" + std::string(2'000'000, 'A') + R"("})", "has 2000000 characters"},
        {R"({"Flags": [)" +
             [] {
                 std::string flags;
                 // The comma goes before every flag but the first, which keeps the list valid
                 // JSON, so that the number of flags is what gets refused.
                 for (int i = 0; i < 33; ++i)
                     flags += std::string(i ? "," : "") + "\"f\"";
                 return flags;
             }() +
             "]}",
         "33 flags, more than the 32"},
        {R"({"Flags": [")" + std::string(65, 'f') + R"("]})", "65 bytes long"},
    };
    for (const auto& c : cases)
        EXPECT_NE(refusal(c.config).find(c.reason), std::string::npos) << refusal(c.config);
}

} // namespace
