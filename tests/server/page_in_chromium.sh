#!/usr/bin/env bash
# The score page's test in headless Chromium (tests/server/page), run from a copy in the build
# tree with its node packages installed there once.
#   page_in_chromium.sh BUILD_DIR SANITIZED
set -euo pipefail
source=$(cd "$(dirname "$0")/page" && pwd)
build=$1
work=$build/server-page
mkdir -p "$work"
cp "$source/package.json" "$source/package-lock.json" "$source/page.test.mjs" "$work/"
if [ ! -d "$work/node_modules/playwright-core" ]; then
    (cd "$work" && npm ci --no-audit --no-fund --silent)
fi
export ORUVEK_SCORES=$build/oru-vek-scores ORUVEK_REPLAY=$build/oru-vek-replay
export ORUVEK_DATA_DIR=$build/data ORUVEK_SANITIZED=$2 ORUVEK_SCREENSHOTS=$build
cd "$work"
exec node --test page.test.mjs
