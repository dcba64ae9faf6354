#!/usr/bin/env bash
# Regenerates the pictures under docs/ from the built tools: the editor in
# each of its looks and the response curves of the four modes.
set -euo pipefail
build_dir=${1:-build}
root="$(cd "$(dirname "$0")/.." && pwd)"
snap="$build_dir/tools/kelvaro-snapshot/kelvaro-snapshot"
out="$root/docs"
mkdir -p "$out"

shot() { "$snap" "$out/$1" "${@:2}" >/dev/null; echo "docs/$1"; }

shot editor-light.png  theme=light mode=med  speed=60 vent=0.9 duct=0.3 phase=2
shot editor-dark.png   theme=dark  mode=high speed=72 vent=1   duct=0.2 phase=2
shot editor-retro.png  theme=retro mode=low  speed=45 vent=0.8 duct=0.5 phase=2
shot editor-off.png    theme=dark  mode=med  speed=60 on=0 phase=2
shot editor-danger.png theme=dark  mode=high speed=130 danger=1 phase=2
shot editor-spark.png  theme=dark  mode=spark speed=80 vent=1 phase=2
shot editor-panel.png  theme=light mode=high speed=70 vent=0.8 duct=0.4 panel=1 size=large phase=2
"$snap" --curves "$out/response-curves.png" >/dev/null; echo "docs/response-curves.png"
