#include "learning/RuntimeCurriculumFilterReader.h"
#include "support/content/TestContent.h"

#include "curriculum/Errors.h"
#include "services/ManifestRecord.h"

#include "framework/flow/Transient.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/MainThread.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Client::ClientProgression::RuntimeCurriculumFilterReader;
using Orvane::Curriculum::Data::Utility::CurriculumFilterHashSet;

class FilterReaderTest : public testing::Test {
protected:
    void SetUp() override { Client::Testing::MountTestAssets(); }
    void TearDown() override { Engine::AssetStore::Reset(); }
};

/// The packaged set: words may go to the word games (fishing is type 3) and sentences and cloze
/// groups to the sentence game (type 10), so no piece of content is offered to both.
TEST_F(FilterReaderTest, ThePackagedSetKeepsEachKindToItsGames) {
    auto set = RuntimeCurriculumFilterReader().ReadSync();
    ASSERT_TRUE(set);
    std::set<std::string> fishing, sentences;
    for (const auto& key : set->Keys()) {
        auto [type, id] = CurriculumFilterHashSet::FromHashSetKey(key);
        EXPECT_FALSE(id.empty()) << key;
        if (type == 3)
            fishing.insert(id);
        if (type == 10)
            sentences.insert(id);
    }
    EXPECT_GE(fishing.size(), 100u);
    EXPECT_FALSE(sentences.empty());
    for (const auto& id : sentences)
        EXPECT_EQ(fishing.count(id), 0u) << id;
}

TEST_F(FilterReaderTest, TheAsynchronousReadGivesTheSameSet) {
    auto future = RuntimeCurriculumFilterReader().ReadAsync();
    for (int i = 0; i < 200 && !future->Available(); ++i) {
        Engine::AssetStore::WaitIdle();
        Engine::MainThread::Drain();
        Tech::Flow::Transient::StepAll();
    }
    ASSERT_TRUE(future->Available());
    EXPECT_TRUE(CurriculumFilterHashSet::ContentsMatch(*future->Value(),
                                                       *RuntimeCurriculumFilterReader().ReadSync()));
}

/// A stream cut short, a stream of something else and text that is not Base64 fail clearly.
TEST_F(FilterReaderTest, ADamagedSetIsRefused) {
    auto text =
        Engine::AssetStore::Load<Engine::TextAsset>(RuntimeCurriculumFilterReader::FilterAssetKey)->Text();
    auto bytes = Client::Detail::DecodeBase64(text);
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(bytes.size() / 2));
    EXPECT_THROW(CurriculumFilterHashSet::FromObjectStream(cut), Orvane::Curriculum::Data::FormatError);
    std::vector<uint8_t> other = {11};
    EXPECT_THROW(CurriculumFilterHashSet::FromObjectStream(other), Orvane::Curriculum::Data::FormatError);
    EXPECT_ANY_THROW(RuntimeCurriculumFilterReader::Decode("not base64!"));
}

} // namespace
