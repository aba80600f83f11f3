# Tolvane: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD       ?= build
BUILD_TYPE  ?= RelWithDebInfo
CMAKE_FLAGS ?=
ARGS        ?=
JOBS        ?= $(shell nproc)
PREFIX      ?= $(HOME)/.local

.PHONY: all deps configure build run test bench test-asan install clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/tolvane $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer (leak reports off: Qt's
# own process-lifetime allocations would drown ours).
test-asan:
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	$(MAKE) test BUILD=build-asan BUILD_TYPE=Debug CMAKE_FLAGS="-DTOLVANE_SANITIZE=ON"

# The program and its desktop entry (the handler of tolvanepro:// links) under PREFIX.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	-update-desktop-database $(PREFIX)/share/applications 2>/dev/null

bench:
	$(MAKE) build BUILD=build-bench BUILD_TYPE=Release CMAKE_FLAGS="-DTOLVANE_BUILD_BENCH=ON -DTOLVANE_BUILD_TESTS=OFF"
	cmake --build build-bench --target benchmarks -j $(JOBS)
	@echo "Benchmarks built in build-bench/bench/ (run each bench_* there)."

clean:
	rm -rf build build-asan build-bench
