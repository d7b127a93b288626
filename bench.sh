#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# The programs measured side by side with ours; the tests never need them.
peers=(inkscape librsvg2-bin libvips-tools)
missing=()
for p in "${peers[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || true
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
