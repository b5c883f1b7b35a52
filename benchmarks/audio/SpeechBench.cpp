// How long a spoken answer takes to judge, against the bare decoder, and how long the
// recogniser takes to become ready.

#include "audio/speech/Recognition.h"
#include "audio/speech/SphinxRecognizer.h"
#include "audio/speech/SphinxWrapper.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <malloc.h>
#include <unistd.h>

namespace {

using namespace Tech::Speech;

const std::vector<std::string> Words{"ace",   "two",   "three",  "four",     "five",  "six",  "seven",
                                     "eight", "nine",  "ten",    "jack",     "queen", "king", "lady",
                                     "of",    "clubs", "hearts", "diamonds", "spades"};

Ref<SphinxRecognizer> Ready() {
    SphinxRecognizer::PackagedAssetsFolder = WF_BENCH_ASSETS;
    SphinxRecognizer::WritableDataFolder =
        (std::filesystem::temp_directory_path() / ("wf-speech-bench-" + std::to_string(getpid()))).string();
    auto recognizer = Engine::New<SphinxRecognizer>();
    while (!recognizer->Ready())
        Tech::Flow::Transient::StepAll();
    return recognizer;
}

/// A three-second answer: a recording of spoken cards, cut or padded to 3 s.
Ref<Engine::Sound::AudioClip> Answer() {
    auto pcm = Engine::Sound::DecodeAudioFile("/usr/share/pocketsphinx/test/data/cards/005.wav");
    pcm->Samples.resize(3 * 16000, 0.0f);
    return Engine::New<Engine::Sound::AudioClip>("answer", pcm);
}

void RecogniserReady(benchmark::State& state) {
    for (auto _ : state) {
        SphinxWrapper::Delete();
        auto recognizer = Ready();
        benchmark::DoNotOptimize(recognizer);
    }
}
BENCHMARK(RecogniserReady)->Unit(benchmark::kMillisecond)->Iterations(5);

size_t HeapBytes() {
    struct mallinfo2 heap = ::mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

/// The heap a ready recogniser keeps (decoder and dictionary), and what its homonym table adds
/// once asked for.
void RecogniserHeap(benchmark::State& state) {
    for (auto _ : state) {
        SphinxWrapper::Delete();
        size_t before = HeapBytes();
        auto recognizer = Ready();
        size_t ready = HeapBytes();
        benchmark::DoNotOptimize(recognizer->Homonyms().size());
        size_t withHomonyms = HeapBytes();
        state.counters["readyMiB"] = double(ready - before) / (1 << 20);
        state.counters["homonymsMiB"] = double(withHomonyms - ready) / (1 << 20);
    }
}
BENCHMARK(RecogniserHeap)->Unit(benchmark::kMillisecond)->Iterations(1);

void JudgeThreeSecondAnswer(benchmark::State& state) {
    auto recognizer = Ready();
    auto clip = Answer();
    for (auto _ : state) {
        auto heard = Recognition::Process(clip, Words);
        benchmark::DoNotOptimize(Recognition::GetSpeakingAccuracy("eight of spades four of clubs", heard));
    }
}
BENCHMARK(JudgeThreeSecondAnswer)->Unit(benchmark::kMillisecond)->Iterations(20);

void BareDecoderThreeSeconds(benchmark::State& state) {
    auto recognizer = Ready();
    auto clip = Answer();
    std::vector<int16_t> samples(clip->Samples().size());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(clip->Samples()[i] * 32767.0f);
    std::string list;
    for (auto& w : Words)
        list += (list.empty() ? "" : " | ") + w;
    for (auto& c : list)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (auto _ : state) {
        SphinxWrapper::SetWordList(list);
        benchmark::DoNotOptimize(SphinxWrapper::ProcessFile(samples));
    }
}
BENCHMARK(BareDecoderThreeSeconds)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
