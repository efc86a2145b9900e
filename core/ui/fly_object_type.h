#pragma once
#include <cstdint>

// The icon kinds of the fly-to-counter effect; `None` when the caller brings its own picture.
enum class FlyObjectType : int32_t { None = -1, Coins = 0 };
