#pragma once

#include <string_view>

namespace Client::Clipboard {

/// The system clipboard, for texts a grown-up copies out of the app (a pupil's sign-in text).
class Clipboard {
public:
    static void SetText(std::string_view text);
};

} // namespace Client::Clipboard
