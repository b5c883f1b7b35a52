#pragma once

#include "activities/PhonicsWordListAssetLoader.h"
#include "activities/SoundSortActivityData.h"

namespace Client::Activities {

/// Loads what a sound sort plays with: the pictures and spoken words of its words and its
/// distraction words, and the sounds of their phonics.
class SoundSortAssetLoader : public WordPhonicAssetLoader<SoundSortActivityData> {};

} // namespace Client::Activities
