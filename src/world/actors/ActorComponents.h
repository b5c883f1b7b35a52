#pragma once

namespace Client::Physicals {

/// Registers the component kinds that character templates carry; once, at start-up.
void RegisterActorComponents();

} // namespace Client::Physicals
