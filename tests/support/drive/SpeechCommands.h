#pragma once

namespace Drive {

/// A speaking prompt with its hold-to-speak button: `speak-prompt`, `hold-record`, and the
/// conditions `recording` and `heard`.
void RegisterSpeechCommands();

} // namespace Drive
