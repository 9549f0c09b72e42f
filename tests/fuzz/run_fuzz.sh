#!/usr/bin/env bash
# Builds the location-file fuzzer with clang and runs it for a while over the committed corpus.
# Usage: run_fuzz.sh <repo-root> <build-dir> [seconds]. Exits 77 (skipped) where clang or its
# libFuzzer runtime is missing. New inputs go to a scratch directory, so the corpus stays as it is.
set -euo pipefail
root=$1
build=$2
seconds=${3:-5}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ not found: fuzzer skipped"
  exit 77
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "clang++ has no libFuzzer runtime: fuzzer skipped"
  exit 77
fi

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$probe/cmake.log" 2>&1 ||
  { cat "$probe/cmake.log"; exit 1; }
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >"$probe/build.log" 2>&1 || { cat "$probe/build.log"; exit 1; }

mkdir "$probe/new"
"$build/location_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "$probe/new" "$root/tests/fuzz/corpus"
