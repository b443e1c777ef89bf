#!/usr/bin/env bash
# The temporary folder every CTest test runs with (TMPDIR): made fresh
# before the first test, and found empty after the last, so that no test
# leaves a file behind (a sound server's folder, a tool's cache, a test's
# own temporary folder).
#   test_tmpdir.sh fresh DIR    remove DIR and make it again, empty
#   test_tmpdir.sh empty DIR    fail, naming what is left, unless DIR is empty; then remove it
set -euo pipefail
what=${1:?usage: test_tmpdir.sh fresh|empty DIR}
dir=${2:?usage: test_tmpdir.sh fresh|empty DIR}
case $what in
  fresh)
    rm -rf "$dir"
    mkdir -p "$dir"
    ;;
  empty)
    [ -d "$dir" ] || { echo "$dir is gone: a test removed the temporary folder"; exit 1; }
    left=$(find "$dir" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort)
    if [ -n "$left" ]; then
      echo "The tests left these in their temporary folder $dir:"
      printf '  %s\n' $left
      exit 1
    fi
    rmdir "$dir"
    ;;
  *) echo "usage: test_tmpdir.sh fresh|empty DIR"; exit 2 ;;
esac
