#!/usr/bin/env bash
# Fuzzes the card file reader and the clipboard decoder for a bounded time.
#
#   scripts/fuzz.sh [SECONDS]      (default 600)
#   FUZZ_TARGET=fuzz_metafile scripts/fuzz.sh [SECONDS]    the metafile player
#
# Builds the fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, seeds it with cards written by
# the program itself plus the committed corpus (tests/fuzz/corpus), and runs
# it; what it learns stays in build-fuzz/corpus for the next run. A crash, leak,
# hang or oversized allocation stops it and leaves the input in
# build-fuzz/artifacts/. FUZZ_JOBS=N runs N processes in parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
jobs="${FUZZ_JOBS:-1}"
target="${FUZZ_TARGET:-fuzz_cardfile}"

if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGREETING_FUZZ=ON -DGREETING_TESTS=OFF -DGREETING_BENCH=OFF
fi
cmake --build build-fuzz --target "$target" --parallel "$(nproc)"

fuzzer=build-fuzz/fuzz/$target
corpus=build-fuzz/corpus
seeds=build-fuzz/seeds
if [ "$target" != fuzz_cardfile ]; then
  corpus=build-fuzz/corpus-$target
  seeds=build-fuzz/seeds-$target
fi
mkdir -p "$corpus" build-fuzz/artifacts
rm -rf "$seeds"
"$fuzzer" --make-seeds "$seeds"
# libFuzzer adds what it finds to the corpus folders it is given: give it
# only the working folder, with the seeds and the committed corpus copied in.
if [ "$target" = fuzz_cardfile ]; then
  cp -f tests/fuzz/corpus/* "$corpus"/
fi
cp -f "$seeds"/* "$corpus"/

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256
      -max_len=65536 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/)
if [ "$jobs" -gt 1 ]; then
  args+=(-fork="$jobs" -ignore_crashes=0)
fi
exec "$fuzzer" "${args[@]}" "$corpus"
