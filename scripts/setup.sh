#!/usr/bin/env bash
# Installs the Debian packages the build needs; quick when all of them are there.
set -euo pipefail
packages=(build-essential cmake ninja-build qt6-base-dev qt6-translations-l10n qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libsqlite3-dev libdiscid-dev pkg-config qt6-tools-dev qt6-l10n-tools "$@")
missing=()
# Building and checking the Debian package (scripts/package.sh, the package test).
packages+=(dpkg-dev file lintian appstream desktop-file-utils)
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
