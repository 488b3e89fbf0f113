#!/usr/bin/env bash
# The browser test of the web build: builds the site (scripts/web.sh), serves it on
# 127.0.0.1 and plays it in headless Chromium through playwright-core (tests/web). The
# screenshots it takes stay in build-web/test-screenshots/. CHROMIUM names the browser to use;
# without it Debian's chromium is installed when missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${POCKETLINE_WEB_CACHE:-"$here/.cache/web"}
shots="$here/build-web/test-screenshots"

"$here/scripts/web.sh"

if [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: chromium"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends chromium
fi
# playwright-core drives the installed browser (it downloads none of its own).
npm_folder="$cache/npm"
version=$(cat "$here/tests/web/playwright-version")
if ! grep -qs "\"version\": \"$version\"" "$npm_folder/node_modules/playwright-core/package.json"; then
  mkdir -p "$npm_folder"
  npm install --prefix "$npm_folder" --no-audit --no-fund --silent "playwright-core@$version"
fi

log=$(mktemp)
site_server=""
trap '[ -n "$site_server" ] && kill "$site_server" 2>/dev/null; rm -f "$log"' EXIT
. "$here/scripts/serve_site.sh"
serve_site "$here/build-web/site" "$log"

rm -rf "$shots"
NODE_PATH="$npm_folder/node_modules" node "$here/tests/web/browser_test.mjs" "http://127.0.0.1:$site_port/" "$shots"

# The web archive that `pocketline package` writes must hold the same working site: the demo
# packaged from the native build (when there is one) is unzipped and played the same way.
if [ -x "$here/build/pocketline" ]; then
  kill "$site_server" 2>/dev/null || true
  archive=$(mktemp -d)
  trap '[ -n "$site_server" ] && kill "$site_server" 2>/dev/null; rm -rf "$log" "$archive"' EXIT
  "$here/build/pocketline" package "$here/content/demo" --out "$archive" --format web
  unzip -q "$archive"/*-web.zip -d "$archive/site"
  serve_site "$archive/site" "$log"
  NODE_PATH="$npm_folder/node_modules" node "$here/tests/web/browser_test.mjs" \
    "http://127.0.0.1:$site_port/" "$shots/packaged"
fi
