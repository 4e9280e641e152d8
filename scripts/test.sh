#!/usr/bin/env bash
# Installs what is missing, builds, and runs every check and test suite: the interface's type check,
# the host's formatting, a short fuzzing run of the parsers of outside input, the host's unit tests,
# the interface's unit tests, the browser tests of the built interface in Chromium, and the
# end-to-end tests of the real executable under Xvfb. The last line is the total:
# "N passed, N failed, N skipped" (each check counts as one test).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

scripts/setup.sh || { echo "0 passed, 1 failed"; exit 1; }

step() { printf '\n=== %s\n' "$*"; }
fail_build() { echo "$1 failed"; echo "0 passed, 1 failed"; exit 1; }

step "Building (release, with unit tests)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build build -j"$(nproc)" ||
  fail_build "the build"

# The test variant trusts the throwaway update key and asks a loopback server for updates; a
# second build of it reports a newer version, to be served as the update.
test_key=$(base64 -w0 interface/tests/desktop/fixtures/update-test.pub)
variant() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZENTREL_AUTOMATION=ON -DZENTREL_BUILD_TESTS=OFF \
    -DZENTREL_UPDATE_ENDPOINT=http://127.0.0.1:47831/latest.json -DZENTREL_UPDATE_PUBLIC_KEY="$test_key" "$@" >/dev/null &&
    cmake --build "$dir" -j"$(nproc)" --target zentrel
}
step "Building the WebDriver test variant"
variant build-automation &&
  cmake --install build-automation --prefix "$root/build-automation/stage" >/dev/null &&
  variant build-automation-next -DZENTREL_VERSION=0.1.5 ||
  fail_build "the test variant's build"

passed=0
failed=0
skipped=0
count() { passed=$((passed + $1)); failed=$((failed + $2)); skipped=$((skipped + ${3:-0})); }
# A check that is one pass or one failure.
check() {
  local name=$1; shift
  step "$name"
  if "$@"; then count 1 0; else echo "$name: failed"; count 0 1; fi
}

check "Type check of the interface (tsc --noEmit)" bash -c 'cd interface && npx tsc --noEmit'
check "Formatting of the host (.clang-format)" bash -c \
  "git ls-files -z 'host/*.cpp' 'host/*.hpp' 'bench/*.cpp' | xargs -0 clang-format --dry-run --Werror"
check "Fuzzing the parsers of outside input, 30 s each (scripts/fuzz.sh)" scripts/fuzz.sh 30

step "Host unit tests"
# ctest's own summary counts a skipped test as passed; its JUnit report tells them apart.
(cd build && ctest --output-on-failure -j"$(nproc)" --output-junit "$results/ctest.xml")
if [ -s "$results/ctest.xml" ]; then
  read -r p f s < <(node -e '
    const head = require("fs").readFileSync(process.argv[1], "utf8").split("<testcase")[0];
    const n = (k) => Number((head.match(new RegExp(k + "=\"(\\d+)\"")) || [0, NaN])[1]);
    const [tests, failures, skipped, disabled] = ["tests", "failures", "skipped", "disabled"].map(n);
    if ([tests, failures, skipped, disabled].some(Number.isNaN)) { console.log(0, 1, 0); process.exit(); }
    console.log(tests - failures - skipped - disabled, failures, skipped + disabled);' "$results/ctest.xml")
  count "$p" "$f" "$s"
else
  count 0 1
fi

# Runs one Vitest suite and adds its counts; a suite that cannot run counts as one failure.
vitest_suite() {
  local name=$1; shift
  local out="$results/$name.json"
  (cd interface && "$@" --reporter=default --reporter=json --outputFile="$out")
  if [ -s "$out" ]; then
    read -r p f s < <(node -e 'const r=require(process.argv[1]);console.log(r.numPassedTests,r.numFailedTests+(r.numTotalTestSuites&&!r.success&&r.numFailedTests===0?1:0),r.numPendingTests+r.numTodoTests)' "$out")
    count "$p" "$f" "$s"
  else
    count 0 1
  fi
}

step "Interface unit tests"
vitest_suite unit npx vitest run

step "Browser tests (Chromium)"
vitest_suite browser npx vitest run --config vitest.browser.config.ts

step "End-to-end tests of the real executable"
# -noreset: otherwise the X server resets whenever its last client leaves, as between two of the
# tests' application runs, and a connection made during the reset is refused.
vitest_suite desktop xvfb-run -a -s "-screen 0 1400x1000x24 -noreset" dbus-run-session -- \
  npx vitest run --config vitest.desktop.config.ts

echo
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
