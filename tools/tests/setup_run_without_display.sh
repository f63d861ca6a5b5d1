#!/usr/bin/env bash
# `tools/setup run` without a usable display says so and fails at once, before it installs
# or builds anything, instead of an abort from Qt.
set -u
setup="$1"
status=0
for display in "" ":97"; do
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" timeout 20 "$setup" run 2>&1)
    rc=$?
    if [ "$rc" -ne 1 ] || ! grep -q "QT_QPA_PLATFORM=offscreen" <<<"$output"; then
        echo "DISPLAY='$display': exit $rc, output: $output"
        status=1
    fi
done
exit "$status"
