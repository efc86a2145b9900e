#pragma once
// Short haptic impacts. On a desktop a connected game controller rumbles when it can; every
// impact is also written to the data folder's service log, so a person and a test can see it.
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class HapticImpact { Light, Medium, Heavy };

class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;
  virtual void Play(HapticImpact impact) = 0;
};

// Rumbles the first game controller that supports it (SDL) and logs the impact.
class DesktopHaptics final : public HapticsDevice {
 public:
  DesktopHaptics();
  ~DesktopHaptics() override;
  void Play(HapticImpact impact) override;

 private:
  struct Controller;
  std::unique_ptr<Controller> controller_;
};

// Remembers every impact, for tests.
class RecordingHaptics final : public HapticsDevice {
 public:
  void Play(HapticImpact impact) override { played.push_back(impact); }
  std::vector<HapticImpact> played;
};

class Haptics {
 public:
  // The device in use; a recording one until the app installs the desktop one.
  static HapticsDevice& Device();
  static void SetDevice(std::unique_ptr<HapticsDevice> device);
};

const char* ToString(HapticImpact impact);

}  // namespace engine
