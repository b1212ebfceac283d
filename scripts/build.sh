#!/usr/bin/env bash
# Configures and builds one configuration: windows (default), native, tsan or fuzz; the whole
# tree, or only the targets named after it (and what they need).
# Usage: build.sh [windows|native|tsan|fuzz] [target...]   (build trees: build/<name>)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kind=${1:-windows}
[ $# -gt 0 ] && shift
targets=()
for t in "$@"; do targets+=(--target "$t"); done
dir="$top/build/$kind"
case "$kind" in
  windows) args=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  native)  args=(-DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DCMAKE_BUILD_TYPE=Debug -DB4_SANITIZE=ON) ;;
  tsan)    args=(-DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DCMAKE_BUILD_TYPE=Debug -DB4_SANITIZE=OFF -DB4_TSAN=ON) ;;
  fuzz)    args=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=Debug -DB4_FUZZ=ON) ;;
  *) echo "build.sh: unknown configuration $kind" >&2; exit 2 ;;
esac
# Checkouts side by side share compiled objects through ccache when it is there.
if command -v ccache >/dev/null; then
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$top")}" CCACHE_NOHASHDIR=true
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$top" -B "$dir" -G Ninja "${args[@]}" >/dev/null
fi
cmake --build "$dir" -j "${B4_JOBS:-$(nproc)}" "${targets[@]}"
