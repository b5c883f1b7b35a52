#pragma once

#include <string_view>

namespace Engine::Sound {

/// What every runtime call answers. The names and texts appear in the sound layer's messages.
enum class Result {
    Ok,
    ErrInvalidHandle,
    ErrInvalidParam,
    ErrEventNotFound,
    ErrEventAlreadyLoaded,
    ErrFormat,
    ErrFileBad,
    ErrOutputInit,
    ErrNotReady,
    ErrNetSocketError,
    ErrInitialized,
    ErrUninitialized,
    ErrBusNotFound,
};

/// The code's name as the messages print it, for example "ERR_FORMAT".
std::string_view ResultName(Result result);
/// A sentence that explains the code.
std::string_view ResultText(Result result);

} // namespace Engine::Sound
