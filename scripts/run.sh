#!/usr/bin/env bash
# Builds what is missing, installs Zentrel into a local prefix (default ~/.local, or $PREFIX) and
# starts it. The installed tree is what gives the application its desktop identity.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
prefix=${PREFIX:-$HOME/.local}
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
cmake --install build --prefix "$prefix" >/dev/null
echo "Installed into $prefix; starting $prefix/bin/zentrel"
exec "$prefix/bin/zentrel"
