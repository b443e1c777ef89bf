#!/usr/bin/env bash
# Measures the CPU the desktop app uses while the main menu is left alone:
# starts it in Xvfb on a fresh data folder, waits until it settles, then reads
# its user + system time from /proc/<pid>/stat (all threads) over a period.
# Usage: measure_idle_cpu.sh <trevlo-squats binary> [seconds, default 30] [look: --theme's name]
set -euo pipefail
bin=$(realpath "$1")
seconds=${2:-30}
source "$(dirname "$0")/xvfb_session.sh"
XDG_CONFIG_HOME="$work/config" "$bin" --data-dir "$work/data" ${3:+--theme "$3"} 2>/dev/null &
app=$!
timeout 20 xdotool search --sync --onlyvisible --name '^Trevlo Squats$' >/dev/null
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "main menu, %d s: %.2f s of CPU, %.2f %% of one core\n", s, t / hz, 100 * t / hz / s }'
