#pragma once

#include "engine/scene/Component.h"

namespace Client::UiExtensions {

/// A marker on template objects that adapt their layout; it does nothing itself.
class AdaptiveLayoutItem : public Engine::Cloneable<AdaptiveLayoutItem, Engine::Component> {};

} // namespace Client::UiExtensions
