/*
 * Gives asset tests a mounted curriculum folder, a scope to load into and a list of logged errors.
 * A test calls Write first, which mounts the files, loads the static asset map and creates the
 * scope. It then makes documents with Object, passes them to a loader and waits with Await.
 * TearDown undoes the process-wide state, so each test has to call Write again.
 */
#pragma once
// A small curriculum folder written for each test: an asset map, mapping assets, pictures
// and clips, mounted as the application mounts its assets, with the errors logged collected.
#include "learning/assets/CurriculumAssetMap.h"

#include "framework/scene/Physical.h"
#include "framework/scene/SceneTestSupport.h"
#include "framework/scene/Scope.h"

#include "curriculum/CurriculumLocale.h"
#include "curriculum/objects/CurriculumObjects.h"

#include "engine/assets/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/sound/SoundAssets.h"

#include <gtest/gtest.h>

#include <cstring>

namespace LearningAssetTests {

// Creates nothing of its own, so what it holds was put there by the code under test and asset
// counts can be compared before and after its deletion.
class TestScope : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

/// A mono 16-bit clip of `samples` silent samples at 8 kHz.
inline std::string Wave(uint32_t samples) {
    // Writes the low byte first, as RIFF requires: 8000, or 0x1F40, in four bytes becomes 40 1F 00
    // 00.
    auto put = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus 2 bytes per
    // sample, so 800 samples give 1636.
    put(out, 36 + samples * 2, 4);
    out += "WAVEfmt ";
    // In order: format chunk size, PCM, one channel, sample rate, bytes per second (8000 * 2),
    // bytes per frame and bits per sample. Changing the rate or the width means changing the
    // derived fields too, and the clip lengths tests expect.
    put(out, 16, 4), put(out, 1, 2), put(out, 1, 2), put(out, 8000, 4), put(out, 16000, 4), put(out, 2, 2),
        put(out, 16, 2);
    out += "data";
    put(out, samples * 2, 4);
    out.append(samples * 2, '\0');
    return out;
}

// Two by two pixels of four bytes each make the 16 bytes passed in.
inline std::string Picture() { return Engine::ImageCodec::EncodePng(2, 2, std::vector<uint8_t>(16, 200)); }

class LoaderFixture : public Tech::Vexel::Testing::SceneFixture {
protected:
    /// `mappings` pairs each document with its mapping's JSON; the GUID is "m-" and the id.
    void Write(const std::vector<std::pair<std::string, std::string>>& mappings,
               std::map<std::string, std::string> extra = {}) {
        std::string rows;
        for (const auto& [id, json] : mappings) {
            // The comma goes before each row except the first, so no mappings at all still gives
            // valid JSON.
            rows += std::string(rows.empty() ? "" : ",") + R"({"ID": ")" + id +
                    R"(", "AssetReference": "m-)" + id + R"("})";
            extra["curriculum/mappings/m-" + id + ".json"] = json;
        }
        extra["curriculum/curriculumassetmap.json"] =
            R"({"_curriculumAssetMappingReferences": [)" + rows + "]}";
        Mount("wf-learning-assets", extra, {});
        Engine::RenderAssets::Register();
        Engine::Sound::SoundAssets::Register();
        // Subscribed before the map loads, so errors from that load are collected as well.
        Tech::General::Log::SubscribeError(_collect);
        GameWorld::Learning::Assets::CurriculumAssetMap::UnInitialize();
        auto loading = GameWorld::Learning::Assets::CurriculumAssetMap::Initialize();
        Tech::Vexel::Testing::FramesUntil([&] { return loading->IsDeleted(); });
        ASSERT_TRUE(GameWorld::Learning::Assets::CurriculumAssetMap::Initialized());
        Scope = Engine::New<TestScope>();
    }
    void TearDown() override {
        // The handler writes into this fixture, so it must be detached before the fixture goes
        // away.
        Tech::General::Log::UnsubscribeError(_collect);
        // Some tests delete the scope themselves, and one that never called Write has none.
        if (Scope && !Scope->IsDeleted())
            Scope->Delete();
        Orvane::Curriculum::Data::CurriculumLocale::SetTeachingCulture(
            Orvane::Curriculum::Data::TeachingCulture::EnglishUk);
        GameWorld::Learning::Assets::CurriculumAssetMap::UnInitialize();
        SceneFixture::TearDown();
    }

    template <class T>
    static Engine::Ref<T> Object(const std::string& id) {
        // Only the ID is filled in, which is enough for a loader to find the document's mapping.
        auto object = Engine::New<T>();
        object->ID = Orvane::Curriculum::Data::DocumentID(id);
        return object;
    }
    template <class F>
    static void Await(const F& future) {
        Tech::Vexel::Testing::FramesUntil([&] { return future->IsDeleted(); });
        ASSERT_TRUE(future->IsDeleted()) << "the load never ended";
    }

    Engine::Ref<TestScope> Scope;
    std::vector<std::string> Logged;

private:
    Tech::General::LogHandler _collect{[this](const std::string& line) { Logged.push_back(line); }};
};

} // namespace LearningAssetTests
