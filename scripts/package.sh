#!/usr/bin/env bash
# Builds the Debian package discarium_<version>_amd64.deb in a Release build folder of its own
# (build-deb, or the folder given first); further arguments go to the configuring cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
shift || true
# The tests run it with what the test command's setup installed, and install nothing themselves.
[[ -n ${DISCARIUM_PACKAGE_TEST:-} ]] || bash scripts/setup.sh
# Debian's own compiler and linker flags, hardening included, as its archive builds with them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDISCARIUM_TESTS=OFF \
  -DDISCARIUM_SANITIZE=OFF -DDISCARIUM_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@" >/dev/null
cmake --build "$build" -j2
cd "$build"
cpack -G DEB
# CPack counts the program twice in Installed-Size, once more through its link in /usr/bin: the
# field is set again to what the package holds, each file in whole KiB as dpkg counts them.
for deb in discarium_*_amd64.deb; do
  unpacked=$(mktemp -d)
  dpkg-deb --raw-extract "$deb" "$unpacked/root"
  size=$(find "$unpacked/root" -path "$unpacked/root/DEBIAN" -prune -o \( -type f -o -type l \) -printf '%s\n' |
    awk '{ s += int(($1 + 1023) / 1024) } END { print s }')
  sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$unpacked/root/DEBIAN/control"
  dpkg-deb --root-owner-group -Zgzip --build "$unpacked/root" "$deb" >/dev/null
  rm -rf "$unpacked"
done
