#!/usr/bin/env bash
# Configures (once) and builds the program, its libraries and tests into build/
# (the "dev" preset of CMakePresets.json). GREETING_WERROR=ON in the
# environment makes warnings errors; CI sets it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ] || [ -n "${GREETING_WERROR:-}" ]; then
  cmake --preset dev -DGREETING_WERROR="${GREETING_WERROR:-OFF}" > /dev/null
fi
cmake --build build --parallel "$(nproc)"
