#!/usr/bin/env bash
# CI for the browser page: builds it (tools/build-web.sh; the wasm libraries come from the cache after
# the first run), then plays it in Debian's chromium headless through playwright-core, served as
# static files on 127.0.0.1 (tests/web/page_test.mjs). The screenshots stay in build/web/test-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-web.sh
# npm comes with Debian's npm package, or inside a nodejs that bundles it.
command -v npm >/dev/null && tools/install-deps.sh chromium || tools/install-deps.sh chromium npm
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/
