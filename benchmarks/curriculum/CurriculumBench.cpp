// Loading the built-in curriculum, and reading many documents against a bare parse of the
// same bytes.
#include "curriculum/CurriculumDocumentLoader.h"
#include "teacher/curriculum/CollectionManager.h"

#include "support/curriculum/Collections.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace Orvane::Curriculum::Data;
using Client::Teacher::Collection;
using Client::Teacher::CollectionManager;

namespace {
/// 20,000 documents of the kinds a curriculum holds most: words, word lists and lessons.
const std::string& ManyDocuments() {
    // Built once, on the first call, and then shared: the bare parse and the loader read exactly
    // the same bytes. Both callers fetch it before their timed loops, so building it is not
    // counted.
    static const std::string text = [] {
        std::string json = "[";
        for (int i = 0; i < 20000; ++i) {
            if (i)
                json += ",";
            // Starting at 100000000000 keeps the last group of the ID at twelve digits without
            // padding: i = 0 gives 100000000000 and i = 19999 gives 100000019999.
            std::string id = "00000000-0000-4000-8000-" + std::to_string(100000000000 + i);
            // The kinds take turns, which makes 6,667 words, 6,667 word lists and 6,666 lessons.
            switch (i % 3) {
            case 0:
                json +=
                    R"({"$type": "Word, Orvane", "PartOfSpeech": "Noun", "Phonics": {"EnglishUk": []}, )"
                    R"("RelatedWords": [], "Text": {"EnglishUk": "colour", "EnglishUs": "color"}, "ImageAssets": [], )"
                    R"("ID": ")" +
                    id + R"(", "Name": "word", "Tags": ["colours"]})";
                break;
            case 1:
                // These two references are the IDs made for i = 0 and i = 3, both of them words,
                // so every list points at documents that are in the text.
                json +=
                    R"({"$type": "WordListDataSource, Orvane", "Words": ["00000000-0000-4000-8000-100000000000 //word", )"
                    R"("00000000-0000-4000-8000-100000000003 //word"], "ID": ")" +
                    id + R"(", "Name": "list", "Tags": []})";
                break;
            default:
                json +=
                    R"({"$type": "Lesson, Orvane", "DisplayName": {"English": "Lesson"}, "LessonEntries": [)"
                    R"({"Activity": "a //x", "WordListDataSource": "b //y"}], "ID": ")" +
                    id + R"(", "Tags": []})";
            }
        }
        return json + "]";
    }();
    return text;
}
} // namespace

static void BuiltInCurriculumLoad(benchmark::State& state) {
    Wrenfold::Testing::UsePackagedCurriculum(WF_CURRICULUM_DIR);
    for (auto _ : state) {
        CollectionManager::Initialize(Collection::All, std::nullopt);
        benchmark::DoNotOptimize(CollectionManager::CurriculumObjects().Count());
        // Unloading is kept out of the timing, and makes each iteration load from an empty state
        // rather than on top of the last one.
        state.PauseTiming();
        CollectionManager::Unload();
        Engine::Object::FreePending();
        state.ResumeTiming();
    }
}
BENCHMARK(BuiltInCurriculumLoad)->Unit(benchmark::kMillisecond);

static void BareJsonParse(benchmark::State& state) {
    const std::string& text = ManyDocuments();
    // The parsed tree is a temporary destroyed at the end of this statement, so the time covers
    // freeing it as well as building it.
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BareJsonParse)->Unit(benchmark::kMillisecond);

static void ReadManyDocuments(benchmark::State& state) {
    const std::string& text = ManyDocuments();
    for (auto _ : state) {
        // Each iteration reads into a new collection, since the same IDs come round every time.
        CurriculumDocumentLoader::Initialize(Engine::New<DocumentLinkCollection>("documents"), nullptr, true);
        benchmark::DoNotOptimize(CurriculumDocumentLoader::CreateCollection(text));
        // Storage is given back between frames, as the main loop does.
        state.PauseTiming();
        // The loader is pointed away from the finished collection first, and only then is the
        // pending storage freed.
        CurriculumDocumentLoader::Initialize(nullptr, nullptr, true);
        Engine::Object::FreePending();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadManyDocuments)->Unit(benchmark::kMillisecond);
