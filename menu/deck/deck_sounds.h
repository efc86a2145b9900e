#pragma once
// The deck page's sound effects go through here, counted for the tests of the page.
#include "core/audio/counted_sounds.h"

using DeckSounds = CountedSounds<struct DeckSoundsTag>;
