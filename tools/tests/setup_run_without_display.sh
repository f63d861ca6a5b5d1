#!/usr/bin/env bash
# `tools/setup run` without a usable display says so and fails at once, before it installs
# or builds anything, instead of an abort from Qt: with Qt's default platform and with its X11
# platform asked for by name.
set -u
setup="$1"

# A display number no X server answers on now, so the run must be refused whatever other
# displays this machine runs; with none free the check cannot be made safely.
unused=""
for n in $(seq 97 999); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        unused=":$n"
        break
    fi
done
if [ -z "$unused" ]; then
    echo "every display from :97 to :999 is in use"
    exit 1
fi

status=0
for display in "" "$unused"; do
    output=$(env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM DISPLAY="$display" timeout 20 "$setup" run 2>&1)
    rc=$?
    if [ "$rc" -ne 1 ] || ! grep -q "QT_QPA_PLATFORM=offscreen" <<<"$output"; then
        echo "DISPLAY='$display': exit $rc, output: $output"
        status=1
    fi
done
# A Wayland display or session named serves only with Qt's Wayland platform; without it Qt
# takes X, and the refusal advises only what works.
if ! dpkg -s qt6-wayland >/dev/null 2>&1; then
    for wayland in "WAYLAND_DISPLAY=wayland-0" "XDG_SESSION_TYPE=wayland"; do
        output=$(env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM -u DISPLAY "$wayland" timeout 20 "$setup" run 2>&1)
        rc=$?
        if [ "$rc" -ne 1 ] || ! grep -q "No display found: set DISPLAY" <<<"$output" || grep -q "WAYLAND_DISPLAY" <<<"$output"; then
            echo "$wayland without DISPLAY: exit $rc, output: $output"
            status=1
        fi
    done
fi
# Qt's X11 platform asked for by name needs an X server just the same; the refusal names the
# variable that is missing, not the platform as a display.
for display in "" "$unused"; do
    for platform in xcb "xcb:nograb"; do
        output=$(env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORM="$platform" DISPLAY="$display" timeout 20 "$setup" run 2>&1)
        rc=$?
        expected="DISPLAY is not set"
        [ -n "$display" ] && expected="No X server is running on display $display"
        if [ "$rc" -ne 1 ] || ! grep -qF "$expected" <<<"$output" || grep -qF "\"$platform\"" <<<"$output"; then
            echo "QT_QPA_PLATFORM=$platform DISPLAY='$display': exit $rc, output: $output"
            status=1
        fi
    done
done
# The offscreen platform would start a launcher nobody sees and that never ends.
output=$(env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 20 "$setup" run 2>&1)
rc=$?
if [ "$rc" -ne 1 ] || ! grep -q "never end" <<<"$output"; then
    echo "QT_QPA_PLATFORM=offscreen: exit $rc, output: $output"
    status=1
fi
exit "$status"
