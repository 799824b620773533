#!/usr/bin/env bash
# Installs what is missing, builds Quorin, lays out the demo installation (database,
# logo, skin, report project, dbxconnections.ini) and starts the program logged in.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
export QUORIN_DRIVE_C="${QUORIN_DRIVE_C:-$HOME/.local/share/quorin/C}"
build/app/quorin-demo-setup build/app "$@"
exec build/app/quorin 1 ADMIN qvt2024
