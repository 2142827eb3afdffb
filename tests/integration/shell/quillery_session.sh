#!/usr/bin/env bash
# One start of Quillery through the shell of a machine, for the tests, run on
# a display of its own (test_support/own_display.sh). It opens TARGET (a
# shell link or a document) with "machine run", waits for Quillery's about
# box and writes what the process
# showing it is into OUT/process.txt: its program file, its working folder,
# then its command line, one word a line. It closes the box with Enter,
# waits for the main window, lists the names of the program's windows in
# OUT/windows.txt, takes OUT/screen.png (the whole screen) and OUT/main.png
# (the main window cut out of it) and ends the program.
# Each wait is bounded in time.
#   quillery_session.sh OUT MACHINE_TOOL MACHINE_FOLDER TARGET
set -u
out=$1 tool=$2 machine=$3 target=$4
mkdir -p "$out"
rm -f "$out/process.txt" "$out/windows.txt" "$out"/*.png
QT_QPA_PLATFORM=xcb "$tool" --machine "$machine" run "$target" > "$out/run.txt" 2>&1 &
run=$!
about=$(timeout 90 xdotool search --sync --onlyvisible --name '^About Screen$' 2>/dev/null | head -1)
if [[ -z "$about" ]]; then
  echo "no about box appeared" >&2
  kill "$run" 2>/dev/null
  exit 3
fi
pid=$(xdotool getwindowpid "$about")
{
  readlink "/proc/$pid/exe"
  readlink "/proc/$pid/cwd"
  tr '\0' '\n' < "/proc/$pid/cmdline"
} > "$out/process.txt"
timeout 10 xdotool windowfocus --sync "$about"
xdotool key Return
main=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Windows Quillery$' 2>/dev/null | head -1)
if [[ -z "$main" ]]; then
  echo "the main window did not appear" >&2
  kill "$pid" 2>/dev/null
  exit 4
fi
sleep 2
# Every window the program shows now, by name: only the main window when the
# start went well (a message box would say what went wrong).
for window in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
  xdotool getwindowname "$window"
done | grep -v "^$" | sort > "$out/windows.txt"
# The whole screen, and the main window cut out of it.
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program ended by itself; what it printed:" >&2
  cat "$out/run.txt" >&2
  exit 6
fi
timeout 60 import -window root "$out/screen.png"
# The main window's place, looked up again by name: the window first found
# may have been replaced by the program since (a window is made anew when
# its kind changes), and its id then names nothing.
geometry=""
for attempt in 1 2 3 4 5; do
  main=$(xdotool search --onlyvisible --pid "$pid" --name '^Windows Quillery$' 2>/dev/null | head -1)
  [[ -n "$main" ]] && geometry=$(xdotool getwindowgeometry --shell "$main" 2>/dev/null) && break
  sleep 1
done
if [[ -z "$geometry" ]]; then
  echo "the main window's place could not be read" >&2
  kill "$pid" 2>/dev/null
  exit 7
fi
eval "$geometry"
convert "$out/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/main.png"
kill "$pid"
wait "$run"
[[ -s "$out/main.png" ]] || exit 5
