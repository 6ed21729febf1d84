#!/usr/bin/env bash
# Builds the program and starts it on the supplied catalogue.
set -euo pipefail
cd "$(dirname "$0")/.."
extra=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then extra+=(xvfb xauth); fi
bash scripts/setup.sh "${extra[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDISCARIUM_TESTS=OFF >/dev/null
cmake --build build -j2 --target discarium
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display: starting on a virtual one (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/discarium
fi
exec build/discarium
