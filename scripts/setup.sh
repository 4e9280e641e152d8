#!/usr/bin/env bash
# Installs what building and testing Zentrel needs and is missing: Debian packages, then the
# interface's npm packages from the lock file. Safe to run again; it installs only what is absent.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config git
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev libsodium-dev libcurl4-openssl-dev libxss-dev
  nlohmann-json3-dev libgtest-dev libayatana-appindicator3-dev
  # tests: X server, session bus, WebDriver for the real window, Chromium for the browser tests
  xvfb xauth xdotool dbus-daemon webkit2gtk-driver chromium minisign desktop-file-utils appstream
  # checks: the host's formatting, and libFuzzer for the parsers of outside input
  clang-format clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi

if ! command -v node >/dev/null || ! node -e 'const [a,b]=process.versions.node.split(".").map(Number);process.exit(a>20||(a===20&&b>=19)?0:1)'; then
  echo "Zentrel's interface build needs Node.js 20.19 or later (found: $(node --version 2>/dev/null || echo none))." >&2
  echo "Install it from your distribution or nodejs.org, then run this again." >&2
  exit 1
fi

# npm ci only when the installed tree does not match the lock file.
if [ ! -f interface/node_modules/.package-lock.json ] ||
   [ interface/package-lock.json -nt interface/node_modules/.package-lock.json ]; then
  (cd interface && npm ci --no-audit --no-fund --loglevel=error)
fi
