#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest.
# HUBLINE_SANITIZE=1 builds into build/sanitize with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
if [ "${HUBLINE_SANITIZE:-0}" = "1" ] || [ "${HUBLINE_SANITIZE:-}" = "ON" ]; then
  export HUBLINE_SANITIZE=ON
  export BUILD_DIR=${BUILD_DIR:-$root/build/sanitize}
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  export BUILD_DIR=${BUILD_DIR:-$root/build}
fi
"$root/scripts/build.sh"
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@"
