# Two entry points: `make run` (build, install, show what a host sees) and
# `make test` (build and run the whole suite). Both do all set-up themselves.
MAKEFLAGS += --no-print-directory
SHELL := /bin/bash
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
VST3_DIR ?= $(HOME)/.vst3
CMAKE_ARGS ?=

export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_DIR ?= $(HOME)/.cache/ccache
export CCACHE_MAXSIZE ?= 5G
# Debug-info builds (the sanitizer ones) then share cache entries between clones.
export CCACHE_NOHASHDIR ?= 1

.PHONY: setup configure build test check install run hardening fuzz docs bench reference-pictures clean

setup:
	@bash scripts/setup.sh

# Warnings and errors show; CMake's progress lines ("-- ...") do not.
configure: setup
	@set -o pipefail; cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) --log-level=WARNING \
		| sed '/^-- /d'

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

# The whole suite: the plain build's tests, then the instrumented stages
# (ASan+UBSan, TSan, a short run of each fuzzer; see `hardening` below).
TEST_FUZZ_SECONDS ?= 20
test: check
	@FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) JOBS=$(JOBS) CMAKE_ARGS="$(CMAKE_ARGS)" bash scripts/hardening.sh all

# Only the plain build's tests: the quick loop while developing.
check: build
	@cd $(BUILD_DIR) && ctest --output-on-failure --parallel $(JOBS)

install: build
	@BUILD_TYPE=$(BUILD_TYPE) VST3_DIR=$(VST3_DIR) bash scripts/install.sh $(BUILD_DIR)

DEMO_DIR ?= $(CURDIR)/out/demo

# The main job: what a host sees of the installed plug-in, then a demo signal
# rendered through it with each preset, with a picture of the editor for each.
run: install
	@$(BUILD_DIR)/tools/kelvaro-render/kelvaro-render info --plugin $(VST3_DIR)/Kelvaro.vst3
	@echo
	@$(BUILD_DIR)/tools/kelvaro-render/kelvaro-render demo $(DEMO_DIR) --plugin $(VST3_DIR)/Kelvaro.vst3

# Instrumented runs: the suite under ASan+UBSan, the host torture tests under
# TSan, and a short run of each libFuzzer target (scripts/hardening.sh).
hardening: setup
	@FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) JOBS=$(JOBS) CMAKE_ARGS="$(CMAKE_ARGS)" bash scripts/hardening.sh all

FUZZ_SECONDS ?= 600
fuzz: setup
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) CMAKE_ARGS="$(CMAKE_ARGS)" bash scripts/hardening.sh fuzz

# Regenerates the README's pictures under docs/.
docs: build
	@bash scripts/make-docs.sh $(BUILD_DIR)

# Redraws the pictures the suite compares the surface's renderer against.
# Only for a deliberate change of the picture; the suite never writes them.
reference-pictures: build
	@rm -f tests/pictures/reference/*.png
	@$(BUILD_DIR)/tests/kelvaro-reference-pictures tests/pictures/reference

# The benchmarks, then the whole editor in a real window (Xvfb) for
# EDITOR_SECONDS in each look: Light at both sizes, every look at Large.
EDITOR_SECONDS ?= 10
bench: build
	@$(BUILD_DIR)/bench/kelvaro_bench
	@BUILD_DIR=$(BUILD_DIR) SECONDS_EACH=$(EDITOR_SECONDS) bash scripts/bench-editor.sh

clean:
	@rm -rf $(BUILD_DIR)
