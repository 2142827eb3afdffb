#!/usr/bin/env bash
# One session of Wine's help viewer on a help file, for the tests: run on a
# display of its own (test_support/own_display.sh), it starts winhlp32 with its own trace (WINEDEBUG=+winhelp) into
# OUT/trace.txt, waits for the window titled TITLE, takes OUT/shown.png, and
# with "click" also clicks the first popup and the first jump of the page
# (found as the leftmost and rightmost pixels in the viewer's hotspot green
# on the first line that has any), taking OUT/popup.png and OUT/jump.png.
# With VIEWER set, that program is started on the help file instead of
# winhlp32 (the machine's viewer, which starts winhlp32 itself).
# Each step is bounded in time; the prefix's Wine server is ended at the end.
#   winhlp32_session.sh OUT 'Z:\path\file.hlp' TITLE [click]
set -u
out=$1 help=$2 title=$3 mode=${4:-}
mkdir -p "$out"
rm -f "$out"/*.png "$out"/trace.txt "$out"/window.txt
export WINEDEBUG=-all,+winhelp
finish() { wineserver -k 2>/dev/null; }
trap finish EXIT
if [[ -n "${VIEWER:-}" ]]; then
  "$VIEWER" "$help" > "$out/trace.txt" 2>&1 &
else
  wine winhlp32.exe "$help" > "$out/trace.txt" 2>&1 &
fi
window=$(timeout 240 xdotool search --sync --name "^${title}\$" 2>/dev/null | head -1)
if [[ -z "$window" ]]; then
  echo "no window titled '$title' appeared" >&2
  exit 3
fi
xdotool getwindowname "$window" > "$out/window.txt"
sleep 3
import -window root "$out/shown.png"
[[ "$mode" == click ]] || exit 0

convert "$out/shown.png" txt:- | grep -i '#008000' | sed -E 's/^([0-9]+),([0-9]+):.*/\1 \2/' > "$out/green.txt"
line=$(sort -n -k2 "$out/green.txt" | head -1 | cut -d' ' -f2)
if [[ -z "$line" ]]; then
  echo "no hotspot is shown" >&2
  exit 4
fi
on_line() { awk -v y="$line" '$2 >= y && $2 <= y + 2' "$out/green.txt" | sort -n; }
read -r jump_x jump_y < <(on_line | head -1)
read -r popup_x popup_y < <(on_line | tail -1)
echo "jump at $jump_x,$jump_y; popup at $popup_x,$popup_y" > "$out/hotspots.txt"
xdotool mousemove $((popup_x - 3)) $((popup_y + 3)) click 1
sleep 3
import -window root "$out/popup.png"
# A click on the page away from the popup closes it.
xdotool mousemove "$jump_x" $((jump_y + 150)) click 1
sleep 2
xdotool mousemove $((jump_x + 3)) $((jump_y + 3)) click 1
sleep 3
import -window root "$out/jump.png"
