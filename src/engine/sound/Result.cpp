/*
 * Maps each result code to two fixed strings, a short symbolic name and a sentence for people.
 * Both look-ups are plain switches that return views of string literals, so the text stays valid
 * for the whole run and nothing is allocated.
 */
#include "engine/sound/Result.h"

namespace Engine::Sound {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a code is added; ResultText needs the same new case.
std::string_view ResultName(Result result) {
    switch (result) {
    case Result::Ok: return "OK";
    case Result::ErrInvalidHandle: return "ERR_INVALID_HANDLE";
    case Result::ErrInvalidParam: return "ERR_INVALID_PARAM";
    case Result::ErrEventNotFound: return "ERR_EVENT_NOTFOUND";
    case Result::ErrEventAlreadyLoaded: return "ERR_EVENT_ALREADY_LOADED";
    case Result::ErrFormat: return "ERR_FORMAT";
    case Result::ErrFileBad: return "ERR_FILE_BAD";
    case Result::ErrOutputInit: return "ERR_OUTPUT_INIT";
    case Result::ErrNotReady: return "ERR_NOTREADY";
    case Result::ErrNetSocketError: return "ERR_NET_SOCKET_ERROR";
    case Result::ErrInitialized: return "ERR_INITIALIZED";
    case Result::ErrUninitialized: return "ERR_UNINITIALIZED";
    case Result::ErrBusNotFound: return "ERR_BUS_NOTFOUND";
    }
    // Reached by a value outside the enumerators, such as an integer cast to Result.
    return "ERR_UNKNOWN";
}

std::string_view ResultText(Result result) {
    switch (result) {
    case Result::Ok: return "No errors.";
    case Result::ErrInvalidHandle: return "The handle is no longer valid.";
    case Result::ErrInvalidParam: return "An invalid parameter was passed.";
    case Result::ErrEventNotFound: return "No event with that identifier is loaded.";
    // Despite the enumerator's name this speaks of a bank: LoadBankMemory answers it when a bank
    // of the same name is loaded.
    case Result::ErrEventAlreadyLoaded: return "The bank is already loaded.";
    case Result::ErrFormat: return "The data is not a sound bank, or it is damaged.";
    case Result::ErrFileBad: return "A sound inside the bank could not be decoded.";
    case Result::ErrOutputInit: return "The output device could not be opened.";
    case Result::ErrNotReady: return "The operation is not ready yet.";
    case Result::ErrNetSocketError: return "A network socket could not be opened.";
    case Result::ErrInitialized: return "The system is already initialised.";
    case Result::ErrUninitialized: return "The system is not initialised.";
    case Result::ErrBusNotFound: return "No bus with that identifier or path.";
    }
    return "Unknown error.";
}

} // namespace Engine::Sound
