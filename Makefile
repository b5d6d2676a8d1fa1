# Thin front over CMake. `make run` plays the game on the sample data,
# `make test` builds with sanitizers and runs every test headless.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
# The shuffled run's order; any seed must pass (the day of the year varies it).
SHUFFLE_SEED ?= $(shell expr $$(date +%j) + 0)

.PHONY: all deps run test bench fuzz clean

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

test: deps
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYMB_SANITIZE=ON -DYMB_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	@# A warning in the project's own code fails the build that brings it in.
	bash -o pipefail -c 'cmake --build $(ASAN) -j $(JOBS) 2>&1 | tools/check-warnings.sh'
	cd $(ASAN) && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 300
	@# CTest starts one process per test; each program must also pass as one
	@# process in any order, so every program runs once more, shuffled.
	@cd $(ASAN) && for t in tests/test_*; do \
	  [ -x $$t ] || continue; \
	  echo "== $$t shuffled, seed $(SHUFFLE_SEED)"; \
	  SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ./$$t --gtest_shuffle --gtest_random_seed=$(SHUFFLE_SEED) --gtest_brief=1 || exit 1; \
	done

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DYMB_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	cmake --build build/bench --target run_benchmarks

fuzz: deps
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYMB_FUZZ=ON -DYMB_TESTS=OFF -DYMB_BENCH=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	cmake --build $(FUZZ) -j $(JOBS)
	@tools/fuzz/run-all.sh $(FUZZ) $(FUZZ_SECONDS)

clean:
	rm -rf build
