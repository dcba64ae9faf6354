#!/usr/bin/env bash
# Instrumented test runs, each in a build folder of its own:
#   sanitizers   the whole suite under ASan+UBSan (build-asan), the host
#                torture tests under TSan (build-tsan)
#   asan | tsan  one of the two
#   fuzz-short   each libFuzzer target for FUZZ_SECONDS (default 20), fixed seed (build-fuzz)
#   fuzz         the same for longer with a fresh seed (FUZZ_SECONDS, default 600)
#   all          sanitizers, then fuzz-short
# Any sanitizer report or fuzzer finding fails the run. Build folders can be
# moved with ASAN_DIR, TSAN_DIR and FUZZ_DIR; JOBS sets the parallelism and
# CMAKE_ARGS adds configure arguments.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

jobs=${JOBS:-$(nproc)}
asan_dir=${ASAN_DIR:-build-asan}
tsan_dir=${TSAN_DIR:-build-tsan}
fuzz_dir=${FUZZ_DIR:-build-fuzz}
suppressions="$root/scripts/sanitizer-suppressions"

# Compiles go through ccache; instrumented objects are cache entries of their own.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
# Debug info names the build folder; left out of the key, every clone shares
# the entries (as the Makefile sets it, so direct runs and make runs agree).
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# Tests of targets an instrumented folder does not build (the format checks
# read the Standalone and LV2 builds; NOT_BUILT marks skipped binaries).
not_here='_NOT_BUILT$|^Formats\.'

stage() { printf '\n== hardening: %s\n' "$*"; }

seconds_since() { echo $(( $(date +%s) - $1 )); }

configure() { # dir, sanitizer, extra cmake arguments...
  local dir=$1 sanitizer=$2
  shift 2
  # CMAKE_ARGS (from make, e.g. another JUCE tree) applies here too; split on blanks.
  # shellcheck disable=SC2086
  # Warnings and errors show; the progress lines ("-- ...") do not.
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_SANITIZE="$sanitizer" ${CMAKE_ARGS:-} "$@" --log-level=WARNING \
    | sed '/^-- /d'
}

build() { # dir, targets...
  local dir=$1
  shift
  cmake --build "$dir" --parallel "$jobs" --target "$@"
}

run_asan() {
  local start
  start=$(date +%s)
  stage "ASan+UBSan: build ($asan_dir)"
  configure "$asan_dir" address
  # kelvaro_realtime_tests replaces operator new and delete with malloc and
  # free; ASan still sees every allocation through those, so it runs too.
  # The build runs the plug-in once (JUCE's VST3 manifest helper); that is
  # not a test, so leaks are not counted there.
  ASAN_OPTIONS=detect_leaks=0 build "$asan_dir" kelvaro_tests kelvaro_realtime_tests kelvaro_host_tests
  echo "built in $(seconds_since "$start") s"

  start=$(date +%s)
  stage "ASan+UBSan: whole suite"
  ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions/ubsan.supp" \
  LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0" \
    ctest --test-dir "$asan_dir" --output-on-failure --parallel "$jobs" --timeout 900 -E "$not_here"
  echo "ran in $(seconds_since "$start") s"
}

run_tsan() {
  local start
  start=$(date +%s)
  stage "TSan: build ($tsan_dir)"
  configure "$tsan_dir" thread
  build "$tsan_dir" kelvaro_host_tests
  echo "built in $(seconds_since "$start") s"

  start=$(date +%s)
  stage "TSan: host torture tests"
  # Lock-order checking is off: JUCE's MessageManager::Lock leaves its entry
  # mutex locked when taken on the message thread (see tsan.supp), and the
  # deadlock detector, counting each as still held, aborts after 64 of them.
  # Data races are still reported.
  TSAN_OPTIONS="halt_on_error=1:detect_deadlocks=0:suppressions=$suppressions/tsan.supp" \
    ctest --test-dir "$tsan_dir" --output-on-failure --parallel "$jobs" --timeout 900 -R '^HostTorture\.'
  echo "ran in $(seconds_since "$start") s"
}

fuzz_targets=(state preset_file value_text)

run_fuzz() { # seconds per target, then "fixed" for a fixed seed
  local seconds=$1 start name corpus log seed_args=()
  # The short run inside `make test` takes the same mutations every time, so
  # a fresh clone passes or fails alike on every run; longer runs explore.
  [[ ${2:-} == fixed ]] && seed_args=(-seed=1)
  start=$(date +%s)
  stage "libFuzzer: build ($fuzz_dir, clang-14)"
  CC=clang-14 CXX=clang++-14 configure "$fuzz_dir" fuzzer
  build "$fuzz_dir" $(printf 'kelvaro_%s_fuzzer ' "${fuzz_targets[@]}")
  echo "built in $(seconds_since "$start") s"

  mkdir -p "$fuzz_dir/findings"
  for name in "${fuzz_targets[@]}"; do
    corpus=${name//_/-}
    log="$fuzz_dir/findings/$name.log"
    start=$(date +%s)
    stage "libFuzzer: $name for $seconds s"
    # New inputs go to the build folder's corpus; the committed seeds are only read.
    mkdir -p "$fuzz_dir/corpus/$corpus"
    if ! ASAN_OPTIONS="halt_on_error=1:detect_leaks=1" \
         UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions/ubsan.supp" \
         LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0" \
         "$fuzz_dir/fuzz/kelvaro_${name}_fuzzer" "$fuzz_dir/corpus/$corpus" "fuzz/corpus/$corpus" \
           "${seed_args[@]}" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
           -dict="fuzz/$corpus.dict" -artifact_prefix="$fuzz_dir/findings/$name-" >"$log" 2>&1; then
      tail -n 60 "$log" >&2
      echo "fuzzer $name found a problem; the input is in $fuzz_dir/findings/, the log in $log" >&2
      return 1
    fi
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" | sed 's/^/  /'
    echo "ran in $(seconds_since "$start") s"
  done
}

case "${1:-}" in
  sanitizers) run_asan; run_tsan ;;
  asan) run_asan ;;
  tsan) run_tsan ;;
  fuzz-short) run_fuzz "${FUZZ_SECONDS:-20}" fixed ;;
  fuzz) run_fuzz "${FUZZ_SECONDS:-600}" ;;
  all) run_asan; run_tsan; run_fuzz "${FUZZ_SECONDS:-20}" fixed ;;
  *) sed -n '2,11s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
esac
