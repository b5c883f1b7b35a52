// The generated catalogue, parameter tables and banks, taken together.

#include "BankEventParameters.h"
#include "SoundKeys.h"
#include "audio/BankEventsRegistry.h"
#include "audio/FMODBank.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "audio/FMODSoundBanks.h"
#include "audio/TestScope.h"
#include "engine/assets/AssetStore.h"
#include "engine/sound/SoundAssets.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::FMOD;
using Engine::EnumKey;
using Tech::FMOD::FMODBank;
using Tech::FMOD::FMODController;
using Tech::FMOD::FMODEvent;

class CatalogueTest : public testing::Test {
protected:
    // The event table is shared by the whole process, so it is emptied before the catalogue is
    // registered again. Otherwise each test would start with what the one before it left there.
    void SetUp() override {
        FMODSoundBanks::FMODEvents().clear();
        RegisterSoundCatalogue();
        Generated::BankEvents::RegisterBankEvents();
    }
    // Splits at the last dot: "Client.FMOD.Banks.World.sfx.Ambience.waterfall" gives the
    // enumeration up to "Ambience" and the value "waterfall". Text that names no known enumeration
    // or value gives an empty key instead of an error.
    static EnumKey Parse(const std::string& text) {
        auto dot = text.rfind('.');
        const auto* type = Engine::EnumRegistry::Find(text.substr(0, dot));
        // The full name is compared again after the lookup, so a type found under a different
        // spelling is refused. The value is looser: its case is ignored.
        if (!type || type->FullName() != text.substr(0, dot))
            return {};
        auto value = type->ValueOf(text.substr(dot + 1), true);
        return value ? EnumKey(*type, *value) : EnumKey{};
    }
};

TEST_F(CatalogueTest, EveryKeyHasOneEntryAndSharedEventsShareTheirIdentifier) {
    auto& events = FMODSoundBanks::FMODEvents();
    EXPECT_EQ(events.size(), 1895u);
    using Bank = Client::Assets::FMODBanks_::Desktop;
    auto batFlap = FMODSoundBanks::Get(SoundKey(Banks::Bat::sfx::Character::Bat::flap));
    auto storkFlap = FMODSoundBanks::Get(SoundKey(Banks::Stork::sfx::Character::Bat::flap));
    EXPECT_EQ(batFlap.A, storkFlap.A);
    EXPECT_EQ(batFlap.B, SoundKey(Bank::Bat));
    EXPECT_EQ(storkFlap.B, SoundKey(Bank::Stork));
    EXPECT_FALSE(SoundKey(Banks::YesNo::bgm::Songs::YesNo) ==
                 SoundKey(Banks::Question::bgm::Songs::Question));
    // The numbers behind the names are pinned too, so a regenerated catalogue that shifts a value
    // fails here even if every name is still present.
    EXPECT_EQ(int(Banks::World::sfx::World::_Misc_::sfx_IW_dog_idle), 27);
    EXPECT_EQ(int(Banks::UI::sfx::World::ConfirmButton), 5);
    EXPECT_EQ(int(Bank::MasterBank), 16);
    EXPECT_EQ(int(Bank::YesNo), 46);
    // The enumeration is real and only the number 9999 has no entry. Get must throw for such a key
    // and not hand back an empty entry.
    EXPECT_THROW(FMODSoundBanks::Get(EnumKey(SoundKeyType<Banks::World::sfx::World::_Misc_>::Get(), 9999)),
                 Engine::InvalidArgumentError);

    std::map<std::string, int> perBank;
    for (const auto& [key, entry] : events)
        ++perBank[entry.B.ToString()];
    EXPECT_EQ(perBank["World"], 131);
    EXPECT_EQ(perBank["Thai"], 156);
    EXPECT_EQ(perBank["MasterBank"], 28);
    // count() is used because perBank["CandyHose"] would itself create the entry, with 0.
    EXPECT_EQ(perBank.count("CandyHose"), 0u);
}

TEST_F(CatalogueTest, KeyTextResolvesByTheFullNameOfItsEnumeration) {
    EXPECT_EQ(Parse("Client.FMOD.Banks.World.sfx.Ambience.waterfall"),
              SoundKey(Banks::World::sfx::Ambience::Waterfall));
    EXPECT_TRUE(Parse("client.fmod.banks.World.sfx.Ambience.Waterfall").Empty());
    EXPECT_EQ(Parse("Client.FMOD.Banks.Master_Bank.vo.voProgrammerSound"),
              SoundKey(Banks::Master_Bank::vo::voProgrammerSound));
}

TEST_F(CatalogueTest, ParameterTablesKeepNamesRangesAndOrder) {
    namespace Events = Generated::BankEvents::FMODBanks;
    // The C++ name has an underscore where the parameter's real name has a space; Key holds the
    // real one.
    EXPECT_EQ(Events::World_Bank::Footsteps::Parameters::Long_grass.Key, "Long grass");
    EXPECT_EQ(Events::World_Bank::Footsteps::Parameters::Speed.DefaultValue, 0.6750001f);
    EXPECT_EQ(Events::Stork_Bank::flap::Parameters::BatFlapVariations.Key, "BatFlapVariations");
    // "flap" above and "Flap" here are two events of one bank that differ in case alone, so names
    // must not be compared without case.
    EXPECT_EQ(Events::Stork_Bank::Flap::Parameters::MeterDistanceMax3.MaximumValue, 3.0f);
    using Registry = Generated::BankEvents::BankEventsRegistry;
    // The registry takes the class name with "+" between nested classes and "." between
    // namespaces.
    auto numbers2 =
        Registry::Parameters("Client.FMOD.Generated.BankEvents.FMODBanks+Numbers_Bank+Numbers2+Parameters");
    std::vector<std::string> order;
    for (auto& [name, p] : numbers2)
        order.push_back(name);
    // The parameters come in their declared order. A sorted container would put IsOver before
    // Noun.
    EXPECT_EQ(order, (std::vector<std::string>{"Adjective", "Noun", "IsOver", "LearningLevel", "ChosenBool",
                                               "Number"}));
    EXPECT_FALSE(
        Registry::HasClass("Client.FMOD.Generated.BankEvents.FMODBanks+EnglishUs_Bank+X+Parameters"));
    auto markers =
        Registry::MarkerNames("Client.FMOD.Generated.BankEvents.FMODBanks+Numbers_Bank+Numbers+Markers");
    ASSERT_TRUE(markers);
    EXPECT_EQ(markers->size(), 20u);
    // The song's markers belong to bgm_HelloSong, as the last check shows, so the name without its
    // prefix finds nothing.
    EXPECT_FALSE(
        Registry::MarkerNames("Client.FMOD.Generated.BankEvents.FMODBanks+HelloSong_Bank+HelloSong+Markers"));
    EXPECT_EQ(int(Events::HelloSong_Bank::bgm_HelloSong::Markers::Marker_2__Interaction), 2);
}

// Every bank has its events named, those without parameters or markers too: such an event's
// name holds nothing, and naming one that the bank lacks does not compile.
namespace SortItAnswer = Generated::BankEvents::FMODBanks::SortIt_Bank::CorrectAnswer;
namespace SheepWin = Generated::BankEvents::FMODBanks::CountingSheep_Bank::Win;
namespace RobotTalkHighFive = Generated::BankEvents::FMODBanks::RobotTalk_Bank::Robot_Kid_Hi5;
namespace StrokeFormation = Generated::BankEvents::FMODBanks::StrokeFormation_Bank;

TEST_F(CatalogueTest, EveryKeyMakesAnInstance) {
    Engine::AssetStore::Mount(WF_TEST_ASSETS);
    Engine::Sound::SoundAssets::Register();
    // No sound device is needed, so the test can run on a machine without one.
    FMODController::OutputOverride = Engine::Sound::OutputType::NoSound;
    using Utility = Banks::Master_Bank::sfx::Utility;
    auto start = Engine::New<Tech::Flow::Coroutine>([] {
        return FMODController::InitialiseAndLoad(
            SoundKey(Client::Assets::FMODBanks_::Desktop::MasterBankStrings), SoundKey(Utility::sfxMute),
            SoundKey(Utility::bgmMute), SoundKey(Utility::MuteAll),
            SoundKey(Banks::Master_Bank::vo::voProgrammerSound));
    });
    // One frame by hand: bank loads are waited for first, so that the coroutines stepped next find
    // them done, and deleted objects are freed last.
    auto frame = [] {
        FMODBank::WaitForAllLoads();
        Tech::Flow::Transient::StepAll();
        Engine::Object::FreePending();
    };
    // Starting up takes several frames. The limit of 20 turns a start that never finishes into a
    // failure instead of an endless loop.
    for (int i = 0; i < 20 && !FMODController::IsInitialised(); ++i)
        frame();
    ASSERT_TRUE(FMODController::IsInitialised());
    auto scope = Tech::FMOD::Testing::NewScope("every key");
    std::vector<Engine::Ref<FMODEvent>> events;
    for (const auto& [key, entry] : FMODSoundBanks::FMODEvents())
        events.push_back(Engine::New<FMODEvent>(key, scope.Get(), false, false, true));
    // All events are made before any frame runs, so their banks load together.
    for (int i = 0; i < 20; ++i)
        frame();
    int loaded = 0;
    for (auto& e : events) {
        loaded += e->IsLoaded;
        // EXPECT rather than ASSERT, so that one run names every key that fails.
        EXPECT_TRUE(e->IsLoaded) << e->EventKey.TypeQualified();
    }
    EXPECT_EQ(loaded, 1895);
    // The scope and its events go before the controller they play through. The static override is
    // reset last, for the tests that follow.
    scope->Delete();
    FMODController::Instance()->Delete();
    FMODController::OutputOverride.reset();
}

} // namespace
