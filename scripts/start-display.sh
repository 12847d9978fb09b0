#!/bin/bash
# Sourced. Makes sure an X display is reachable: uses $DISPLAY when it answers,
# otherwise starts Xvfb (1024 x 768, 24 bits) on a free number. Sets
# ALMANOOK_XVFB_PID when it started one, so the caller can stop it.
ALMANOOK_XVFB_PID=""
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  return 0 2>/dev/null || exit 0
fi
for number in $(seq 90 140); do
  if [ ! -e "/tmp/.X${number}-lock" ] && [ ! -e "/tmp/.X11-unix/X${number}" ]; then
    Xvfb ":${number}" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    ALMANOOK_XVFB_PID=$!
    export DISPLAY=":${number}"
    for _ in $(seq 1 100); do
      if xdpyinfo >/dev/null 2>&1; then break; fi
      sleep 0.1
    done
    break
  fi
done
if ! xdpyinfo >/dev/null 2>&1; then
  echo "Could not start an X display (Xvfb)" >&2
  return 1 2>/dev/null || exit 1
fi
