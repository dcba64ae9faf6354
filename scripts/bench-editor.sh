#!/usr/bin/env bash
# CPU use of the editor in a real window under Xvfb: Light at Small, then
# every look at Large, at the busiest setting (speed 99 in HIGH, vent 1;
# danger 149) and at a typical one (speed 60 in MED, vent 0.7).
set -euo pipefail
tool=${BUILD_DIR:-build}/bench/kelvaro_editor_cpu
seconds=${SECONDS_EACH:-10}

echo "Editor in a real window (Xvfb), ${seconds} s each, CPU as a share of one core:"
run() { xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$tool" "$@"; }
for setting in typical busiest; do
  run light small "$seconds" "$setting"
  for look in light dark retro off danger spark; do
    run "$look" large "$seconds" "$setting"
  done
done
