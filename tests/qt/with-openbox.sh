#!/usr/bin/env bash
# Runs a command on the X server in DISPLAY with openbox managing its windows, as a desktop
# would: openbox frames them after they are mapped.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
zelmo_start_wm
"$@"
