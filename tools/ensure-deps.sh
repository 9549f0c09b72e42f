#!/usr/bin/env bash
# Checks that the Debian packages a make target needs are installed. As root it installs what is
# missing; otherwise it prints the exact apt-get line and fails.
set -euo pipefail
what=${1:-build}

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

if [ "$what" = format ]; then
  have_cmd clang-format || need+=(clang-format)
else
  have_cmd g++ || need+=(g++)
  have_cmd cmake || need+=(cmake)
  have_cmd make || need+=(make)
  have_pkg libncurses-dev || need+=(libncurses-dev)
  have_pkg libcli11-dev || need+=(libcli11-dev)
  have_pkg libgeographiclib-dev || need+=(libgeographiclib-dev)
  have_pkg liberfa-dev || need+=(liberfa-dev)
  have_pkg libhamlib-dev || need+=(libhamlib-dev)
  have_cmd pkg-config || need+=(pkgconf)
  have_pkg librsvg2-dev || need+=(librsvg2-dev)
  have_pkg libcairo2-dev || need+=(libcairo2-dev)
fi
if [ "$what" = lint ]; then
  have_cmd run-clang-tidy || need+=(clang-tidy)
fi
if [ "$what" = test ]; then
  have_pkg libgtest-dev || need+=(libgtest-dev)
  have_cmd tmux || need+=(tmux)
  [ -x /usr/bin/time ] || need+=(time)
  # bench/batch_bench.sh: the programs it is set beside, and callgrind for instructions a line.
  have_cmd GeodSolve || need+=(geographiclib-tools)
  have_cmd geod || need+=(proj-bin)
  have_cmd valgrind || need+=(valgrind)
  have_cmd lintian || need+=(lintian)
  have_cmd rsvg-convert || need+=(librsvg2-bin)
  have_cmd pdfinfo || need+=(poppler-utils)
  have_cmd file || need+=(file)
  have_pkg fonts-dejavu-core || need+=(fonts-dejavu-core)
  have_cmd python3 || need+=(python3)
  # The rotator's end-to-end test runs rotctld and reads it back with rotctl.
  have_cmd rotctld || need+=(libhamlib-utils)
fi
if [ "$what" = test ] || [ "$what" = package ]; then
  have_cmd dpkg-shlibdeps || need+=(dpkg-dev)
fi
if [ "$what" = data ]; then
  # The inputs of tools/make-location-file.py: the country file and the time zone tables.
  have_pkg xlog-data || need+=(xlog-data)
  have_pkg tzdata || need+=(tzdata)
  have_cmd python3 || need+=(python3)
fi
if [ "$what" = bench ]; then
  have_pkg libbenchmark-dev || need+=(libbenchmark-dev)
  [ -x /usr/bin/time ] || need+=(time)
  # bench/batch_bench.sh: the programs it is set beside, and callgrind for instructions a line.
  have_cmd GeodSolve || need+=(geographiclib-tools)
  have_cmd geod || need+=(proj-bin)
  have_cmd valgrind || need+=(valgrind)
fi

[ ${#need[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${need[@]}" >/dev/null
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install ${need[*]}" >&2
  exit 1
fi
