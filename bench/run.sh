#!/usr/bin/env bash
# Builds the benchmarks in release mode, makes catalogues of 100,000 and 1,000,000 titles (kept
# in build-bench/ between runs) and times the main list and the search window on each, with
# peak memory, and the CSV import of as many rows into an empty catalogue. Delete
# build-bench/catalogue-* after changing the generator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDISCARIUM_TESTS=OFF -DDISCARIUM_BENCH=ON >/dev/null
cmake --build build-bench -j2
for n in 0 100000 1000000; do
  dir="build-bench/catalogue-$n"
  if [[ ! -f "$dir/Discarium.mdb" ]]; then
    mkdir -p "$dir"
    echo "Generating $n titles..."
    build-bench/bench/generate_catalogue build-bench/data/Discarium.mdb "$dir/Discarium.mdb" "$n"
  fi
  echo "== $n titles"
  build-bench/bench/list_bench "$dir" --memory
  if [[ $n -gt 0 ]]; then
    build-bench/bench/list_bench "$dir"
    build-bench/bench/search_bench "$dir"
    build-bench/bench/import_bench build-bench/data/Discarium.mdb "$n" build-bench
    build-bench/bench/loans_bench "$dir"
    build-bench/bench/export_bench "$dir"
    python3 bench/python_csv_bare.py "$dir/Discarium.mdb" "build-bench/python-bare.csv" && rm -f build-bench/python-bare.csv
    build-bench/bench/backup_bench "$dir"
    build-bench/bench/stats_bench "$dir"
    build-bench/bench/start_bench "$dir"
  fi
done
