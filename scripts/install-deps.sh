#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12; only what is
# missing, without questions. Safe to run again.
set -euo pipefail

packages=(
  cmake make g++ qt6-base-dev qt6-translations-l10n
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  xvfb xauth poppler-utils fonts-dejavu-core
  firebird3.0-server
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

# firebird3.0-server is there only for the server-mode tests, which start their own
# server bound to 127.0.0.1: the package must not start its daemon. Service starts
# are refused for the install unless the machine already has a policy of its own.
policy=/usr/sbin/policy-rc.d
own_policy=""
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
  $SUDO chmod 755 "$policy"
  own_policy=1
fi
status=0
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" || status=$?
[ -z "$own_policy" ] || $SUDO rm -f "$policy"
exit $status
