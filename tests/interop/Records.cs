// The six saved records with the field names and order of the game's own records, built into a
// library named Hubline so that the formatter names the same classes and library as the game.
using System;
using System.Collections.Generic;

public enum ECONOMY_TYPE { COIN = 0, GEM = 1, SKILL_TOKEN = 2 }
public enum SKILL_TREE_TYPE { AMMO_STATION = 0 }
public enum SKILL_TREE_ATTRIBUTE_TYPE { PROD_RATE_INCREASE_PERCENTAGE = 0, AMMO_CAPACITY = 1, HEALTH = 2 }

[Serializable]
public class PreferenceData {
  public bool isBgmOn;
  public bool isSfxOn;
  public bool isVibrationOn;
  public PreferenceData(bool bgm, bool sfx, bool vibration) { isBgmOn = bgm; isSfxOn = sfx; isVibrationOn = vibration; }
}

[Serializable]
public class EconomyData {
  public Dictionary<ECONOMY_TYPE, int> economyData;
  public Dictionary<int, int> troopFragmentsData;
}

[Serializable]
public class PlayerData {
  public int currentWorldId;
  public int showedTutorialFlags;
  public bool isGameplayTutorialFinished;
  public int[] troopDeckSlots;
  public Dictionary<int, int> troopLevelData;
}

[Serializable]
public class GameStartTimeData {
  public DateTime freeTroopDrawTime;
  public GameStartTimeData(DateTime time) { freeTroopDrawTime = time; }
}

[Serializable]
public class SkillTreeSavedData {
  private Dictionary<SKILL_TREE_TYPE, int> skillTreeProgressData = new Dictionary<SKILL_TREE_TYPE, int>();
  private Dictionary<SKILL_TREE_ATTRIBUTE_TYPE, int> skillTreeAttributeData = new Dictionary<SKILL_TREE_ATTRIBUTE_TYPE, int>();

  public int GetStillAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE type) {
    int v; return skillTreeAttributeData.TryGetValue(type, out v) ? v : 1;
  }
  public void UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE skill) {
    if (skillTreeAttributeData.ContainsKey(skill)) skillTreeAttributeData[skill]++; else skillTreeAttributeData.Add(skill, 2);
  }
  public int GetSkillTreeProgress(SKILL_TREE_TYPE type) {
    int v; return skillTreeProgressData.TryGetValue(type, out v) ? v : 1;
  }
  public void UpdateSkillTreeLevel(SKILL_TREE_TYPE skill) {
    if (skillTreeProgressData.ContainsKey(skill)) skillTreeProgressData[skill]++; else skillTreeProgressData.Add(skill, 2);
  }
  public Dictionary<SKILL_TREE_TYPE, int> Progress { get { return skillTreeProgressData; } }
  public Dictionary<SKILL_TREE_ATTRIBUTE_TYPE, int> Attributes { get { return skillTreeAttributeData; } }
}

[Serializable]
public class AmmoStationSavedData {
  public readonly float BASE_PROD_RATE_INCREASE_PERCENTAGE = 0;
  public readonly float BASE_AMMO_CAPACITY = 10;
  public readonly float BASE_HEALTH = 500;
  public float prodRateIncreasePercentage;
  public float maxAmmoCapacity;
  public float baseHealth;
  public AmmoStationSavedData() {
    prodRateIncreasePercentage = BASE_PROD_RATE_INCREASE_PERCENTAGE;
    maxAmmoCapacity = BASE_AMMO_CAPACITY;
    baseHealth = BASE_HEALTH;
  }
  public AmmoStationSavedData(float prod, float capacity, float health) {
    prodRateIncreasePercentage = prod; maxAmmoCapacity = capacity; baseHealth = health;
  }
}
