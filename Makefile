# The two everyday commands: `make run` and `make test`.
# WERROR=ON turns warnings into errors (CI does this).
WERROR ?= OFF
JOBS ?= $(shell nproc)
# `make install` puts the release build here (DESTDIR is honoured, too).
PREFIX ?= /usr/local

.PHONY: all setup build run count test asan bench install clean

all: build

setup:
	@scripts/setup

configure-%: setup
	@cmake --preset $* -DRUVO_WERROR=$(WERROR) >/dev/null

build: configure-debug
	cmake --build --preset debug -j $(JOBS)

run: build
	build/debug/app/ruvo

count: build
	build/debug/cli/ruvo-count examples

test: build
	ctest --preset debug -j $(JOBS)

asan: configure-asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: configure-release
	cmake --build --preset release -j $(JOBS)
	build/release/bench/ruvo-bench

install: configure-release
	cmake --build --preset release -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

clean:
	rm -rf build
