#!/usr/bin/env bash
# Installs the built plug-in bundles into the per-user folders hosts scan:
# VST3 into ~/.vst3, LV2 into ~/.lv2. Each bundle replaces any earlier copy
# as a whole, so no stale file survives.
set -euo pipefail
build_dir=$1
vst3_dir=${VST3_DIR:-$HOME/.vst3}
lv2_dir=${LV2_DIR:-$HOME/.lv2}
artefacts="$build_dir/src/Kelvaro_artefacts/${BUILD_TYPE:-Release}"

install_bundle() {
  local bundle=$1 dest_dir=$2
  [ -d "$bundle" ] || { echo "install: no bundle at $bundle" >&2; exit 1; }
  local name
  name=$(basename "$bundle")
  mkdir -p "$dest_dir"
  rm -rf "$dest_dir/$name.new"
  cp -R "$bundle" "$dest_dir/$name.new"
  rm -rf "${dest_dir:?}/$name"
  mv "$dest_dir/$name.new" "$dest_dir/$name"
  echo "Installed $dest_dir/$name"
}

install_bundle "$artefacts/VST3/Kelvaro.vst3" "$vst3_dir"
install_bundle "$artefacts/LV2/Kelvaro.lv2" "$lv2_dir"
echo "Standalone application: $artefacts/Standalone/Kelvaro"
