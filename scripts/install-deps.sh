#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12; only what is
# missing, without questions. Safe to run again.
set -euo pipefail

packages=(
  cmake make g++ qt6-base-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  xvfb xauth poppler-utils fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
