# Thin front over CMake. `make run` plays the game on the sample data,
# `make test` builds with sanitizers and runs every test headless (and builds
# the optimised game too, for the warnings only it shows).
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
# The run's seed: it deals each test program's files to its shards and
# shuffles every shard; any seed must pass (the day of the year varies it).
SHUFFLE_SEED ?= $(shell expr $$(date +%j) + 0)
TEST_ENV := SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps run test test-one asan-configure bench fuzz clean gc-stress play-coverage

all: $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

deps:
	@bash cmake/Dependencies.sh

$(RELEASE)/build.ninja: | deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DYMB_TESTS=OFF

run: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target ymb ymb-sim sample_data
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: the game needs a window. Run it under Xvfb, e.g.:"; \
	  echo "  xvfb-run -s '-screen 0 1024x768x24' make run"; \
	  exit 1; \
	fi
	cd $(RELEASE)/run && ../src/ymb

# Full debug information, without GCC's variable-location tracking: at -O1 that
# pass took 40 % of a test file's compile; sanitizer reports need only lines.
asan-configure: deps
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYMB_SANITIZE=ON -DYMB_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g -fno-var-tracking"

# CTest runs every test program as a few shuffled shards (each test once, in
# one process with the others of its file), the fuzz corpora and the tool tests.
test: asan-configure $(RELEASE)/build.ninja
	@# A warning in the project's own code fails the build that brings it in:
	@# the sanitizer build's, and the optimised one's (`make all`), where
	@# inlining lets the compiler follow values further (a format's output
	@# against its buffer) and warn where -O1 does not. The optimised tree is
	@# built for its compiles alone (target compiled_code): its sample data
	@# would only be made to be left unused.
	bash -o pipefail -c 'cmake --build $(ASAN) -j $(JOBS) 2>&1 | tools/check-warnings.sh'
	bash -o pipefail -c 'cmake --build $(RELEASE) -j $(JOBS) --target compiled_code 2>&1 | tools/check-warnings.sh'
	@echo "Test seed $(SHUFFLE_SEED) (make test SHUFFLE_SEED=N repeats another day's run)"
	cd $(ASAN) && $(TEST_ENV) GTEST_RANDOM_SEED=$(SHUFFLE_SEED) \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

# The collector stress build: a full collection at every allocation that may
# collect, over the script runtime's and compiler's suites. Without the
# sanitizers and at -O2 it runs in well under an hour; the cases named in
# GC_STRESS_SKIP nest 10,000 levels deep, where a collection per allocation
# is quadratic (hours).
GC_STRESS := build/gc-stress
GC_STRESS_SKIP := LibraryNativeCall.NestedContainersPrintUpToTheDepthLimit
gc-stress: deps
	cmake -S . -B $(GC_STRESS) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O2" \
	  -DYMB_SANITIZE=OFF -DYMB_GC_STRESS=ON -DYMB_BENCH=OFF
	cmake --build $(GC_STRESS) -j $(JOBS) --target test_script_runtime test_script_compiler
	cd $(GC_STRESS) && $(TEST_ENV) tests/test_script_runtime
	cd $(GC_STRESS) && $(TEST_ENV) tests/test_script_compiler --gtest_filter=-$(GC_STRESS_SKIP)

# One test case (or a GoogleTest filter) in whichever program has it, on the
# programs as last built (`make test`, or `cmake --build build/asan --target
# test_game` after a change): make test-one T=Suite.Case
test-one:
	@if [ -z "$(T)" ]; then echo "usage: make test-one T=Suite.Case (a GoogleTest filter)" >&2; exit 2; fi
	@find $(ASAN)/tests -maxdepth 1 -name 'test_*' -type f -perm -u+x 2>/dev/null | grep -q . || \
	  { echo "no test programs built yet: run make test first" >&2; exit 2; }
	@cd $(ASAN) && found=0; for t in tests/test_*; do \
	  [ -x $$t ] || continue; \
	  $$t --gtest_list_tests --gtest_filter='$(T)' | grep -q '^  ' || continue; \
	  found=1; $(TEST_ENV) ./$$t --gtest_filter='$(T)' || exit 1; \
	done; \
	[ $$found = 1 ] || { echo "no test matches $(T)" >&2; exit 1; }

# What play reaches: the game built with clang's source coverage plays the
# whole games, the sample buttons files, the simulator's tests and a long
# random play, and runs in a window under Xvfb; then it prints per folder the
# share of functions reached and those never reached, and checks the list of
# docs/play-coverage.md. PLAY_COVERAGE_FLAGS passes options to the script
# (--update rewrites the list; tools/play-coverage/play-coverage.py says more).
# The programs it builds write no profile while the build runs them.
COVERAGE := build/coverage
PLAY_COVERAGE_FLAGS ?=
play-coverage: deps
	cmake -S . -B $(COVERAGE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYMB_PLAY_COVERAGE=ON -DYMB_BENCH=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-O1" -DCMAKE_C_FLAGS_DEBUG="-O1"
	LLVM_PROFILE_FILE=/dev/null cmake --build $(COVERAGE) -j $(JOBS) --target ymb-sim test_sim ymb sample_data
	python3 tools/play-coverage/play-coverage.py $(COVERAGE) --jobs $(JOBS) $(PLAY_COVERAGE_FLAGS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DYMB_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	cmake --build build/bench --target run_benchmarks

fuzz: deps
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYMB_FUZZ=ON -DYMB_TESTS=OFF -DYMB_BENCH=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets
	@tools/fuzz/run-all.sh $(FUZZ) $(FUZZ_SECONDS)

clean:
	rm -rf build
