# Two entry points: `make play` builds and starts the game, `make test` builds and runs every test.
PRESET ?= default
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: play test deps configure build asan-test format clean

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

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
