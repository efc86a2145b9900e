#pragma once
// Saved in "/ammoStationSavedData.dat": the essence hub's production increase and capacity and
// the fence's health. The three base values are read-only but saved and read back with the rest.

class AmmoStationSavedData {
 public:
  // Working values copied from the base values (0, 10, 500).
  AmmoStationSavedData()
      : prodRateIncreasePercentage(baseProdRateIncrease_),
        maxAmmoCapacity(baseAmmoCapacity_),
        baseHealth(baseHealth_) {}
  AmmoStationSavedData(float prodRateIncrease, float ammoCapacity, float health)
      : prodRateIncreasePercentage(prodRateIncrease),
        maxAmmoCapacity(ammoCapacity),
        baseHealth(health) {}

  float BASE_PROD_RATE_INCREASE_PERCENTAGE() const { return baseProdRateIncrease_; }
  float BASE_AMMO_CAPACITY() const { return baseAmmoCapacity_; }
  float BASE_HEALTH() const { return baseHealth_; }

  bool operator==(const AmmoStationSavedData&) const = default;

 private:
  friend class RecordStreams;
  // Declared before the working values: they are the first three members in the file.
  float baseProdRateIncrease_ = 0.0f;
  float baseAmmoCapacity_ = 10.0f;
  float baseHealth_ = 500.0f;

 public:
  float prodRateIncreasePercentage;  // production-rate increase as a fraction
  float maxAmmoCapacity;
  float baseHealth;
};
