#pragma once
// The battle's experience steps: 10 points for the first level-up, then 1.1 times the last step
// plus 10, in single precision and rounded half to even (10, 21, 33, 46, 61, 77, 95, 114, ...).

inline constexpr int kFirstXpThreshold = 10;

// The points needed for the level-up after one that needed `threshold`.
int NextXpThreshold(int threshold);
