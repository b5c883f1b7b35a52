// How long a spoken answer takes to judge, against the bare decoder, and how long the
// recogniser takes to become ready.

#include "audio/speech/Recognition.h"
#include "audio/speech/SphinxRecognizer.h"
#include "audio/speech/SphinxWrapper.h"
#include "support/speech/ListenedWords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <sstream>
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

/// The heap a ready recogniser keeps (decoder and dictionary), what its first judgement adds (the
/// grammars it listens and checks with), and what its homonym table adds once asked for.
void RecogniserHeap(benchmark::State& state) {
    for (auto _ : state) {
        SphinxWrapper::Delete();
        size_t before = HeapBytes();
        auto recognizer = Ready();
        size_t ready = HeapBytes();
        benchmark::DoNotOptimize(
            Recognition::ProcessAnswer(Answer(), Words, "eight of spades four of clubs"));
        size_t judged = HeapBytes();
        benchmark::DoNotOptimize(recognizer->Homonyms().size());
        size_t withHomonyms = HeapBytes();
        state.counters["readyMiB"] = double(ready - before) / (1 << 20);
        state.counters["judgedMiB"] = double(judged - ready) / (1 << 20);
        state.counters["homonymsMiB"] = double(withHomonyms - judged) / (1 << 20);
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

/// The same answer judged as the microphone prompt judges it: heard, then the heard sentence
/// checked against the recording.
void JudgeThreeSecondAnswerChecked(benchmark::State& state) {
    auto recognizer = Ready();
    auto clip = Answer();
    const std::string sentence = "eight of spades four of clubs";
    for (auto _ : state) {
        auto heard = Recognition::ProcessAnswer(clip, Words, sentence);
        benchmark::DoNotOptimize(Recognition::GetSpeakingAccuracy(sentence, heard));
    }
}
BENCHMARK(JudgeThreeSecondAnswerChecked)->Unit(benchmark::kMillisecond)->Iterations(20);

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

/// Right passes and wrong passes over the judgements that benchmarks/audio/listening_rates.py
/// writes (recording, sentence asked for, kind, voice, the run's sentences; tab-separated): each
/// recording judged as robot talk's microphone prompt judges it, listening for the words of every
/// sentence of the run, passed at robot talk's good threshold (0.25). The share
/// passed of each kind is a counter, for the words heard alone and for the heard sentence
/// checked ("Checked..."); every checked judgement that went the wrong way is printed.
void ListeningRates(benchmark::State& state) {
    const char* list = std::getenv("WF_LISTENING_JUDGEMENTS");
    if (!list) {
        state.SkipWithError("WF_LISTENING_JUDGEMENTS names no list: run benchmarks/audio/listening_rates.py");
        return;
    }
    auto recognizer = Ready();
    struct Judgement {
        std::string Path, Sentence, Kind, Voice;
        std::vector<std::string> Words; ///< of every sentence of the run, as robot talk listens
    };
    std::vector<Judgement> judgements;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);) {
        std::stringstream fields(line);
        Judgement j;
        std::getline(fields, j.Path, '\t');
        std::getline(fields, j.Sentence, '\t');
        std::getline(fields, j.Kind, '\t');
        std::getline(fields, j.Voice, '\t');
        std::string run;
        std::getline(fields, run, '\t');
        // With WF_LISTENING_ALONE set, only the asked sentence's words, as a prompt that is given
        // one sentence listens.
        std::stringstream sentences(std::getenv("WF_LISTENING_ALONE") ? j.Sentence : run + "|" + j.Sentence);
        for (std::string sentence; std::getline(sentences, sentence, '|');)
            for (auto& word : ListenedWords(sentence))
                if (std::find(j.Words.begin(), j.Words.end(), word) == j.Words.end())
                    j.Words.push_back(word);
        judgements.push_back(std::move(j));
    }
    std::map<std::string, Ref<Engine::Sound::AudioClip>> clips;
    for (const auto& j : judgements)
        if (!clips.count(j.Path))
            if (auto pcm = Engine::Sound::DecodeAudioFile(j.Path))
                clips[j.Path] = Engine::New<Engine::Sound::AudioClip>(j.Path, pcm);
    struct Tally {
        int Count = 0, Passed = 0, Great = 0;
    };
    std::map<std::string, Tally> tallies;
    double checkedSeconds = 0;
    for (auto _ : state) {
        tallies.clear();
        checkedSeconds = 0;
        for (const auto& j : judgements) {
            auto clip = clips.find(j.Path);
            if (clip == clips.end())
                continue;
            // Each recording is judged twice: from the words heard alone, as listening judged
            // before the heard sentence was checked, and as the microphone prompt judges now.
            auto heard = Recognition::Process(clip->second, j.Words);
            auto started = std::clock();
            auto checked = Recognition::ProcessAnswer(clip->second, j.Words, j.Sentence);
            checkedSeconds += double(std::clock() - started) / CLOCKS_PER_SEC;
            for (const auto& [form, results] : {std::pair{"", &heard}, std::pair{"Checked", &checked}}) {
                float accuracy = Recognition::GetSpeakingAccuracy(j.Sentence, *results);
                auto& tally = tallies[form + j.Kind];
                ++tally.Count;
                bool passed = accuracy >= 0.25f;
                tally.Passed += passed;
                tally.Great += accuracy >= 0.5f;
                bool right = j.Kind.ends_with("right");
                if (passed != right && *form) {
                    std::string words;
                    for (const auto& r : heard.value_or(std::vector<RecognitionResult>{}))
                        words += (words.empty() ? "" : " ") + r.Word;
                    std::printf("%s %.2f \"%s\" heard \"%s\"%s (%s, %s)\n", right ? "missed" : "passed",
                                accuracy, j.Sentence.c_str(), words.c_str(),
                                results->value_or(std::vector<RecognitionResult>{}).empty() ? " (refused)"
                                                                                            : "",
                                j.Voice.c_str(), std::filesystem::path(j.Path).filename().c_str());
                }
            }
        }
    }
    int total = 0;
    for (const auto& [kind, tally] : tallies) {
        std::printf("tally %s %d %d %d\n", kind.c_str(), tally.Count, tally.Passed, tally.Great);
        state.counters[kind + "Passed%"] = 100.0 * tally.Passed / std::max(1, tally.Count);
        state.counters[kind + "Great%"] = 100.0 * tally.Great / std::max(1, tally.Count);
        state.counters[kind + "N"] = tally.Count;
        total += tally.Count;
    }
    std::printf("checked %d %.3f\n", total / 2, checkedSeconds);
    state.counters["checkedCpuMs"] = 1000 * checkedSeconds / std::max(1, total / 2);
    state.SetItemsProcessed(int64_t(total) * int64_t(state.iterations()));
}
BENCHMARK(ListeningRates)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
