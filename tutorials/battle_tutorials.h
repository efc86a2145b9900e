#pragma once
// The first battle's guided tutorials, built into the level of the authored world: the hand,
// the caption, the manager and its tutorials in hierarchy order, bound to the level's
// cart-direction popup and the shop's Fight button.
#include "tutorials/tutorial_content.h"

namespace engine {
class GameObject;
}

// Reads content/tutorials.json and makes every battle level of its world hold the tutorials.
void RegisterBattleTutorials();
// Builds them under the level root (after the level's own parts).
void BuildBattleTutorials(engine::GameObject& levelRoot, const TutorialContent& content);
