#!/usr/bin/env bash
# Every format is built beside the VST3 with the same identity and parameters:
# the LV2 bundle's descriptions name the plug-in, its maker and all six
# parameters, and leave out what is empty; the standalone application exists.
set -euo pipefail
artefacts=$1
lv2="$artefacts/LV2/Kelvaro.lv2"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -f "$lv2/manifest.ttl" ] || fail "no LV2 manifest in $lv2"
grep -q "urn:vellmoor:kelvaro" "$lv2/manifest.ttl" || fail "manifest does not name urn:vellmoor:kelvaro"
compgen -G "$lv2/*.so" >/dev/null || fail "no LV2 binary"

descriptions=$(cat "$lv2"/*.ttl)
for text in '"Kelvaro"' 'Vellmoor' '"Fan Speed"' '"Mode"' '"Theme"' '"Vent"' '"Duct"' '"On"'; do
  grep -qF "$text" <<<"$descriptions" || fail "LV2 descriptions lack $text"
done

# An empty IRI `<>` resolves to the file itself, so hosts would show the
# bundle's path where a value was left empty.
if grep -nF '<>' "$lv2"/*.ttl >&2; then
  fail "LV2 descriptions hold empty IRIs (above)"
fi

[ -x "$artefacts/Standalone/Kelvaro" ] || fail "no standalone application"
echo "LV2 and Standalone formats present"
