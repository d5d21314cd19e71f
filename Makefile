# Two entry points: `make play` builds and starts the game, `make test` builds and runs every test.
PRESET ?= default
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: play test deps configure build asan-test web web-smoke format clean

play: build
	./$(BUILD)/apps/tidynest/tidynest --headless

test: build
	ctest --preset $(PRESET)

deps:
	./scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

asan-test:
	$(MAKE) test PRESET=asan

# The game for the browser's toolchain (WebAssembly), and five seconds of it headless under
# node: the assets are read from the source tree through node's own file system.
web:
	$(MAKE) build PRESET=web

web-smoke: web
	node --no-experimental-fetch build/web/apps/tidynest/tidynest.js --headless --seconds 5 \
	    --prefs build/web/smoke-preferences.json

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
