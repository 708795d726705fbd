# A thin front over CMake: every target first makes sure the Debian packages of its layers are
# there (tools/packages/LAYER.txt): the build layer for building and running, and each target that
# tests, packages or cross-builds adds the layer of its own tools.
BUILD      ?= build
ASAN_BUILD ?= build/asan
FUZZ_BUILD ?= build/fuzz
SOAK_ASAN_BUILD ?= build/soak-asan
ARM64_BUILD ?= build/arm64
WINDOWS_BUILD ?= build/windows
BARE_LOGS ?= build/bare
# The Debian releases whose bare roots make test-bare starts from.
BARE_RELEASES ?= bookworm trixie
# Every 10th millisecond: 17,280,000 prices, some 20 s under emulation; 1 checks them all.
ARM64_PRICE_STEP ?= 10
FUZZ_SECONDS ?= 600
FUZZ_WORKERS ?= 1
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
WERROR     := $(if $(CI),ON,OFF)
CMAKE_ARGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELLE_WERROR=$(WERROR)
# A plain build needs no Google Benchmark: the benchmarks build for make bench and make test,
# or with BENCHMARKS=ON.
BENCHMARKS ?= OFF

.PHONY: all setup configure build run test test-plain test-asan install uninstall deb test-deb \
	fuzz-build test-fuzz fuzz bench bench-build test-leaks soak test-arm64 \
	windows test-windows windows-qt-early test-bare

all: build

# The layers reach setup through the targets that lead to it (make's target-specific variables
# pass on to prerequisites), so make test installs all its layers at once, before anything builds.
SETUP_LAYERS := build
test-plain test-asan fuzz-build test-fuzz fuzz bench bench-build test-leaks soak test-bare: \
	SETUP_LAYERS += test
deb: SETUP_LAYERS += deb
test-deb: SETUP_LAYERS += test
test-arm64: SETUP_LAYERS += test deb arm64
windows test-windows: SETUP_LAYERS += windows
test: SETUP_LAYERS += test deb arm64 windows

setup:
	@bash tools/setup.sh $(SETUP_LAYERS)

# CMake's and the compiler's output go to a log, shown when a step fails or warns.
configure: setup
	@bash tools/quietly.sh "Configuring $(BUILD)" $(BUILD)/configure.log \
		cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DTARVELLE_BENCHMARKS=$(BENCHMARKS)

build: configure
	@bash tools/quietly.sh "Building $(BUILD)" $(BUILD)/build.log cmake --build $(BUILD) -j $(JOBS)

run: build
	@echo "Starting $(BUILD)/src/app/Tarvelle"
	@$(BUILD)/src/app/Tarvelle

# The plain tree and its tests first, so that the first results come within a minute or two;
# then a new user's commands on bare Debian roots, the sanitizer, fuzz and leak trees, the packages, the arm64 build, the Windows build under
# Wine, and last the benchmarks, built to show that they compile. Qt for Windows, the longest
# build of a fresh machine, starts at once in the background at the lowest priority
# (tools/windows/build_qt_early.sh), in the time that the others leave idle.
test: windows-qt-early test-plain test-bare test-asan test-fuzz test-leaks test-deb test-arm64 test-windows \
	bench-build

windows-qt-early: setup
	@bash tools/windows/build_qt_early.sh $$PPID $(JOBS)

test-plain: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# A fresh machine as a new user has it: for each of BARE_RELEASES a bare Debian root (git and make
# only) with a fresh clone of the tree, where make run reaches the program, make deb and make
# test-plain pass and the package installs and starts; and another where apt-get build-dep and
# dpkg-buildpackage build the package with its tests (tests/bare/check_bare_root.sh).
test-bare: setup
	@bash tests/bare/check_bare_roots.sh $(BARE_LOGS) $(JOBS) $(BARE_RELEASES)

# The core and its tests again, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_ARGS) -DTARVELLE_SANITIZE=ON -DTARVELLE_CORE_ONLY=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole project cross-built for arm64 against an arm64 Debian root (tools/arm64/make_root.sh,
# cached outside the tree), every test of the tree run under qemu-user, the formatter's and the
# prices' outputs compared with x86-64's byte for byte, and the arm64 packages built, checked by
# lintian, installed into the root and started from there (docs/building.md). A tree configured
# against another root (its package list changed) is configured afresh: Qt's paths are cached.
test-arm64: build
	@root=$$(bash tools/arm64/make_root.sh) && \
	{ grep -qxF "TARVELLE_ARM64_ROOT:PATH=$$root" $(ARM64_BUILD)/CMakeCache.txt 2>/dev/null || \
		rm -rf $(ARM64_BUILD)/CMakeCache.txt $(ARM64_BUILD)/CMakeFiles; } && \
	cmake -S . -B $(ARM64_BUILD) $(CMAKE_ARGS) -DTARVELLE_CORE_ONLY=OFF -DTARVELLE_ARM64_ROOT=$$root \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake >/dev/null && \
	cmake --build $(ARM64_BUILD) -j $(JOBS) && \
	(cd $(ARM64_BUILD) && ctest --output-on-failure -j $(JOBS)) && \
	bash tests/arm64/run_arm64.sh $$root $(BUILD)/tests/arm64/same_outputs \
		$(ARM64_BUILD)/tests/arm64/same_outputs $(ARM64_PRICE_STEP) && \
	JOBS=$(JOBS) bash tools/arm64/make_deb.sh $$root $(ARM64_BUILD)/deb && \
	bash tests/arm64/check_packages.sh $$root $(ARM64_BUILD)/deb $(CURDIR)

# Qt for Windows from Debian's source (once per machine, cached outside the tree), then the
# program, the controls and their tests cross-built for Windows, and the installer and the zip
# in $(WINDOWS_BUILD)/dist/Tarvelle-VERSION; the generators of $(BUILD) run on the host.
windows: build
	@TARVELLE_WERROR=$(WERROR) bash tools/windows/build.sh $(BUILD) $(WINDOWS_BUILD) $(JOBS)

# Every test of the Windows build under Wine, on a private Xvfb display with Openbox.
test-windows: windows
	@bash tools/windows/test.sh $(WINDOWS_BUILD) $(JOBS)

# The libFuzzer targets of fuzz/, built with clang under both sanitizers.
fuzz-build: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_ARGS) -DTARVELLE_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# Each fuzzer for a few seconds: a crash, a leak or a broken property fails the test.
test-fuzz: fuzz-build
	@cd $(FUZZ_BUILD) && FUZZ_SECONDS=4 FUZZ_WORKERS=1 ctest --output-on-failure -L fuzz -j $(JOBS)

# Each fuzzer for FUZZ_SECONDS on FUZZ_WORKERS processes, all of them at once.
fuzz: fuzz-build
	@cd $(FUZZ_BUILD) && FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_WORKERS=$(FUZZ_WORKERS) \
		ctest --output-on-failure -L fuzz -j $(JOBS)

# Installs under $(PREFIX), staged below $(DESTDIR) when it is given, as a package build does;
# the build tree records what went where, for make uninstall.
install: setup
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DTARVELLE_BENCHMARKS=$(BENCHMARKS) \
		-DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@DESTDIR=$(DESTDIR) bash tools/install.sh $(BUILD) $(BUILD)

# The Debian packages of the tree as it is, into $(BUILD)/deb, checked by lintian.
deb: setup
	@JOBS=$(JOBS) bash tools/make_deb.sh $(BUILD)/deb

# The packages unpacked into a scratch root: the program runs from there, and the packages hold
# what cmake --install stages (half a minute to build them, a second to check them).
test-deb: deb build
	@bash tests/package/check_package.sh $(BUILD)/deb $(CURDIR) \
		$(BUILD)/src/app/tests/test_window_design

# Removes what make install installed from this build tree, and the folders it created.
uninstall:
	@bash tools/uninstall.sh $(BUILD)

# Every performance figure against its baseline, printed as one table (about a minute).
bench: bench-build
	@bash tools/bench_run.sh $(BUILD)

# The plain tree again with its benchmarks.
bench-build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DTARVELLE_BENCHMARKS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The soak's rounds in a tree under AddressSanitizer, ending in LeakSanitizer's check; only
# libraries that never call back into the program are suppressed (half a minute from cold).
test-leaks: setup
	@cmake -S . -B $(SOAK_ASAN_BUILD) $(CMAKE_ARGS) -DTARVELLE_SANITIZE=ON >/dev/null
	@cmake --build $(SOAK_ASAN_BUILD) -j $(JOBS) --target soak
	@ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/bench/soak_lsan.supp \
		$(SOAK_ASAN_BUILD)/bench/soak 2000

# 100,000 presses, error boxes and start-time edits in one process: fails when resident memory
# grows by more than 1 MiB after the first thousand rounds (about a minute and a half).
soak: build test-leaks
	@$(BUILD)/bench/soak
