#!/usr/bin/env bash
# Builds the save-file fuzz target with clang's libFuzzer (the stream reader and the whole load
# path of the saved records) and runs it briefly from a seed corpus of good and hostile files.
#   scripts/fuzz-nrbf.sh [WORK_DIR]    (FUZZ_SECONDS=20 by default)
# Exits 77 (skipped) when clang++ or its fuzzer runtime is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build/fuzz-nrbf}
seconds=${FUZZ_SECONDS:-20}
cxx=${FUZZ_CXX:-clang++}
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz-nrbf: $cxx not found, skipping"
  exit 77
fi
mkdir -p "$work/corpus" "$work/artifacts"
sources=(
  engine/base/log.cpp engine/base/application.cpp
  engine/storage/nrbf_model.cpp engine/storage/nrbf_writer.cpp engine/storage/nrbf_reader.cpp
  engine/storage/nrbf_dictionary.cpp engine/storage/date_time.cpp engine/storage/file_io.cpp
  core/save/record_streams.cpp core/save/player_data.cpp core/save/skill_tree_saved_data.cpp
  core/save/save_load_manager.cpp core/save/saved_records.cpp
)
paths=()
for s in "${sources[@]}"; do paths+=("$root/$s"); done
flags=(-std=c++20 -g -O1 -I"$root")
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    "$cxx" -x c++ -fsanitize=fuzzer -o "$work/probe" - >/dev/null 2>&1; then
  echo "fuzz-nrbf: libFuzzer runtime not available, skipping"
  exit 77
fi
"$cxx" "${flags[@]}" -o "$work/make_seeds" "$root/tests/engine/storage/fuzz/make_seeds.cpp" "${paths[@]}"
"$work/make_seeds" "$work/corpus"
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -o "$work/nrbf_reader_fuzz" "$root/tests/engine/storage/fuzz/nrbf_reader_fuzz.cpp" "${paths[@]}"
"$work/nrbf_reader_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus"
