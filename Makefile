# The two everyday commands: `make run` and `make test`.
# WERROR=ON turns warnings into errors (CI does this).
WERROR ?= OFF
JOBS ?= $(shell nproc)
# `make install` puts the release build here (DESTDIR is honoured, too).
PREFIX ?= /usr/local

.PHONY: all setup setup-test build build-tests run count test core asan tsan bench install package clean fuzz-seeds

all: build

# What building and running need; setup-test adds the tests' and the
# package checks' tools.
setup:
	@scripts/setup
setup-test:
	@scripts/setup --test

# The programs alone (the suite stays as a build folder had it, off in a
# new one); tests-% turns the suite on.
configure-%: setup
	@cmake --preset $* -DRUVO_WERROR=$(WERROR) >/dev/null
tests-%: setup-test
	@cmake --preset $* -DRUVO_WERROR=$(WERROR) -DRUVO_BUILD_TESTS=ON >/dev/null

build: configure-debug
	cmake --build --preset debug -j $(JOBS)

run: configure-debug
	cmake --build --preset debug -j $(JOBS) --target ruvo
	build/debug/app/ruvo

count: configure-debug
	cmake --build --preset debug -j $(JOBS) --target ruvo-count
	build/debug/cli/ruvo-count examples

build-tests: tests-debug
	cmake --build --preset debug -j $(JOBS)

test: build-tests
	ctest --preset debug -j $(JOBS)

# Without Qt: the layers below the windows, ruvo-count and their tests. Not
# through setup, which would install Qt.
core:
	@cmake --preset core -DRUVO_WERROR=$(WERROR) -DRUVO_BUILD_TESTS=ON >/dev/null
	cmake --build --preset core -j $(JOBS)
	ctest --preset core -j $(JOBS)

asan: tests-asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Every fuzzer once over its seed inputs (and the sample tree) only:
# seconds, for CI. Longer
# runs that look for new inputs: fuzz/run.
FUZZERS := $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp)))
fuzz-seeds:
	@scripts/setup --fuzz
	@cmake --preset fuzz -DRUVO_WERROR=$(WERROR) >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	@for f in $(FUZZERS); do \
		echo "fuzz-seeds: $$f"; \
		build/fuzz/fuzz/$$f -runs=0 fuzz/seeds/$$f examples 2>build/fuzz/$$f.log || \
			{ cat build/fuzz/$$f.log; echo "fuzz-seeds: $$f failed" >&2; exit 1; }; \
	done

# The counting threads under ThreadSanitizer: the engine, the count run and
# ruvo-count without the windows, whose Qt threads are not instrumented.
tsan: tests-tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

bench: configure-release
	cmake --build --preset release -j $(JOBS)
	build/release/bench/ruvo-bench

install: configure-release
	cmake --build --preset release -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# The Debian packages of the release build, ruvo-count and ruvo, in
# build/release. Their files are dated by the last commit and packed at
# Debian's umask, so that two builds of it give the same bytes.
package: configure-release setup-test
	cmake --build --preset release -j $(JOBS)
	cd build/release && umask 022 && SOURCE_DATE_EPOCH=$${SOURCE_DATE_EPOCH:-$$(git log -1 --format=%ct)} cpack -G DEB

clean:
	rm -rf build
