#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for the given number of
# seconds (default 30), starting from the seeds in host/fuzz/corpus/ and replaying every input in
# host/fuzz/regressions/ first. Prints the executions of each; fails on the first crash, leaving the
# input that caused it in build-fuzz/crashes/.
#   scripts/fuzz.sh [SECONDS] [NAME...]    NAME: manifest minisign request_path bridge_call
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(manifest minisign request_path bridge_call)

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTREL_FUZZ=ON -DZENTREL_BUILD_TESTS=OFF >/dev/null &&
  cmake --build build-fuzz -j"$(nproc)" --target "${names[@]/%/_fuzzer}" >/dev/null ||
  { echo "building the fuzzers failed"; exit 1; }

status=0
mkdir -p build-fuzz/crashes
for name in "${names[@]}"; do
  fuzzer=build-fuzz/host/fuzz/${name}_fuzzer
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  log=build-fuzz/$name.log
  if [ -d "host/fuzz/regressions/$name" ] &&
     ! "$fuzzer" -runs=0 -artifact_prefix=build-fuzz/crashes/"$name"- "host/fuzz/regressions/$name" >"$log" 2>&1; then
    echo "$name: a recorded regression input crashes it (see $log)"
    status=1
    continue
  fi
  # Inputs up to 64 KiB reach the size limits of the manifest and of the bridge's calls.
  "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/crashes/"$name"- "$corpus" "host/fuzz/corpus/$name" >"$log" 2>&1
  result=$?
  runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  if [ $result -eq 0 ]; then
    echo "$name: $runs executions in ${seconds} s, no crash"
  else
    echo "$name: crashed after $runs executions (see $log and build-fuzz/crashes/)"
    grep -E '^(==[0-9]+==ERROR|SUMMARY)' "$log" | head -3
    status=1
  fi
done
exit $status
