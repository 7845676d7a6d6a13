# Velmira: the two commands of the README.
#   make run   installs what is missing, builds, starts the content server on a
#              SQLite file in the user's data directory and opens the game on it.
#   make test  installs what is missing, builds with warnings as errors, runs every
#              test, then every test again under AddressSanitizer/UBSan, and the
#              server's tests under ThreadSanitizer. It builds the game for browsers too
#              (make web) and plays it in headless Chromium.

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
WEB_BUILD ?= build-web
WEB_DEPS = $(CURDIR)/$(WEB_BUILD)/deps
# Debian's emscripten optimises the JavaScript with the acorn parser from Debian's node-acorn.
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: run test deps build format-check asan tsan clean web web-run web-deps

deps:
	./scripts/install-deps.sh

web-deps:
	./scripts/install-deps.sh --web
	JOBS=$(JOBS) ./scripts/build-web-deps.sh $(WEB_DEPS)

# The game for browsers: $(WEB_BUILD)/site holds the page, the game's hashed files, manifest and service worker.
web: web-deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_PREFIX_PATH=$(WEB_DEPS) -DCMAKE_FIND_ROOT_PATH=$(WEB_DEPS)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves the web game and the content server on one origin, for a browser on this machine or network.
web-run: web build
	./scripts/run-web.sh $(BUILD) $(WEB_BUILD)/site

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./scripts/run-game.sh $(BUILD)

format-check:
	./scripts/format-check.sh

test: deps format-check web
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMIRA_WERROR=ON \
	  -DVELMIRA_WEB_SITE=$(CURDIR)/$(WEB_BUILD)/site
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	$(MAKE) asan
	$(MAKE) tsan

# Every test of the first pass but the fuzzers, which carry their own sanitizers.
asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMIRA_SANITIZE=ON -DVELMIRA_WERROR=ON \
	  -DVELMIRA_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && LSAN_OPTIONS="suppressions=$(CURDIR)/tests/support/lsan.supp" \
	  ctest --output-on-failure -j $(JOBS) -LE fuzz --timeout 600

# The server alone: its HTTP, store and concurrency tests, with the real binary under the same sanitizer.
tsan:
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMIRA_TSAN=ON -DVELMIRA_WERROR=ON \
	  -DVELMIRA_BUILD_GAME=OFF -DVELMIRA_BUILD_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 history_size=7 suppressions=$(CURDIR)/tests/support/tsan.supp" \
	  ctest --output-on-failure -j $(JOBS) -LE fuzz --timeout 600

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(WEB_BUILD)
