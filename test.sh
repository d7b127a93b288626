#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
# Every committed fuzz input, replayed under AddressSanitizer and
# UndefinedBehaviorSanitizer (a build of the core and the fuzz programs of
# its own, in build-fuzz/).
scripts/fuzz.sh --replay
