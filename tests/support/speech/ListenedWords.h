#pragma once

#include "audio/speech/Recognition.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace Tech::Speech {

/// The words the microphone prompt listens for when it is asked for a sentence: each piece
/// lower-cased without its punctuation, known to the dictionary, of three letters or more, once.
inline std::vector<std::string> ListenedWords(const std::string& sentence) {
    std::vector<std::string> words;
    std::stringstream in(sentence);
    std::string piece;
    while (in >> piece) {
        std::string word;
        for (char c : piece)
            if (c != '.' && c != '?' && c != '!' && c != ',' && c != '-')
                word += char(std::tolower(static_cast<unsigned char>(c)));
        if (word.size() >= 3 && Recognition::IsValidWord(word) &&
            std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
    }
    return words;
}

} // namespace Tech::Speech
