#!/usr/bin/env bash
# Copies the built VST3 bundle into the per-user VST3 folder, replacing any
# earlier copy as a whole so no stale file survives.
set -euo pipefail
build_dir=$1
dest_dir=$2
bundle="$build_dir/src/Kelvaro_artefacts/${BUILD_TYPE:-Release}/VST3/Kelvaro.vst3"
[ -d "$bundle" ] || { echo "install: no bundle at $bundle" >&2; exit 1; }
mkdir -p "$dest_dir"
rm -rf "$dest_dir/Kelvaro.vst3.new"
cp -R "$bundle" "$dest_dir/Kelvaro.vst3.new"
rm -rf "$dest_dir/Kelvaro.vst3"
mv "$dest_dir/Kelvaro.vst3.new" "$dest_dir/Kelvaro.vst3"
echo "Installed $dest_dir/Kelvaro.vst3"
