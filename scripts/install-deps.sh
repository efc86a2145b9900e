#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libpng-dev libsdl2-mixer-dev
  fonts-dejavu-core fonts-noto-color-emoji
  libglm-dev nlohmann-json3-dev libcurl4-openssl-dev libnotify-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
  clang libclang-rt-14-dev
  xvfb xdotool x11-apps netpbm time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
