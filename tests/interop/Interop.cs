// Writes the records of a scenario with the runtime's binary formatter ("write DIR SCENARIO"),
// or reads the files in DIR and compares every value with the scenario ("check DIR SCENARIO").
// The scenarios match those of interop_test.cpp value for value.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class Interop {
  static int failures = 0;

  class Scenario {
    public PreferenceData preference;
    public EconomyData economy;
    public PlayerData player;
    public GameStartTimeData time;
    public SkillTreeSavedData tree;
    public AmmoStationSavedData ammo;
  }

  static Scenario Make(string name) {
    var s = new Scenario();
    s.tree = new SkillTreeSavedData();
    s.economy = new EconomyData();
    s.economy.economyData = new Dictionary<ECONOMY_TYPE, int>();
    s.economy.troopFragmentsData = new Dictionary<int, int>();
    s.player = new PlayerData();
    if (name == "new") {
      s.preference = new PreferenceData(true, true, true);
      s.player.troopDeckSlots = new int[] { 1, -1, -1, -1, -1 };
      s.player.troopLevelData = new Dictionary<int, int>();
      for (int id = 0; id < 6; ++id) s.player.troopLevelData[id] = 1;
      s.time = new GameStartTimeData(DateTime.MinValue);
      s.ammo = new AmmoStationSavedData();
    } else {
      s.preference = new PreferenceData(false, true, true);
      s.economy.economyData[ECONOMY_TYPE.SKILL_TOKEN] = -7;
      s.economy.economyData[ECONOMY_TYPE.COIN] = 100;
      s.economy.economyData[ECONOMY_TYPE.GEM] = 3;
      s.economy.economyData[ECONOMY_TYPE.COIN] = 250;
      for (int i = 0; i < 20; ++i) s.economy.troopFragmentsData[i * 3] = i - 5;
      s.player.currentWorldId = 7;
      s.player.showedTutorialFlags = 3;
      s.player.isGameplayTutorialFinished = true;
      s.player.troopDeckSlots = new int[] { 4, 2, -1, 0, 11 };
      s.player.troopLevelData = new Dictionary<int, int>();
      for (int id = 0; id < 6; ++id) s.player.troopLevelData[id] = 1;
      s.player.troopLevelData[2] = 9;
      s.time = new GameStartTimeData(new DateTime(2024, 5, 17, 13, 45, 30, DateTimeKind.Local).AddTicks(1234567));
      s.tree.UpdateSkillTreeLevel(SKILL_TREE_TYPE.AMMO_STATION);
      s.tree.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE.HEALTH);
      s.tree.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE.HEALTH);
      s.tree.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE.AMMO_CAPACITY);
      s.ammo = new AmmoStationSavedData(0.35f, 42f, 1250.5f);
    }
    return s;
  }

  static void Write(string path, object o) {
    using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, o);
  }

  static T Read<T>(string path) where T : class {
    using (var f = File.OpenRead(path)) {
      object o = new BinaryFormatter().Deserialize(f);
      T t = o as T;
      if (t == null) Fail(path + ": root is " + o.GetType());
      return t;
    }
  }

  static void Fail(string what) { Console.Error.WriteLine("mismatch: " + what); failures++; }
  static void Same<V>(string what, V expected, V actual) {
    if (!EqualityComparer<V>.Default.Equals(expected, actual)) Fail(what + ": expected " + expected + ", got " + actual);
  }
  static void SameMap<K>(string what, Dictionary<K, int> expected, Dictionary<K, int> actual) {
    if (actual == null) { Fail(what + ": null"); return; }
    var e = new List<KeyValuePair<K, int>>(expected);
    var a = new List<KeyValuePair<K, int>>(actual);
    Same(what + " count", e.Count, a.Count);
    for (int i = 0; i < Math.Min(e.Count, a.Count); ++i) {
      Same(what + " key " + i, e[i].Key, a[i].Key);
      Same(what + " value " + i, e[i].Value, a[i].Value);
    }
  }

  static void Check(string dir, Scenario s) {
    var p = Read<PreferenceData>(dir + "/preference.dat");
    if (p != null) {
      Same("isBgmOn", s.preference.isBgmOn, p.isBgmOn);
      Same("isSfxOn", s.preference.isSfxOn, p.isSfxOn);
      Same("isVibrationOn", s.preference.isVibrationOn, p.isVibrationOn);
    }
    var e = Read<EconomyData>(dir + "/economy.dat");
    if (e != null) {
      SameMap("economyData", s.economy.economyData, e.economyData);
      SameMap("troopFragmentsData", s.economy.troopFragmentsData, e.troopFragmentsData);
    }
    var pl = Read<PlayerData>(dir + "/playerData.dat");
    if (pl != null) {
      Same("currentWorldId", s.player.currentWorldId, pl.currentWorldId);
      Same("showedTutorialFlags", s.player.showedTutorialFlags, pl.showedTutorialFlags);
      Same("isGameplayTutorialFinished", s.player.isGameplayTutorialFinished, pl.isGameplayTutorialFinished);
      Same("deck length", 5, pl.troopDeckSlots.Length);
      for (int i = 0; i < 5; ++i) Same("deck " + i, s.player.troopDeckSlots[i], pl.troopDeckSlots[i]);
      SameMap("troopLevelData", s.player.troopLevelData, pl.troopLevelData);
    }
    var t = Read<GameStartTimeData>(dir + "/gameStartTime.dat");
    if (t != null) {
      Same("ticks", s.time.freeTroopDrawTime.Ticks, t.freeTroopDrawTime.Ticks);
      Same("kind", s.time.freeTroopDrawTime.Kind, t.freeTroopDrawTime.Kind);
    }
    var tr = Read<SkillTreeSavedData>(dir + "/skillTree.dat");
    if (tr != null) {
      SameMap("skillTreeProgressData", s.tree.Progress, tr.Progress);
      SameMap("skillTreeAttributeData", s.tree.Attributes, tr.Attributes);
    }
    var a = Read<AmmoStationSavedData>(dir + "/ammoStationSavedData.dat");
    if (a != null) {
      Same("BASE_PROD_RATE_INCREASE_PERCENTAGE", 0f, a.BASE_PROD_RATE_INCREASE_PERCENTAGE);
      Same("BASE_AMMO_CAPACITY", 10f, a.BASE_AMMO_CAPACITY);
      Same("BASE_HEALTH", 500f, a.BASE_HEALTH);
      Same("prodRateIncreasePercentage", s.ammo.prodRateIncreasePercentage, a.prodRateIncreasePercentage);
      Same("maxAmmoCapacity", s.ammo.maxAmmoCapacity, a.maxAmmoCapacity);
      Same("baseHealth", s.ammo.baseHealth, a.baseHealth);
    }
  }

  static int Main(string[] args) {
    if (args.Length != 3) { Console.Error.WriteLine("usage: interop.exe write|check DIR new|played"); return 2; }
    Scenario s = Make(args[2]);
    string dir = args[1];
    try {
      if (args[0] == "write") {
        Write(dir + "/preference.dat", s.preference);
        Write(dir + "/economy.dat", s.economy);
        Write(dir + "/playerData.dat", s.player);
        Write(dir + "/gameStartTime.dat", s.time);
        Write(dir + "/skillTree.dat", s.tree);
        Write(dir + "/ammoStationSavedData.dat", s.ammo);
        return 0;
      }
      Check(dir, s);
    } catch (Exception ex) {
      Console.Error.WriteLine("failed: " + ex);
      return 1;
    }
    return failures == 0 ? 0 : 1;
  }
}
