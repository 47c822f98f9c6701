#!/usr/bin/env bash
# Builds and runs every test. "scripts/test.sh asan" runs them under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
bash scripts/deps.sh
# ccache, where installed, keeps rebuilds after a pull short (CMake reads this at the first configure).
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# A failure's own output is printed again at the end, where a truncated log still shows it. A test
# that fails once and passes when run alone is named as flaky, not hidden.
if ! ctest --preset "$preset"; then
  echo "test.sh: some tests failed; running them again alone, with their output:"
  if ctest --preset "$preset" --rerun-failed --output-on-failure -j 1; then
    echo "test.sh: FLAKY: the tests above failed in the parallel run and passed alone; see their first output"
  else
    echo "test.sh: the tests above fail again: the $preset run fails"
    exit 1
  fi
fi
