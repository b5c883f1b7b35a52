/*
 * Makes the one scope on first use and has the static reset clear the reference, so that a later
 * Initialise can make a fresh one.
 */
#include "app/services/GlobalScope.h"

#include "engine/core/StaticReset.h"

namespace Client {

void GlobalScope::Initialise() {
    if (_instance)
        return;
    _instance = Engine::New<GlobalScope>();
    Engine::StaticReset::Register("Client.GlobalScope", [] { _instance = nullptr; });
}

} // namespace Client
