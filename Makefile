# Thin front over CMake. `make run` plays the game on the sample data,
# `make test` builds with sanitizers and runs every test headless.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps run test bench fuzz clean

all: $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

deps:
	@bash cmake/Dependencies.sh

$(RELEASE)/build.ninja: | deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DYMB_TESTS=OFF

run: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target ymb sample_data
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: the game needs a window. Run it under Xvfb, e.g.:"; \
	  echo "  xvfb-run -s '-screen 0 1024x768x24' make run"; \
	  exit 1; \
	fi
	cd $(RELEASE)/run && ../src/ymb

test: deps
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYMB_SANITIZE=ON -DYMB_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 300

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
