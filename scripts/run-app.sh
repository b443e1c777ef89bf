#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it (arguments are passed on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${JOBS:-$(nproc)}" --target trevlo-squats
exec ./build/trevlo-squats "$@"
