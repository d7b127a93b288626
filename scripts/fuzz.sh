#!/usr/bin/env bash
# Fuzzes the program's readers of outside input, and the drawing of what they
# read, for a bounded time; or replays what the fuzzers found before.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   fuzz each TARGET (default: all) for SECONDS (600)
#   scripts/fuzz.sh --replay                 run every target once over its committed inputs
#
# Targets: cardfile (the card file reader and the clipboard's decoder),
# carddraw (a card read, then every section drawn), metafile (the metafile
# player). FUZZ_TARGET=fuzz_NAME names one target as well.
#
# The targets are built with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/. A fuzzing run starts from the
# target's committed corpus and regression inputs (and, for the card reader,
# cards the program itself writes); what it learns stays in
# build-fuzz/corpus-TARGET for the next run. A crash, leak, undefined
# behaviour, an input slower than the target's limit or an oversized
# allocation stops it and leaves the input in build-fuzz/artifacts/.
# FUZZ_JOBS=N runs N processes per target in parallel.
#
# --replay (part of ./test.sh) feeds every committed input to every target
# once and fails on the first finding.
set -euo pipefail
cd "$(dirname "$0")/.."

# The targets: name, folders of committed inputs (colon-separated, - for
# none), the seconds one input may take, and whether the program writes seed
# inputs of its own (fuzz_NAME --make-seeds DIR). A new target is one more
# line here and one greeting_add_fuzz_target in tests/fuzz/CMakeLists.txt.
targets=(
  "cardfile tests/fuzz/corpus:tests/fuzz/regressions 10 seeds"
  "carddraw tests/fuzz/corpus:tests/fuzz/regressions 10 -"
  "metafile tests/fuzz/metafile-regressions 10 seeds"
)

names=()
for t in "${targets[@]}"; do
  names+=("${t%% *}")
done

replay=0
seconds=600
if [ "${1:-}" = "--replay" ]; then
  replay=1
  shift
elif [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
fi
wanted=("$@")
if [ ${#wanted[@]} -eq 0 ] && [ -n "${FUZZ_TARGET:-}" ]; then
  wanted=("${FUZZ_TARGET#fuzz_}")
fi
if [ ${#wanted[@]} -eq 0 ]; then
  wanted=("${names[@]}")
fi

binaries=()
for name in "${wanted[@]}"; do
  if [[ ! " ${names[*]} " =~ " ${name} " ]]; then
    echo "fuzz.sh: no target \"$name\" (targets: ${names[*]})" >&2
    exit 2
  fi
  binaries+=("fuzz_$name")
done

if [ ! -f build-fuzz/build.ninja ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake --preset fuzz "${launcher[@]}" >/dev/null
fi
cmake --build build-fuzz --target "${binaries[@]}" --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM=offscreen
limits=(-rss_limit_mb=2048 -malloc_limit_mb=256)
mkdir -p build-fuzz/artifacts

# The committed inputs of a target, one file a line.
committed_inputs() {
  local dirs="$1" dir
  [ "$dirs" = - ] && return 0
  IFS=: read -r -a dirs <<<"$dirs"
  for dir in "${dirs[@]}"; do
    if [ -d "$dir" ]; then
      find "$dir" -maxdepth 1 -type f | sort
    fi
  done
}

pids=()
for t in "${targets[@]}"; do
  read -r name dirs timeout makes_seeds <<<"$t"
  [[ " ${wanted[*]} " =~ " ${name} " ]] || continue
  fuzzer="build-fuzz/fuzz/fuzz_$name"
  seeds="build-fuzz/seeds-$name"
  if [ "$makes_seeds" = seeds ]; then
    rm -rf "$seeds"
    "$fuzzer" --make-seeds "$seeds" >/dev/null
  fi

  if [ "$replay" -eq 1 ]; then
    mapfile -t inputs < <(committed_inputs "$dirs"; [ -d "$seeds" ] && find "$seeds" -type f | sort)
    echo "fuzz.sh: replaying ${#inputs[@]} inputs through $name"
    "$fuzzer" -timeout="$timeout" "${limits[@]}" -artifact_prefix=build-fuzz/artifacts/"$name"- \
      "${inputs[@]}" 2>build-fuzz/replay-"$name".log || {
      tail -40 build-fuzz/replay-"$name".log >&2
      echo "fuzz.sh: $name failed on a committed input (build-fuzz/replay-$name.log)" >&2
      exit 1
    }
    continue
  fi

  # libFuzzer adds what it finds to the corpus folder it is given: give it
  # only the working folder, with the committed inputs copied in.
  corpus="build-fuzz/corpus-$name"
  mkdir -p "$corpus"
  committed_inputs "$dirs" | while read -r f; do cp -f "$f" "$corpus/"; done
  if [ -d "$seeds" ]; then
    cp -f "$seeds"/* "$corpus/"
  fi
  args=(-max_total_time="$seconds" -timeout="$timeout" "${limits[@]}" -max_len=65536
        -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/"$name"-)
  jobs="${FUZZ_JOBS:-1}"
  if [ "$jobs" -gt 1 ]; then
    args+=(-fork="$jobs" -ignore_crashes=0)
  fi
  if [ ${#wanted[@]} -eq 1 ]; then
    exec "$fuzzer" "${args[@]}" "$corpus"
  fi
  "$fuzzer" "${args[@]}" "$corpus" >build-fuzz/fuzz-"$name".log 2>&1 &
  pids+=("$!")
  echo "fuzz.sh: fuzzing $name for $seconds seconds (build-fuzz/fuzz-$name.log)"
done

status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit "$status"
