#!/usr/bin/env bash
# Installs every Debian package the program needs to build, run, test and
# benchmark. Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  # build tools
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  # user interface, drawing, printing, icons
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins libcups2-dev
  # picture codecs beyond Qt's own
  libgif-dev libjpeg62-turbo-dev libpng-dev libtiff-dev zlib1g-dev
  # spell checking
  libhunspell-dev hunspell-en-us
  # the fonts the cards name ("Arial", "Arial Narrow") map onto these
  fonts-liberation fonts-liberation2 fontconfig
  # the free fonts of the shipped greetings and templates (data/LICENSES.md)
  fonts-dancingscript fonts-lobstertwo fonts-kaushanscript fonts-ebgaramond fonts-comfortaa
  fonts-leckerli-one fonts-kristi fonts-cabinsketch
  # the public-domain drawings the shipped clip-art is rendered from
  openclipart-svg
  # mail hand-off, opening help and web pages
  xdg-utils
  # the desktop's files and their validators; building the Debian package
  desktop-file-utils appstream libxml2-utils shared-mime-info dpkg-dev file
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  # an independent metafile player the tests compare ours with (never used
  # by the program): libwmf's wmf2svg with its fonts, drawn by rsvg-convert
  libwmf-bin fonts-urw-base35 librsvg2-bin
  # looking at the program under a virtual display
  xvfb xauth imagemagick
  # driving the program as a user would in the crash-recovery test
  xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
