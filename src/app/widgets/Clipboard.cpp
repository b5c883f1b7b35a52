/*
 * Hands the text straight to the current system services and keeps no copy here.
 */
#include "app/widgets/Clipboard.h"

#include "engine/platform/System.h"

namespace Client::Clipboard {

void Clipboard::SetText(std::string_view text) { Engine::SystemServices::Current().SetClipboard(text); }

} // namespace Client::Clipboard
