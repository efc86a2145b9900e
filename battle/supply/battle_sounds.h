#pragma once
// The battle's sound effects go through here, counted for the tests of the supply chain.
#include "core/audio/counted_sounds.h"

using BattleSounds = CountedSounds<struct BattleSoundsTag>;
