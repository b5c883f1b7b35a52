#pragma once

namespace Client::Physicals {

/// Registers the component kinds that character templates carry and names the world's layers
/// (the pointer's "INTERACT" and "GROUND", "NPC" and "Player"); once, at start-up.
void RegisterActorComponents();

} // namespace Client::Physicals
