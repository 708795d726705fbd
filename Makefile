# A thin front over CMake: every target first makes sure the Debian packages are there.
BUILD      ?= build
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
WERROR     := $(if $(CI),ON,OFF)
CMAKE_ARGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELLE_WERROR=$(WERROR)

.PHONY: all setup configure build run test test-asan install

all: build

setup:
	@bash tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/src/app/Tarvelle

test: build test-asan
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The run-time layer again, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_ARGS) -DTARVELLE_SANITIZE=ON -DTARVELLE_RTL_ONLY=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Installs under $(PREFIX), staged below $(DESTDIR) when it is given, as a package build does.
install: setup
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD)
