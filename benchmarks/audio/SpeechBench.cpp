// How long a spoken answer takes to judge, against the bare decoder, and how long the
// recogniser takes to become ready.

#include "audio/speech/Recognition.h"
#include "audio/speech/SphinxRecognizer.h"
#include "audio/speech/SphinxWrapper.h"

#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
        SphinxWrapper::SetWordList(list);
        benchmark::DoNotOptimize(SphinxWrapper::ProcessFile(samples));
    }
}
BENCHMARK(BareDecoderThreeSeconds)->Unit(benchmark::kMillisecond)->Iterations(20);

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Right passes and wrong passes over the judgements that benchmarks/audio/listening_rates.py
/// writes (recording, sentence asked for, kind, voice, the run's sentences, what the recording
/// says; tab-separated): each recording judged as robot talk's microphone prompt judges it,
/// listening for the words of every sentence of the run, with the run's sentences as the rivals
/// of the asked one, passed at robot talk's good threshold (0.25). The share passed of each kind
/// is a counter, for the words heard alone, for the heard sentence checked ("Checked...") and for
/// a recogniser that hears exactly what the recording says, every word with its dictionary
/// pronunciation ("Perfect..."): what the phoneme comparison passes of that is passed whatever
/// the recogniser does. Every checked judgement that went the wrong way is printed, and each
/// judgement's measures as a "judged" row, from which the script weighs other thresholds.
void ListeningRates(benchmark::State& state) {
    const char* list = std::getenv("WF_LISTENING_JUDGEMENTS");
    if (!list) {
        state.SkipWithError("WF_LISTENING_JUDGEMENTS names no list: run benchmarks/audio/listening_rates.py");
        return;
    }
    // With WF_LISTENING_SLOWEST set to 0, no answer is heard slowest where the slower hearing did
    // not give it back; set to another number, that is the slowest hearing's frames a second
    // (read as the decoder starts, so before it is ready).
    if (const char* slowest = std::getenv("WF_LISTENING_SLOWEST")) {
        const int frameRate = std::stoi(slowest);
        SphinxRecognizer::SlowestHearing = frameRate != 0;
        if (frameRate != 0)
            SphinxWrapper::SlowestFrameRate = frameRate;
    }
    auto recognizer = Ready();
    // With WF_LISTENING_WARPS set, the factors of the second hearing (comma-separated; empty for
    // none), to weigh others than the recogniser's own.
    if (const char* warps = std::getenv("WF_LISTENING_WARPS")) {
        SphinxRecognizer::ShorterTractWarps.clear();
        std::stringstream factors(warps);
        for (std::string factor; std::getline(factors, factor, ',');)
            if (!factor.empty())
                SphinxRecognizer::ShorterTractWarps.push_back(std::stod(factor));
    }
    if (const char* gain = std::getenv("WF_LISTENING_WARP_GAIN"))
        SphinxRecognizer::ShorterTractGain = std::stod(gain);
    // With WF_LISTENING_SLOWED set to 0, no answer is heard again slowed.
    if (const char* slowed = std::getenv("WF_LISTENING_SLOWED"))
        SphinxRecognizer::SlowedHearing = std::string_view(slowed) != "0";
    // With WF_LISTENING_SLOWER set to 0, no answer is heard slower where the slowed hearing did
    // not give it back.
    if (const char* slower = std::getenv("WF_LISTENING_SLOWER"))
        SphinxRecognizer::SlowerHearing = std::string_view(slower) != "0";
    // With WF_LISTENING_SLOWED_MISHEARD set to 0, an answer heard as other words is not heard
    // again slowed.
    if (const char* misheard = std::getenv("WF_LISTENING_SLOWED_MISHEARD"))
        SphinxRecognizer::SlowedMisheard = std::string_view(misheard) != "0";
    // With WF_LISTENING_SLOWED_UNCHECKED set to 0, an answer heard as other words over which the
    // asked sentence found no path is not heard again slowed.
    if (const char* unchecked = std::getenv("WF_LISTENING_SLOWED_UNCHECKED"))
        SphinxRecognizer::SlowedUnchecked = std::string_view(unchecked) != "0";
    // With WF_LISTENING_LOWERED_ALONE set to 0, words heard lowered are never kept where a check
    // refuses the recording as recorded.
    if (const char* alone = std::getenv("WF_LISTENING_LOWERED_ALONE");
        alone && std::string_view(alone) == "0")
        SphinxRecognizer::LoweredAloneBackgroundLead = SphinxRecognizer::LoweredAloneRivalLead =
            -std::numeric_limits<double>::infinity();
    // With WF_LISTENING_LOWERED_SENTENCE set to 0, the asked sentence aligned to a recording heard
    // lowered is never taken for what was said; set to three numbers (lead, rival lead, share of
    // the heard words covered; comma-separated), those are its thresholds.
    if (const char* sentence = std::getenv("WF_LISTENING_LOWERED_SENTENCE")) {
        if (std::string_view(sentence) == "0") {
            SphinxRecognizer::LoweredSentenceLead = -std::numeric_limits<double>::infinity();
        } else {
            std::stringstream leads(sentence);
            std::string lead;
            for (double* threshold :
                 {&SphinxRecognizer::LoweredSentenceLead, &SphinxRecognizer::LoweredSentenceRivalLead,
                  &SphinxRecognizer::LoweredSentenceCovered})
                if (std::getline(leads, lead, ','))
                    *threshold = std::stod(lead);
        }
    }
    // With WF_LISTENING_LOWERED_FIRST set, the pitch (Hz) from which an answer is heard first
    // lowered.
    if (const char* pitch = std::getenv("WF_LISTENING_LOWERED_FIRST"))
        SphinxRecognizer::LoweredFirstPitch = std::stod(pitch);
    // With WF_LISTENING_SENTENCE_MISFIT set, the sentence's misfit from which the first hearing
    // whose words stand is refused.
    if (const char* misfit = std::getenv("WF_LISTENING_SENTENCE_MISFIT"))
        SphinxRecognizer::SentenceMisfitThreshold = std::stod(misfit);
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
        // With WF_LISTENING_ALONE set, only the asked sentence's words, as a prompt that is given
        // one sentence listens.
        std::stringstream sentences(std::getenv("WF_LISTENING_ALONE") ? j.Sentence : run + "|" + j.Sentence);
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
    struct Tally {
        int Count = 0, Passed = 0, Great = 0;
    };
    std::map<std::string, Tally> tallies;
    double checkedSeconds = 0, mainThreadMs = 0;
    for (auto _ : state) {
        tallies.clear();
        checkedSeconds = 0;
        mainThreadMs = 0;
        for (const auto& j : judgements) {
            auto clip = clips.find(j.Path);
            if (clip == clips.end())
                continue;
            // Each recording is judged twice: from the words heard alone, as listening judged
            // before the heard sentence was checked, and as the microphone prompt judges now.
            auto heard = Recognition::Process(clip->second, j.Words);
            // Judged as the game judges it, on the recogniser's thread: the CPU of the whole
            // judgement, all threads, and the longest piece of it on this one.
            auto started = std::clock();
            auto handed = std::chrono::steady_clock::now();
            auto judgement = Recognition::StartAnswer(clip->second, j.Words, j.Sentence, j.Sentences);
            mainThreadMs = std::max(mainThreadMs, MsSince(handed));
            Recognition::WaitForJudgements();
            handed = std::chrono::steady_clock::now();
            auto checked = Recognition::FinishAnswer(*judgement);
            mainThreadMs = std::max(mainThreadMs, MsSince(handed));
            const double seconds = double(std::clock() - started) / CLOCKS_PER_SEC;
            checkedSeconds += seconds;
            // The first hearing's checks, which the thresholds are weighed on.
            const auto check = recognizer->FirstCheck();
            // What a recogniser that hears every word said, as the dictionary spells its sounds,
            // would give the phoneme comparison.
            std::optional<std::vector<RecognitionResult>> perfect(std::in_place);
            for (auto& word : Recognition::SpokenWords(j.Said))
                perfect->emplace_back(word);
            const std::pair<const char*, const std::optional<std::vector<RecognitionResult>>*> forms[] = {
                {"", &heard}, {"Checked", &checked}, {"Perfect", &perfect}};
            float accuracies[std::size(forms)];
            for (size_t f = 0; f < std::size(forms); ++f)
                accuracies[f] = Recognition::GetSpeakingAccuracy(j.Sentence, *forms[f].second);
            // What the background hearing's words, without its phones, would give the comparison,
            // and the words themselves, with those of the first hearing.
            const auto backgroundWords = recognizer->ProcessRawResult(check.BackgroundWords);
            const float backgroundAccuracy =
                check.HasBackground ? Recognition::GetSpeakingAccuracy(j.Sentence, backgroundWords) : -1;
            std::string heardWords;
            for (const auto& r : heard.value_or(std::vector<RecognitionResult>{}))
                heardWords += (heardWords.empty() ? "" : " ") + r.Word;
            const auto& slowed = recognizer->SlowedCheck();
            std::printf("judged\t%s\t%.3f\t%.3f\t%.3f\t%d\t%.2f\t%.2f\t%d\t%.2f\t%s\t%s\t%s\t%s\t%d\t%.2f\t%."
                        "2f\t%.1f\t%d\t%.2f\t%.3f\t%s\t%s\t%d\t%.3f\t%d\t%d\t%.3f\t%d\t%.2f\n",
                        j.Kind.c_str(), accuracies[0], accuracies[1], accuracies[2], check.WordsStand,
                        check.NetMisfit, check.Lead, check.HasRival, check.RivalLead, j.Voice.c_str(),
                        std::filesystem::path(j.Path).filename().c_str(), j.Sentence.c_str(),
                        check.Rival.c_str(), check.HasBackground, check.BackgroundLead,
                        recognizer->LastWarp(), 1000 * seconds, recognizer->LastWarpGain().has_value(),
                        recognizer->LastWarpGain().value_or(0), backgroundAccuracy,
                        check.BackgroundWords.c_str(), heardWords.c_str(), check.Measured, check.HeardInPlace,
                        recognizer->SlowedTried(), recognizer->LastPace() != SphinxWrapper::Pace::AsRecorded,
                        slowed.HeardInPlace, recognizer->StandingMisfit().has_value(),
                        recognizer->StandingMisfit().value_or(0));
            // The recording's pitch and, where it was heard first lowered, that hearing.
            const auto& lowered = recognizer->LoweredCheck();
            std::printf(
                "lowered\t%s\t%s\t%.1f\t%d\t%.3f\t%d\t%d\t%.2f\t%.2f\t%d\t%.2f\t%d\t%.2f\t%d\t%.3f\t%.2f\n",
                j.Kind.c_str(), std::filesystem::path(j.Path).filename().c_str(),
                recognizer->LastPitch().value_or(-1), recognizer->LoweredFirst(),
                recognizer->LoweredFirst()
                    ? Recognition::GetSpeakingAccuracy(j.Sentence, recognizer->LoweredHeard())
                    : -1.0f,
                lowered.Refused, lowered.Measured, lowered.NetMisfit, lowered.Lead, lowered.HasBackground,
                lowered.BackgroundLead, lowered.HasRival, lowered.RivalLead,
                recognizer->TookLoweredSentence(), lowered.HeardCovered, lowered.Misfit);
            for (size_t f = 0; f < std::size(forms); ++f) {
                const auto& [form, results] = forms[f];
                const float accuracy = accuracies[f];
                auto& tally = tallies[form + j.Kind];
                ++tally.Count;
                bool passed = accuracy >= 0.25f;
                tally.Passed += passed;
                tally.Great += accuracy >= 0.5f;
                bool right = j.Kind.ends_with("right");
                if (passed != right && std::string_view(form) == "Checked") {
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
    const int judged = total / 3;
    std::printf("checked %d %.3f\n", judged, checkedSeconds);
    std::printf("main-thread %.3f\n", mainThreadMs);
    state.counters["checkedCpuMs"] = 1000 * checkedSeconds / std::max(1, judged);
    state.SetItemsProcessed(int64_t(total) * int64_t(state.iterations()));
}
BENCHMARK(ListeningRates)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
