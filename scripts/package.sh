#!/usr/bin/env bash
# Builds the Debian package greeting_<version>_<arch>.deb into build-package/.
#
#   scripts/package.sh           (JOBS=N builds with N jobs; all cores by default)
#
# A release build of its own (no tests, no benchmarks), installed under /usr
# by CPack, its library dependencies found by dpkg-shlibdeps. Install it with
#   sudo apt install ./build-package/greeting_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f build-package/build.ninja ]; then
  cmake --preset release -B build-package "${launcher[@]}"
fi
cmake --build build-package --parallel "${JOBS:-$(nproc)}"
(cd build-package && cpack -G DEB)
ls build-package/greeting_*.deb
