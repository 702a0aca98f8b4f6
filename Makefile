# Kolvar: `make run` builds and starts the editor on a working copy of the samples;
# `make test` builds and runs every test, then again under AddressSanitizer + UBSan;
# `make lint` checks the formatting and runs clang-tidy; `make fuzz` runs the fuzz targets.

JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
# The builds below are CMake's own makefiles: without this every one of them floods the output
# with "Entering directory" lines.
MAKEFLAGS += --no-print-directory
BUILD   ?= build
ASAN    ?= build-asan
BENCH   ?= build-bench
BENCH_BASELINE ?=
FUZZ    ?= build-fuzz
PREFIX  ?= /usr/local
FUZZ_SECONDS ?= 30
FUZZ_CXX ?= clang++-14

.PHONY: all deps build test test-fast lint run bench fuzz install clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test: test-fast
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DKOLVAR_SANITIZE=ON
	cmake --build $(ASAN) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j$(JOBS)

# clang-tidy reads the compile database of the normal build, so that is configured first.
lint:
	@scripts/install-deps.sh lint
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	JOBS=$(JOBS) scripts/lint.sh $(BUILD)

# Builds the program alone, not the tests: a fresh clone shows the editor after one compile.
run: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target kolvar
	@scripts/prepare-run.sh $(BUILD)
	cd run && ../$(BUILD)/src/cli/kolvar SAMPLES.MIX

# Every performance figure beside its bar; fails when one is missed. BENCH_BASELINE=DIR (a bench
# build of another tree) measures each figure there too, in the same run, as the "old" column.
bench: deps
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DKOLVAR_BENCH=ON -DKOLVAR_TESTS=OFF
	cmake --build $(BENCH) -j$(JOBS)
	bench/bars.sh $(BENCH) $(BENCH_BASELINE)

fuzz:
	@scripts/install-deps.sh fuzz
	CXX=$(FUZZ_CXX) cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLVAR_FUZZ=ON
	cmake --build $(FUZZ) -j$(JOBS)
	@for f in $(FUZZ)/fuzz/fuzz_*; do \
	  name=$$(basename $$f); dict=""; flags=""; \
	  [ -f fuzz/$$name.dict ] && dict="-dict=fuzz/$$name.dict"; \
	  [ -f fuzz/$$name.flags ] && flags=$$(cat fuzz/$$name.flags); \
	  mkdir -p $(FUZZ)/corpus/$$name; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$dict $$flags $(FUZZ)/corpus/$$name fuzz/seeds/$$name || exit 1; \
	done

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN) $(BENCH) $(FUZZ) run
