#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Does nothing when they are all present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
  qt6-webengine-dev qt6-translations-l10n
  libsqlite3-dev sqlite3
  libjpeg62-turbo-dev
  libboost-regex-dev
  libopencc-dev opencc python3
  unicode-data
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev libxcb-damage0-dev
  libfontconfig-dev fonts-noto-cjk
  xvfb xauth imagemagick x11-utils xdotool xclip openbox dbus-daemon
  openssl clang-format
  faketime tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
