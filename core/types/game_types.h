#pragma once
// Enumerations shared across the game. Values are fixed: several are saved in the records.
#include <cstdint>

enum class GameplayStatus : int32_t { NotPlaying = 0, Playing = 1, Paused = 2, ShopAppeared = 3 };

// Scenes by build index.
enum class SCENE_NUM : int32_t {
  FENNICK_PRELOAD_SCENE = 0,
  LOADING_SCENE = 1,
  MAIN_MENU = 2,
  GAME_SCENE = 3,
};

// Keys of the saved currency amounts.
enum class ECONOMY_TYPE : int32_t { COIN = 0, GEM = 1, SKILL_TOKEN = 2 };

enum class UNIT_TYPE : int32_t {
  MILITARY = 0,
  NINJA = 1,
  FIRE_WIZARD = 2,
  ARCHER = 3,
  SPACE_BOY = 4,
  NINJA_TURTLE = 5,
  WOOD_BOY = 6,
  VARGOTH = 7,
  DEVIL_BOY = 8,
  ICE_WIZARD = 9,
  SCIENTIST = 10,
  SPEAR_THROWER = 11,
};

enum class ENEMY_TYPE : int32_t {
  AlienBug = 0,
  AlienCrab = 1,
  AlienDog = 2,
  Bee = 3,
  Bomb = 4,
  Bug = 5,
  BugBoss = 6,
  Eye = 7,
  FlameSkull = 8,
  FlowerMonster = 9,
  Fly = 10,
  Ghost = 11,
  MashroomMan = 12,
  MothBoss = 13,
  Muck = 14,
  OtoBoss = 15,
  Skull = 16,
  Snail = 17,
  SnailBig = 18,
  Snake = 19,
};

// The troop kinds by the same values, then three skills that are not troops.
enum class SkillType : int32_t {
  MILITARY = 0,
  NINJA = 1,
  FIRE_WIZARD = 2,
  ARCHER = 3,
  SPACE_BOY = 4,
  NINJA_TURTLE = 5,
  WOOD_BOY = 6,
  VARGOTH = 7,
  DEVIL_BOY = 8,
  ICE_WIZARD = 9,
  SCIENTIST = 10,
  SPEAR_THROWER = 11,
  Hub = 12,
  Cart = 13,
  Utility = 14,
};

enum class SKILL_TREE_TYPE : int32_t { AMMO_STATION = 0 };

enum class SKILL_TREE_ATTRIBUTE_TYPE : int32_t {
  PROD_RATE_INCREASE_PERCENTAGE = 0,
  AMMO_CAPACITY = 1,
  HEALTH = 2,
};

// Sound-effect identifiers.
enum class Sound : int32_t {
  ButtonClick = 0,
  LevelWin = 1,
  LevelLost = 2,
  TroopEquipped = 3,
  TroopUpgrade = 4,
  ErrorAlert = 5,
  DrawTroopShow = 6,
  DrawTroopClaim = 7,
  GemAdd = 8,
  CoinAdd = 9,
  TroopDeployed = 10,
  CartDeployed = 11,
  BossIncoming = 12,
  EnemyDeath = 13,
  GameStart = 14,
  EnemyIncoming = 15,
  CardSelect = 16,
  TroopFusion = 17,
  SkillCardAppear = 18,
};

// Main-menu pages.
enum class UI_VIEW : int32_t { DECK = 0, BATTLE = 1, SKILL = 2 };
