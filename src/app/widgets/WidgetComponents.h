#pragma once

namespace Client::UiExtensions {

/// Registers the application's widget kinds by the names templates give them.
void RegisterWidgetComponents();

} // namespace Client::UiExtensions
