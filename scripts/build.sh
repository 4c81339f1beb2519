#!/usr/bin/env bash
# Configures and builds into build/: the targets named as arguments, or everything.
# PV_JOBS limits the parallel compile jobs (default: every core); ccache is used
# when the machine has it. PV_WERROR=ON makes every compiler warning an error
# (as CI builds); unset, warnings are reported and the build goes on.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPV_WERROR="${PV_WERROR:-OFF}" "${launcher[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"${PV_JOBS:-$(nproc)}" "${targets[@]}"
