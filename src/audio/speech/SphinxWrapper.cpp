#include "audio/speech/SphinxWrapper.h"

#include "engine/core/Diagnostics.h"

#include <err.h>
#include <pocketsphinx.h>

#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <vector>

namespace Tech::Speech {

namespace {

ps_decoder_t* Decoder = nullptr;
bool Initialized = false;
bool GrammarReady = false;
std::string DataPath;
std::string ActiveGrammar; ///< the alternatives of the grammar the decoder holds

/// The library's log lines are taken in and dropped: nothing is shown or stored.
void LogCallback(void*, err_lvl_t, const char* format, ...) {
    char line[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
}

void Report(Engine::Severity severity, const std::string& text) {
    Engine::Diagnostics::Report(severity, "Speech", text);
}

} // namespace

bool SphinxWrapper::IsInitialized() { return Initialized; }

void SphinxWrapper::Startup(const std::string& filepath) {
    err_set_callback(LogCallback, nullptr);
    err_set_logfp(nullptr);
    std::printf("%s\n", filepath.c_str());
    Initialized = true;
    DataPath = filepath;
    std::string hmm = filepath + "AcousticModel", dict = filepath + "dictionary.dic";
    Report(Engine::Severity::Info, "Data paths...");
    Report(Engine::Severity::Info, hmm);
    Report(Engine::Severity::Info, dict);
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), nullptr);
    if (!config) {
        Report(Engine::Severity::Error, "Config Error");
        return;
    }
    Decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!Decoder)
        Report(Engine::Severity::Error, "Failed to create recognizer, see log for details\n");
}

void SphinxWrapper::SetWordList(const std::string& wordList) {
    if (!Decoder) {
        GrammarReady = false;
        return;
    }
    // Only dictionary words may enter the grammar, or the decoder refuses all of it.
    std::stringstream in(wordList);
    std::string token, alternatives;
    while (in >> token) {
        if (token == "|" || !ps_lookup_word(Decoder, token.c_str()))
            continue;
        if (!alternatives.empty())
            alternatives += " | ";
        alternatives += token;
    }
    if (alternatives.empty()) {
        GrammarReady = false;
        return;
    }
    // The same words again: the grammar the decoder holds already is the one asked for.
    if (GrammarReady && alternatives == ActiveGrammar)
        return;
    GrammarReady = false;
    std::string grammar = "#JSGF V1.0;\ngrammar hello;\npublic <command> = ( " + alternatives + " ) *;";
    if (ps_set_jsgf_string(Decoder, "my_grammar", grammar.c_str()) != 0 ||
        ps_set_search(Decoder, "my_grammar") != 0) {
        Report(Engine::Severity::Warning, "The speech grammar was refused: " + alternatives);
        return;
    }
    GrammarReady = true;
    ActiveGrammar = alternatives;
}

std::string SphinxWrapper::ProcessFile(std::span<const int16_t> samples) {
    std::string output;
    if (!Decoder || !GrammarReady || samples.empty())
        return output;
    if (ps_start_utt(Decoder) < 0)
        return output;
    ps_process_raw(Decoder, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(Decoder);
    int32 score = 0;
    ps_get_hyp(Decoder, &score);
    for (ps_seg_t* seg = ps_seg_iter(Decoder); seg; seg = ps_seg_next(seg)) {
        std::string word = ps_seg_word(seg);
        if (word.empty() || word[0] == '<' || word[0] == '[' || word.rfind("(NULL)", 0) == 0)
            continue;
        output += word + " ";
    }
    return output;
}

void SphinxWrapper::Delete() {
    if (!Initialized)
        return;
    if (Decoder)
        ps_free(Decoder);
    Decoder = nullptr;
    GrammarReady = false;
    ActiveGrammar.clear();
    Initialized = false;
}

} // namespace Tech::Speech
