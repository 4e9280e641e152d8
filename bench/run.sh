#!/usr/bin/env bash
# Builds what the benchmarks measure and runs them: the release build with its installed tree and
# Debian package, the WebDriver test variant (start times are read from the page through it), the
# floor window and a status icon host; then bench/bench.mjs prints the table and
# bench/background.mjs the figures of the hidden window. Everything goes to build-bench/.
# Takes about 40 minutes; BENCH_RUNS, BENCH_CPU_RUNS, BENCH_CPU_SECONDS and BENCH_ONLY shorten it
# (see bench/bench.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# xdotool minimises the window for the CPU figures; only the benchmarks need it.
if ! command -v xdotool >/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends xdotool
fi

out=build-bench
jobs=$(nproc)
echo "Building the release, its installed tree and its package"
cmake -S . -B "$out/app" -DCMAKE_BUILD_TYPE=Release -DZENTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$out/app" -j"$jobs" >/dev/null
rm -rf "$out/app/stage"
cmake --install "$out/app" --prefix "$PWD/$out/app/stage" --strip >/dev/null
(cd "$out/app" && cpack >/dev/null)

echo "Building the WebDriver test variant"
cmake -S . -B "$out/automation" -DCMAKE_BUILD_TYPE=Release -DZENTREL_AUTOMATION=ON -DZENTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$out/automation" -j"$jobs" >/dev/null
rm -rf "$out/automation/stage"
cmake --install "$out/automation" --prefix "$PWD/$out/automation/stage" --strip >/dev/null

echo "Building the floor window"
cmake -S bench -B "$out/floor" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/floor" -j"$jobs" >/dev/null

echo "Building the status icon host the background figures need"
cmake -S . -B "$out/tools" -DCMAKE_BUILD_TYPE=Release -DZENTREL_BUILD_TESTS=ON >/dev/null
cmake --build "$out/tools" -j"$jobs" --target status_watcher >/dev/null

echo "Measuring (progress on standard error)"
xvfb-run -a -s "-screen 0 1400x1000x24 -noreset" node bench/bench.mjs
exec env BENCH_STATUS_WATCHER="$PWD/$out/tools/host/tests/status_watcher" \
  xvfb-run -a -s "-screen 0 1400x1000x24 -noreset" node bench/background.mjs
