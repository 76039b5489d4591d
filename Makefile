# Thin wrappers over the CMake presets.
.PHONY: run build install package test clang bench fuzz clean format format-check web web-test

JOBS ?= $(shell nproc)

run: build
	./build/release/zahlwerk

# WERROR=ON makes every warning of the release build an error, as in CI.
WERROR ?= OFF
build:
	@scripts/build/ensure-deps build
	cmake --preset release -DZAHLWERK_WERROR=$(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS)

# bin/zahlwerk, libexec/zahlwerk/, share/zahlwerk/ and the man page under PREFIX
# (DESTDIR, when set, is put in front for staged installs).
PREFIX ?= /usr/local
install: build
	cmake --install build/release --prefix "$(PREFIX)"

# zahlwerk_VERSION_ARCH.deb in this folder, from the release build's install
# rules (files under /usr), then checked by lintian (an error or a hardening
# tag fails the build) and by the package test with hardening-check.
package: build
	@scripts/build/ensure-deps package
	rm -rf build/package
	cpack --config build/release/CPackConfig.cmake -B build/package
	cp build/package/zahlwerk_*.deb .
	lintian -I --fail-on error build/package/zahlwerk_*.deb >build/package/lintian.log; \
	  status=$$?; cat build/package/lintian.log; exit $$status
	@if grep hardening- build/package/lintian.log; then echo "lintian: the programs lack hardening"; exit 1; fi
	cmake --build build/release --target check_package

test:
	@scripts/build/ensure-deps test
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)
	ctest --preset test
	$(MAKE) --no-print-directory web-test

# Zahlwerk as a static web page in build/web/ (Emscripten): index.html, the
# script, the wasm module, the font and the texts.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
web:
	@scripts/build/ensure-deps web
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build build/web-cmake -j $(JOBS)

# The value tables of console/ and calc/ built for wasm and run under node;
# the page in headless Chromium (tests/web): the grid read back cell by cell,
# screenshots in build/web-test/.
web-test: web
	@scripts/build/ensure-deps web-test
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B build/web-tests -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DZAHLWERK_TESTS=ON -DZAHLWERK_WEB_OUTPUT=$(CURDIR)/build/web-tests/page >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build build/web-tests -j $(JOBS)
	ctest --test-dir build/web-tests --output-on-failure -j $(JOBS)
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null
	ZAHLWERK_WEB=build/web ZAHLWERK_WEB_SHOTS=build/web-test node --test tests/web/

# The same tests built with clang and warnings as errors: clang must build it too.
clang:
	@scripts/build/ensure-deps clang
	cmake --preset clang >/dev/null
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang

bench:
	@scripts/build/ensure-deps bench
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do echo "== $$b"; $$b; done

# Builds the libFuzzer targets with clang and runs each for a bounded time.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/build/ensure-deps fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	@for f in build/fuzz/fuzz/*_fuzz; do \
	  echo "== $$f"; mkdir -p fuzz-corpus/$$(basename $$f); \
	  $$f -max_total_time=$(FUZZ_SECONDS) fuzz-corpus/$$(basename $$f) || exit 1; \
	done

clean:
	rm -rf build

# The tree in the project's own format (.clang-format): `format` rewrites the
# C++ files in place, `format-check` lists every file that differs and fails.
CLANG_FORMAT ?= clang-format
FORMAT_FILES = git ls-files -z -- '*.cpp' '*.h'
format:
	@scripts/build/ensure-deps format
	@$(FORMAT_FILES) | xargs -0 $(CLANG_FORMAT) -i

format-check:
	@scripts/build/ensure-deps format
	@differs=$$($(FORMAT_FILES) | xargs -0 $(CLANG_FORMAT) --dry-run --Werror 2>&1 \
	  | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u); \
	if [ -n "$$differs" ]; then \
	  echo "Not in the project's format (make format mends it):"; echo "$$differs" | sed 's/^/  /'; exit 1; \
	fi
