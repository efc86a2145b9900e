/*
 * Turns an impact into controller rumble plus a service log line, and holds the shared device that
 * callers play through. The pad is chosen once, while the desktop device is constructed, so SDL's
 * game controller subsystem must be up by then; without a pad only the log line is written.
 */
#include "engine/services/haptics.h"

#include <SDL.h>

#include "engine/services/service_log.h"

namespace engine {

const char* ToString(HapticImpact impact) {
  switch (impact) {
    case HapticImpact::Light:
      return "light impact";
    case HapticImpact::Medium:
      return "medium impact";
    case HapticImpact::Heavy:
      return "heavy impact";
  }
  return "impact";
}

struct DesktopHaptics::Controller {
  SDL_GameController* pad = nullptr;
};

DesktopHaptics::DesktopHaptics() : controller_(std::make_unique<Controller>()) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_->pad = SDL_GameControllerOpen(i);
    if (controller_->pad) break;
  }
}

DesktopHaptics::~DesktopHaptics() {
  if (controller_->pad) SDL_GameControllerClose(controller_->pad);
}

void DesktopHaptics::Play(HapticImpact impact) {
  if (controller_->pad) {
    // Both motors get the same strength out of 0xFFFF: a medium impact runs at 0x7000, about 44
    // percent, for 70 ms.
    Uint16 strength = impact == HapticImpact::Light    ? 0x3000
                      : impact == HapticImpact::Medium ? 0x7000
                                                       : 0xC000;
    Uint32 ms = impact == HapticImpact::Light ? 40 : impact == HapticImpact::Medium ? 70 : 110;
    SDL_GameControllerRumble(controller_->pad, strength, strength, ms);
  }
  AppendServiceLog("haptics", ToString(impact));
}

namespace {
std::unique_ptr<HapticsDevice>& Current() {
  static std::unique_ptr<HapticsDevice> device = std::make_unique<RecordingHaptics>();
  return device;
}
}  // namespace

HapticsDevice& Haptics::Device() {
  return *Current();
}
void Haptics::SetDevice(std::unique_ptr<HapticsDevice> device) {
  // Null is ignored, so Device() can dereference without a check. Replacing destroys the old
  // device, which ends references obtained earlier.
  if (device) Current() = std::move(device);
}

}  // namespace engine
