#!/usr/bin/env bash
# Builds everything with the sanitizers, warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDISCARIUM_SANITIZE=ON -DDISCARIUM_WERROR=ON >/dev/null
cmake --build build-test -j2
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
# The leak checker of this compiler crashes reading the thread-local storage of a program that
# loads image plugins after starting threads; not reading it can only report more, never hide a leak.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-test --output-on-failure -j2 --timeout 600
