#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the plain build, the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, a minute of
# fuzzing the store, the browser build with its tests in Chromium, and the
# layout checks of the C++ and the JavaScript.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-web
jobs="${JOBS:-$(nproc)}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTREVLO_SANITIZE=ON -DTREVLO_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# A minute of libFuzzer on the store (clang, ASan+UBSan).
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTREVLO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$jobs"
bash tests/fuzz/run.sh build-fuzz 60

JOBS="$jobs" bash web/test.sh

bash scripts/check-format.sh
bash scripts/check-web-format.sh
