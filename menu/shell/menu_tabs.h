#pragma once
// The worlds from which the menu's tabs can be used (world indexes; the deck tab also waits for
// the gameplay tutorial).
inline constexpr int kDeckTabUnlockWorld = 0;
inline constexpr int kBattleTabUnlockWorld = 0;
inline constexpr int kSkillTabUnlockWorld = 1;
