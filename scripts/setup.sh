#!/usr/bin/env bash
# Installs the Debian packages the build and tests need and fetches JUCE 8
# (Debian 13's source package) into .cache/, without touching the machine's
# own apt sources. Re-running when everything is present takes seconds.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="$root/.cache"
juce_dir="$cache/juce"
juce_version_wanted="8.0."

packages=(
  build-essential cmake ccache pkg-config dpkg-dev
  libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev
  libxrandr-dev libxrender-dev libgl1-mesa-dev
  libpng-dev libjpeg-dev libflac-dev libvorbis-dev libogg-dev libsndfile1-dev libebur128-dev
  fonts-dejavu-core xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

juce_version() {
  sed -n 's/.*project(JUCE VERSION \([0-9.]*\).*/\1/p' "$juce_dir/CMakeLists.txt" 2>/dev/null | head -n1
}

if [ -f "$juce_dir/CMakeLists.txt" ] && [[ "$(juce_version)" == ${juce_version_wanted}* ]]; then
  exit 0
fi

# Private apt configuration: one deb-src line for trixie on the same mirror
# the machine already uses.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/src"
mirror=$( { sed -n 's/^URIs:[[:space:]]*\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null;
            sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]*\)\?\([^ ]*\).*/\2/p' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null; } \
          | grep -v security | head -n1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${mirror%/} trixie main" > "$apt_dir/sources.list"
apt_opts=(-o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts=/dev/null
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
echo "setup: fetching JUCE 8 source package from $mirror (trixie)"
apt-get "${apt_opts[@]}" -qq update
(cd "$apt_dir/src" && apt-get "${apt_opts[@]}" -qq source --download-only juce)

dsc=$(ls "$apt_dir/src"/juce_8.0.*.dsc | sort -V | tail -n1)
rm -rf "$juce_dir.tmp"
dpkg-source -x "$dsc" "$juce_dir.tmp" >/dev/null
rm -rf "$juce_dir"
mv "$juce_dir.tmp" "$juce_dir"
rm -f "$cache"/juce_*.orig.tar.*

v=$(juce_version)
if [[ "$v" != ${juce_version_wanted}* ]]; then
  echo "setup: expected JUCE ${juce_version_wanted}x, found '$v'" >&2
  exit 1
fi
echo "setup: JUCE $v ready in $juce_dir"
