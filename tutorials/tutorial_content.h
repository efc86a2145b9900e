#pragma once
// The authored tutorials (content/tutorials.json): which world's battle holds the battle
// tutorials, and each of them in hierarchy order with its kind, index, dependency and texts.
#include <optional>
#include <string>
#include <vector>

struct TutorialEntry {
  enum class Kind { Cart, CartDirection, Outpost, Troop, Fight };
  Kind kind = Kind::Cart;
  int TutorialInd = 2;
  std::optional<int> dependentTut;  // the TutorialInd of the tutorial that must end first
  bool pusher = false;              // cart kind: the pusher card rather than the add-cart one
  std::vector<std::string> texts;
};

struct TutorialContent {
  int battleWorld = 0;  // the world whose battle holds them; negative: none
  std::vector<TutorialEntry> battle;
  // The main menu's two tutorials: their indexes (0 and 1), the skill one after the deck one.
  int menuDeckInd = 0;
  int menuSkillInd = 1;
  std::string tapToContinue = "Tap to continue";
  std::string completed = "Tutorial complete!";
};

// A bad file logs one line naming file, field and problem, and gives no tutorials.
TutorialContent LoadTutorialContent(const std::string& path);
TutorialContent LoadShippedTutorialContent();
