#pragma once
// Saved in "/gameStartTime.dat": when the free troop draw was last taken.
#include "engine/storage/date_time.h"

struct GameStartTimeData {
  engine::DateTime freeTroopDrawTime = engine::DateTime::MinValue();

  GameStartTimeData() = default;
  explicit GameStartTimeData(engine::DateTime drawTime) : freeTroopDrawTime(drawTime) {}
  bool operator==(const GameStartTimeData&) const = default;
};
