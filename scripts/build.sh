#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/). HUBLINE_SANITIZE=1 adds ASan and UBSan,
# CI=true turns warnings into errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
build_type=${BUILD_TYPE:-RelWithDebInfo}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  -DHUBLINE_WERROR="${HUBLINE_WERROR:-$werror}" -DHUBLINE_SANITIZE="${HUBLINE_SANITIZE:-OFF}" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" "$@"
