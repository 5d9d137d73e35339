#!/usr/bin/env bash
# Runs a command on the X server in DISPLAY with openbox managing its windows, as a desktop
# would: openbox frames them after they are mapped.
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
"$@"
