#!/usr/bin/env bash
# Throughput of kelvaro-render's batch form at 1 and 2 jobs (or JOBS_LIST):
# FILES one-minute stereo files at 48 kHz, made with the demo signal, in a
# scratch folder that is removed afterwards. Prints wall time, CPU time and
# the machine's load before each run, since other work skews the figures.
set -euo pipefail

tool=${1:-build/tools/kelvaro-render/kelvaro-render}
files=${FILES:-20}
jobs_list=${JOBS_LIST:-"1 2"}
rounds=${ROUNDS:-1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$tool" demo "$scratch/gen" --seconds 60 >/dev/null
for i in $(seq -w 1 "$files"); do cp "$scratch/gen/demo-input.wav" "$scratch/in$i.wav"; done

for round in $(seq "$rounds"); do
  for jobs in $jobs_list; do
    rm -rf "$scratch/out"
    load=$(cut -d' ' -f1 /proc/loadavg)
    start=$(date +%s.%N)
    times=$( { /usr/bin/time -f '%U %S' "$tool" "$scratch"/in*.wav --out-dir "$scratch/out" --jobs "$jobs" >/dev/null; } 2>&1 | tail -1)
    end=$(date +%s.%N)
    awk -v j="$jobs" -v s="$start" -v e="$end" -v t="$times" -v n="$files" -v l="$load" -v r="$round" 'BEGIN {
      split(t, c, " "); wall = e - s
      printf "round %d  jobs %d  %6.2f s wall  %6.2f s cpu  %6.1fx real time  (load before: %s)\n", r, j, wall, c[1] + c[2], n * 60 / wall, l }'
  done
done
