#!/usr/bin/env bash
# setup.sh takes the Debian mirror for JUCE's source from the machine's apt
# sources, in either format, and without one stops with a single line naming
# where it looked. Each case is an apt configuration of its own (APT_CONFIG).
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 n=0

# name | expected mirror ("" = none) | sources.list | sources.list.d/a.sources | sources.list.d/b.list
cases=(
  "nothing configured||||"
  "only security, ports and another vendor||deb http://mirror.invalid/debian-security bookworm-security main
deb http://ports.invalid/debian-ports sid main|Types: deb
URIs: https://vendor.invalid/node_20.x
Suites: nodistro
Components: main|deb [arch=amd64] https://vendor.invalid/apt stable main"
  "deb822, several URIs, trailing slash|http://mirror.invalid/debian||Types: deb
URIs: http://mirror.invalid/debian-security http://mirror.invalid/debian/
Suites: bookworm
Components: main|"
  "one-line format with options|https://proxy.invalid:3142/debian|# deb http://commented.invalid/debian bookworm main
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg arch=amd64] https://proxy.invalid:3142/debian bookworm main||"
  "deb-src line in a .list part|http://src.invalid/debian|||deb-src http://src.invalid/debian bookworm main"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r -d '' name expected list sources parts <<<"$entry" || true
  parts=${parts%$'\n'}
  n=$((n + 1))
  dir="$work/$n"
  mkdir -p "$dir/sources.list.d" "$dir/apt.conf.d" "$dir/preferences.d"
  printf 'Dir::Etc "%s";\n' "$dir" >"$dir/apt.conf"
  [ -z "$list" ] || printf '%s\n' "$list" >"$dir/sources.list"
  [ -z "$sources" ] || printf '%s\n' "$sources" >"$dir/sources.list.d/a.sources"
  [ -z "$parts" ] || printf '%s\n' "$parts" >"$dir/sources.list.d/b.list"

  status=0
  APT_CONFIG="$dir/apt.conf" bash "$setup" mirror >"$dir/out" 2>"$dir/err" || status=$?
  out=$(cat "$dir/out") err=$(cat "$dir/err")
  if [ -n "$expected" ]; then
    if [ "$status" -ne 0 ] || [ "$out" != "$expected" ] || [ -n "$err" ]; then
      echo "FAIL ($name): expected $expected, got status $status, out '$out', err '$err'" >&2
      failures=$((failures + 1))
    fi
  else
    lines=$(wc -l <"$dir/err")
    if [ "$status" -eq 0 ] || [ -n "$out" ] || [ "$lines" -ne 1 ] \
       || ! grep -qF "$dir/sources.list, $dir/sources.list.d/*.list or $dir/sources.list.d/*.sources" "$dir/err"; then
      echo "FAIL ($name): expected one line naming where it looked, got status $status, out '$out', err '$err'" >&2
      failures=$((failures + 1))
    fi
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "${#cases[@]} apt configurations give the expected mirror or the one-line error"
