#!/usr/bin/env bash
# Runs COMMAND on a virtual display of its own, for the tests that need a
# real X server. Xvfb picks a free display number itself (-displayfd), so
# sessions started at the same moment never share or fight over one, which
# "xvfb-run -a" cannot promise. The server is ended with the command, whose
# exit code this script returns.
#   own_display.sh COMMAND [ARGUMENT...]
set -u
numbers=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$numbers" 2> "$numbers.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$numbers" "$numbers.log"' EXIT
for _ in $(seq 100); do
  [[ -s "$numbers" ]] && break
  sleep 0.1
done
if [[ ! -s "$numbers" ]]; then
  echo "the virtual display did not start: $(cat "$numbers.log")" >&2
  exit 2
fi
export DISPLAY=":$(head -1 "$numbers")"
# In the background, so that a time-out's signal ends the command at once.
"$@" &
command=$!
trap 'kill "$command" 2>/dev/null; exit 143' TERM INT
wait "$command"
