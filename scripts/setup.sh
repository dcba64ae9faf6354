#!/usr/bin/env bash
# Installs the Debian packages the build and tests need and fetches JUCE 8
# (Debian 13's source package) into .cache/, without touching the machine's
# own apt sources. Re-running when everything is present takes seconds.
#   scripts/setup.sh          install and fetch what is missing
#   scripts/setup.sh mirror   print the Debian mirror JUCE's source comes from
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

# The Debian mirror among the machine's apt sources (where apt itself looks:
# APT_CONFIG or Dir::Etc move them), in either format. The archive sits at
# .../debian on a mirror; security updates, ports and other vendors' sources
# live elsewhere and do not carry trixie's juce.
debian_mirror() {
  local sources_list sources_parts mirror
  eval "$(apt-config shell sources_list Dir::Etc::sourcelist/f sources_parts Dir::Etc::sourceparts/d)"
  sources_parts=${sources_parts%/}
  mirror=$( { sed -n 's/^URIs:[[:space:]]*//p' "$sources_parts"/*.sources 2>/dev/null | tr -s ' \t' '\n'
              sed -n 's/^[[:space:]]*deb\(-src\)\{0,1\}[[:space:]]\{1,\}\(\[[^]]*\][[:space:]]*\)\{0,1\}\([^[:space:]]*\).*/\3/p' \
                "$sources_list" "$sources_parts"/*.list 2>/dev/null; } \
            | grep -m1 -E '^[a-z+]+://[^[:space:]]*/debian/?$' || true)
  if [ -z "$mirror" ]; then
    echo "setup: no Debian mirror (a URI ending in /debian) in $sources_list, $sources_parts/*.list or $sources_parts/*.sources" >&2
    return 1
  fi
  echo "${mirror%/}"
}

if [ "${1:-}" = mirror ]; then
  debian_mirror
  exit
fi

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
mirror=$(debian_mirror)
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror trixie main" > "$apt_dir/sources.list"
apt_opts=(-o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts=/dev/null
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
# Run as root, apt downloads as its user _apt, which must be able to write the
# private folders; where a folder above them is closed to _apt (a private
# clone), it downloads as root, said here rather than warned about each time.
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
  chown -R _apt "$apt_dir/lists" "$apt_dir/cache" "$apt_dir/src"
  runuser -u _apt -- test -w "$apt_dir/src" || apt_opts+=(-o APT::Sandbox::User=root)
fi
echo "setup: fetching JUCE 8 source package from $mirror (trixie)"
apt-get "${apt_opts[@]}" -qq update
(cd "$apt_dir/src" && apt-get "${apt_opts[@]}" -qq source --download-only juce)

dsc=$(ls "$apt_dir/src"/juce_8.0.*.dsc | sort -V | tail -n1)
rm -rf "$juce_dir.tmp"
# apt has checked each file of the package against the archive's signed index
# (signed-by above); as apt-get source itself does, dpkg-source does not check
# again with the maintainer's own key, which this machine has no keyring for.
dpkg-source --no-check -x "$dsc" "$juce_dir.tmp" >/dev/null
rm -rf "$juce_dir"
mv "$juce_dir.tmp" "$juce_dir"
rm -f "$cache"/juce_*.orig.tar.*

v=$(juce_version)
if [[ "$v" != ${juce_version_wanted}* ]]; then
  echo "setup: expected JUCE ${juce_version_wanted}x, found '$v'" >&2
  exit 1
fi
echo "setup: JUCE $v ready in $juce_dir"
