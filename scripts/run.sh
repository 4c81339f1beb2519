#!/usr/bin/env bash
# Installs what is missing, builds the two programs (the tests only build with
# scripts/test.sh), installs them into program/ (where stale.ini and
# PAROVENTIS.GDB live, kept across rebuilds) and starts Paroventis.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh Paroventis Dearchiwizacja
mkdir -p program
for exe in Paroventis Dearchiwizacja; do
  found=$(find build/src -type f -name "$exe" | head -n 1)
  if [ -n "$found" ]; then install -m 755 "$found" program/; fi
done
exec ./program/Paroventis
