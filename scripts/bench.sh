#!/bin/sh
# Builds the benchmarks in release mode and runs each one under Wine. Every
# figure is printed as a ratio against a baseline measured in the same run.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"
cd "$ROOT"
"$ROOT/scripts/setup.sh"
"$ROOT/scripts/make-prefix.sh"
cmake --preset bench >/dev/null
cmake --build --preset bench
unset DISPLAY
found=0
for exe in $(find "$ROOT/build/bench" -name '*_bench.exe' | sort); do
    found=1
    echo "== $(basename "$exe")"
    (cd "$(dirname "$exe")" && wine "$exe" </dev/null)
done
[ "$found" = 1 ] || echo "bench.sh: no benchmarks are built yet."
