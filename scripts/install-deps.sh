#!/usr/bin/env bash
# Installs the Debian packages Velmora needs to build, test and run.
# Does nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libjpeg-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb libxcb1-dev libxcb-damage0-dev
  libzbar-dev
  cups cups-client cups-filters printer-driver-cups-pdf ghostscript libcups2-dev poppler-utils zbar-tools
  tinyproxy-bin
  fontconfig fonts-liberation
  # The desktop's sans fonts the programs are laid out and tested with:
  # DejaVu Sans (Debian's default), Nimbus Sans, Liberation Sans.
  fonts-dejavu-core fonts-urw-base35
  qt6-translations-l10n
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
