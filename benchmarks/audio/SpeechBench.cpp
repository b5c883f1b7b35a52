// How long a spoken answer takes to judge, against the bare decoder, and how long the
// recogniser takes to become ready.

#include "audio/speech/Recognition.h"
#include "audio/speech/SphinxRecognizer.h"
#include "audio/speech/SphinxWrapper.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace Tech::Speech;

const std::vector<std::string> Words{"ace",   "two",   "three",  "four",     "five",  "six",  "seven",
                                     "eight", "nine",  "ten",    "jack",     "queen", "king", "lady",
                                     "of",    "clubs", "hearts", "diamonds", "spades"};
/// What the test data's card recordings say: the other sentences a game of cards may ask for.
const std::vector<std::string> Sentences{"ten of clubs", "four queen of clubs", "seven of clubs", "five five",
                                         "eight of spades four of clubs seven of hearts"};

/// The recogniser's writable folder for this process, taken away when the process ends: a
/// listening run starts many processes, and each would leave its copy of the data behind.
const std::string& WritableFolder() {
    struct Folder {
        std::filesystem::path Path =
            std::filesystem::temp_directory_path() / ("wf-speech-bench-" + std::to_string(getpid()));
        std::string Text = Path.string();
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(Path, ignored);
        }
    };
    static const Folder folder;
    return folder.Text;
}

Ref<SphinxRecognizer> Ready() {
    SphinxRecognizer::PackagedAssetsFolder = WF_BENCH_ASSETS;
    SphinxRecognizer::WritableDataFolder = WritableFolder();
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
/// grammars it listens and checks with), what the grammar of the rival sentences adds to that, and
/// what its homonym table adds once asked for.
void RecogniserHeap(benchmark::State& state) {
    for (auto _ : state) {
        SphinxWrapper::Delete();
        size_t before = HeapBytes();
        auto recognizer = Ready();
        size_t ready = HeapBytes();
        benchmark::DoNotOptimize(
            Recognition::ProcessAnswer(Answer(), Words, "eight of spades four of clubs"));
        size_t judged = HeapBytes();
        benchmark::DoNotOptimize(
            Recognition::ProcessAnswer(Answer(), Words, "eight of spades four of clubs", Sentences));
        size_t withRivals = HeapBytes();
        benchmark::DoNotOptimize(recognizer->Homonyms().size());
        size_t withHomonyms = HeapBytes();
        state.counters["readyMiB"] = double(ready - before) / (1 << 20);
        state.counters["judgedMiB"] = double(judged - ready) / (1 << 20);
        state.counters["rivalsMiB"] = double(withRivals) / (1 << 20) - double(judged) / (1 << 20);
        state.counters["homonymsMiB"] = double(withHomonyms - withRivals) / (1 << 20);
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

/// As above, with the other sentences of the game as the asked one's rivals, as robot talk judges.
void JudgeThreeSecondAnswerAgainstRivals(benchmark::State& state) {
    auto recognizer = Ready();
    auto clip = Answer();
    const std::string sentence = "eight of spades four of clubs";
    for (auto _ : state) {
        auto heard = Recognition::ProcessAnswer(clip, Words, sentence, Sentences);
        benchmark::DoNotOptimize(Recognition::GetSpeakingAccuracy(sentence, heard));
    }
}
BENCHMARK(JudgeThreeSecondAnswerAgainstRivals)->Unit(benchmark::kMillisecond)->Iterations(20);

/// The same answer judged as the game judges it, on the recogniser's thread while the main thread
/// goes on: the main thread's longest piece of the judgement (starting it, which takes the
/// recording's samples, or taking what was heard), against the whole judgement's time, which the
/// main thread spent in one frame when it judged itself.
void JudgeThreeSecondAnswerOffTheMainThread(benchmark::State& state) {
    auto recognizer = Ready();
    auto clip = Answer();
    const std::string sentence = "eight of spades four of clubs";
    using Clock = std::chrono::steady_clock;
    double longest = 0, judged = 0;
    int polls = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        auto judgement = Recognition::StartAnswer(clip, Words, sentence, Sentences);
        longest =
            std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        while (!judgement->Done()) {
            ++polls;
            std::this_thread::yield();
        }
        const auto done = Clock::now();
        benchmark::DoNotOptimize(
            Recognition::GetSpeakingAccuracy(sentence, Recognition::FinishAnswer(*judgement)));
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - done).count());
        judged += std::chrono::duration<double, std::milli>(done - started).count();
    }
    state.counters["mainThreadLongestMs"] = longest;
    state.counters["judgedMs"] = judged / double(state.iterations());
    benchmark::DoNotOptimize(polls);
}
BENCHMARK(JudgeThreeSecondAnswerOffTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(20);

void BareDecoderThreeSeconds(benchmark::State& state) {
    auto recognizer = Ready();
    auto clip = Answer();
    std::vector<int16_t> samples(clip->Samples().size());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(clip->Samples()[i] * 32767.0f);
    std::string list;
    for (auto& w : Words)
        list += (list.empty() ? "" : " | ") + SphinxRecognizer::DecoderWord(w);
    // The decoder learns the words from the recogniser's dictionary: without it, it knows none
    // and decodes nothing.
    SphinxWrapper::SetPronunciations(&recognizer->Pronunciations());
    std::string heard;
    for (auto _ : state) {
        SphinxWrapper::SetWordList(list);
        heard = SphinxWrapper::ProcessFile(samples);
        benchmark::DoNotOptimize(heard);
    }
    if (heard.empty())
        state.SkipWithError("the bare decoder heard nothing");
}
BENCHMARK(BareDecoderThreeSeconds)->Unit(benchmark::kMillisecond)->Iterations(20);

/// The CPU of a judgement against that of a bare decode of the same clip, judged in one run side
/// by side: each of the test data's card recordings, cut or padded to 3 s, asked for as each of the
/// card sentences (its own and the others, as robot talk asks a run's sentences), with the others
/// as its rivals, and decoded bare among the same words. The counters give the bare decode's and
/// the judgement's median and 95th percentile, every thread's CPU counted, and the judgement's
/// 95th percentile over the bare decode's.
void JudgedBesideBareDecode(benchmark::State& state) {
    auto recognizer = Ready();
    std::vector<Ref<Engine::Sound::AudioClip>> clips;
    for (const char* name : {"001", "002", "003", "004", "005"}) {
        auto pcm = Engine::Sound::DecodeAudioFile(std::string("/usr/share/pocketsphinx/test/data/cards/") +
                                                  name + ".wav");
        pcm->Samples.resize(3 * 16000, 0.0f);
        clips.push_back(Engine::New<Engine::Sound::AudioClip>(name, pcm));
    }
    auto cpuMs = [](std::clock_t since) { return 1000.0 * double(std::clock() - since) / CLOCKS_PER_SEC; };
    std::vector<double> bare, judged;
    for (auto _ : state)
        for (const auto& clip : clips)
            for (const auto& sentence : Sentences) {
                auto started = std::clock();
                benchmark::DoNotOptimize(Recognition::Process(clip, Words));
                bare.push_back(cpuMs(started));
                started = std::clock();
                auto heard = Recognition::ProcessAnswer(clip, Words, sentence, Sentences);
                benchmark::DoNotOptimize(Recognition::GetSpeakingAccuracy(sentence, heard));
                judged.push_back(cpuMs(started));
            }
    auto at = [](std::vector<double> values, double share) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0
                              : values[std::min(values.size() - 1, size_t(double(values.size()) * share))];
    };
    state.counters["bareMedianMs"] = at(bare, 0.5);
    state.counters["bareP95Ms"] = at(bare, 0.95);
    state.counters["judgedMedianMs"] = at(judged, 0.5);
    state.counters["judgedP95Ms"] = at(judged, 0.95);
    state.counters["p95OverBare"] = at(judged, 0.95) / std::max(at(bare, 0.95), 1e-3);
}
BENCHMARK(JudgedBesideBareDecode)->Unit(benchmark::kMillisecond)->Iterations(4);

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Right passes and wrong passes over the judgements that benchmarks/audio/listening_rates.py
/// writes (recording, sentence asked for, kind, voice, the run's sentences, what the recording
/// says; tab-separated): each recording judged as robot talk's microphone prompt judges it,
/// listening for the words of every sentence of the run, with the run's sentences as the others
/// the game may ask for, and, beside it, decoded bare among the words listened for alone, as the
/// words alone were judged before any check. One "judged" row per judgement: the kind, the voice,
/// the recording, the sentence asked, the accuracy of the judged words, of the bare decode's and
/// of a recogniser that heard exactly what the recording says, the factor by which the hearing
/// kept was lowered, the check that refused the answer (if one did), the words of the bare decode
/// and those the judgement handed on, and the CPU of the judgement and of the bare decode.
void ListeningRates(benchmark::State& state) {
    const char* list = std::getenv("WF_LISTENING_JUDGEMENTS");
    if (!list) {
        state.SkipWithError("WF_LISTENING_JUDGEMENTS names no list: run benchmarks/audio/listening_rates.py");
        return;
    }
    auto recognizer = Ready();
    struct Judgement {
        std::string Path, Sentence, Kind, Voice, Said;
        std::vector<std::string> Words;     ///< of every sentence of the run, as robot talk listens
        std::vector<std::string> Sentences; ///< of the run, as robot talk gives them to the prompt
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
        std::getline(fields, j.Said, '\t');
        std::stringstream sentences(run + "|" + j.Sentence);
        for (std::string sentence; std::getline(sentences, sentence, '|');) {
            if (std::find(j.Sentences.begin(), j.Sentences.end(), sentence) == j.Sentences.end())
                j.Sentences.push_back(sentence);
            Recognition::AddToGrammar(j.Words, sentence);
        }
        judgements.push_back(std::move(j));
    }
    std::map<std::string, Ref<Engine::Sound::AudioClip>> clips;
    for (const auto& j : judgements)
        if (!clips.count(j.Path))
            if (auto pcm = Engine::Sound::DecodeAudioFile(j.Path))
                clips[j.Path] = Engine::New<Engine::Sound::AudioClip>(j.Path, pcm);
    double mainThreadMs = 0;
    auto words = [](const std::optional<std::vector<RecognitionResult>>& results) {
        std::string text;
        for (const auto& r : results.value_or(std::vector<RecognitionResult>{}))
            text += (text.empty() ? "" : " ") + r.Word;
        return text;
    };
    for (auto _ : state) {
        for (const auto& j : judgements) {
            auto clip = clips.find(j.Path);
            if (clip == clips.end())
                continue;
            auto started = std::clock();
            auto bare = Recognition::Process(clip->second, j.Words);
            const double bareSeconds = double(std::clock() - started) / CLOCKS_PER_SEC;
            // Judged as the game judges it, on the recogniser's thread: the CPU of the whole
            // judgement, all threads, and the longest piece of it on this one.
            started = std::clock();
            auto handed = std::chrono::steady_clock::now();
            auto judgement = Recognition::StartAnswer(clip->second, j.Words, j.Sentence, j.Sentences);
            mainThreadMs = std::max(mainThreadMs, MsSince(handed));
            Recognition::WaitForJudgements();
            handed = std::chrono::steady_clock::now();
            auto judged = Recognition::FinishAnswer(*judgement);
            mainThreadMs = std::max(mainThreadMs, MsSince(handed));
            const double seconds = double(std::clock() - started) / CLOCKS_PER_SEC;
            // What a recogniser that hears every word said, as the dictionary spells its sounds,
            // would give the phoneme comparison.
            std::optional<std::vector<RecognitionResult>> perfect(std::in_place);
            for (auto& word : Recognition::SpokenWords(j.Said))
                perfect->emplace_back(word);
            // The first hearing's checks: what refused the answer, where one did.
            const auto& check = recognizer->FirstCheck();
            const char* refusedBy =
                !check.Refused      ? ""
                : !check.WordsStand ? "misfit"
                : check.HasBackground && check.BackgroundLead >= SphinxWrapper::BackgroundLeadThreshold
                    ? "background"
                : check.HasRival && check.RivalLead >= SphinxWrapper::RivalLeadThreshold ? "rival"
                                                                                         : "sentence-misfit";
            std::printf("judged\t%s\t%s\t%s\t%s\t%.3f\t%.3f\t%.3f\t%.2f\t%s\t%s\t%s\t%.2f\t%.2f\n",
                        j.Kind.c_str(), j.Voice.c_str(), std::filesystem::path(j.Path).filename().c_str(),
                        j.Sentence.c_str(), Recognition::GetSpeakingAccuracy(j.Sentence, judged),
                        Recognition::GetSpeakingAccuracy(j.Sentence, bare),
                        Recognition::GetSpeakingAccuracy(j.Sentence, perfect), recognizer->LastWarp(),
                        refusedBy, words(bare).c_str(), words(judged).c_str(), 1000 * seconds,
                        1000 * bareSeconds);
        }
    }
    std::printf("main-thread %.3f\n", mainThreadMs);
    state.SetItemsProcessed(int64_t(judgements.size()) * int64_t(state.iterations()));
}
BENCHMARK(ListeningRates)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
