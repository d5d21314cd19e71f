# Two entry points: `make play` builds and starts the game, `make test` builds and runs every test.
PRESET ?= default
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: play game test deps configure build asan-test web web-smoke web-test web-budgets serve-web \
        format clean screenshots rooms bench fuzz screens

play: game
	./$(BUILD)/apps/tidynest/tidynest

# The README's pictures, drawn headless by the game's own rasteriser, from a first launch each
# time (a headless run keeps its preferences in memory).
screenshots: game
	./$(BUILD)/apps/tidynest/tidynest --headless --quiet --seed 1 \
	    --script docs/screenshots/readme.txt

# Every room untidy (at its start) and tidy (after the autoplay bot), in docs/rooms/, at full
# and at half size: the adverts stay away so that no advert covers a room.
rooms: game
	mkdir -p docs/rooms
	./$(BUILD)/apps/tidynest/tidynest --headless --quiet --autoplay --ads fail \
	    --screenshots docs/rooms

# The screens on a 4:3 tablet, 16:9, a 19.5:9 and a 21:9 phone, in docs/screens/<shape>/: home,
# map and every pop-up (docs/screens/screens.txt; the out-of-time video offer, which needs an
# advert to be ready, in screens-adverts.txt; the final pop-up from the bot's run) and every
# room at its start (at half size).
SCREEN_SHAPES := 4x3:1280x960 16x9:1280x720 19.5x9:1560x720 21x9:1680x720
screens: build
	for entry in $(SCREEN_SHAPES); do \
	    shape=$${entry%%:*}; size=$${entry#*:}; dir=docs/screens/$$shape; \
	    tmp=$$(mktemp -d) || exit 1; mkdir -p $$dir; \
	    sed "s|@DIR@|$$dir|g" docs/screens/screens.txt > $$tmp/screens.txt; \
	    sed "s|@DIR@|$$dir|g" docs/screens/screens-adverts.txt > $$tmp/screens-adverts.txt; \
	    ./$(BUILD)/apps/tidynest/tidynest --headless --quiet --ads fail --screen $$size \
	        --script $$tmp/screens.txt || exit 1; \
	    ./$(BUILD)/apps/tidynest/tidynest --headless --quiet --ads fill --screen $$size \
	        --script $$tmp/screens-adverts.txt || exit 1; \
	    ./$(BUILD)/apps/tidynest/tidynest --headless --quiet --autoplay --ads fail \
	        --screen $$size --screenshots $$tmp > /dev/null || exit 1; \
	    for n in 1 2 3 4 5 6 7 8; do cp $$tmp/room$$n-start-half.png $$dir/room$$n-start.png; done; \
	    cp $$tmp/room8-won.png $$dir/popup-win.png; \
	    rm -rf $$tmp; \
	done

# The default preset's run also plays the browser build in headless Chromium.
test: build
	ctest --preset $(PRESET)
ifeq ($(PRESET),default)
	$(MAKE) web-test
endif

deps:
	./scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# The game and its content packs alone: no tests, benchmarks or examples.
game: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target tidynest

# The benchmarks in a release build, pinned to one core (BENCH_CPU), each figure beside its
# budget; fails when one is missed. bench/budgets.py lists the figures (one line each).
BENCH_CPU ?= 1
bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS) --target tn_bench
	taskset -c $(BENCH_CPU) python3 bench/budgets.py build/bench/bench/tn_bench

asan-test:
	$(MAKE) test PRESET=asan

# The fuzzers (clang's libFuzzer, under the sanitizers), each over its corpus in fuzz/corpus for
# FUZZ_RUNS inputs from a fixed seed. What they find on the way goes to a scratch folder; a
# fault found is added to the corpus by hand, as the input that found it. The one sanitizer
# check that may go on (pointer overflow) is for the suppressions of fuzz/ubsan.supp; any other
# still stops the run.
FUZZ_RUNS ?= 3000
FUZZERS := preferences scenario scene_builder
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	set -e; for f in $(FUZZERS); do \
	    scratch=$$(mktemp -d); \
	    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$(CURDIR)/fuzz/ubsan.supp \
	    ./build/fuzz/fuzz/fuzz_$$f -seed=1 -runs=$(FUZZ_RUNS) -rss_limit_mb=2048 -timeout=30 \
	        $$scratch fuzz/corpus/$$f || { rm -rf $$scratch; exit 1; }; \
	    rm -rf $$scratch; \
	done

# The game for the browser's toolchain (WebAssembly): the headless game for node and the
# browser game, then its site in build/web/site (the page, the game, the web font, the icons
# drawn by the desktop's rasteriser, the manifest and the offline copy's service worker).
WEB_SITE := build/web/site
WEB_ICONS := build/web/icons
ADDR ?= 127.0.0.1
PORT ?= 8080

web: deps
	cmake --preset web
	cmake --build --preset web -j $(JOBS)
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target picture-png
	mkdir -p $(WEB_ICONS)
	for size in 192 512; do \
	    ./build/default/tools/picture-png assets/resources/Pictures/AppIcon.json $$size \
	        $(WEB_ICONS)/icon-$$size.png || exit 1; \
	done
	node web/tools/make-site.mjs --build build/web --icons $(WEB_ICONS) --out $(WEB_SITE)

# Five seconds of the game headless under node: the assets are read from the source tree
# through node's own file system.
web-smoke: web
	node --no-experimental-fetch build/web/apps/tidynest/tidynest.js --headless --seconds 5 \
	    --prefs build/web/smoke-preferences.json

# The browser tests: the site in headless Chromium (Debian's), touch and all.
web-test: web
	cd web && node --test tests/

# The browser build on a phone, each figure beside its budget (not a test; fails on a miss):
# frames at 4x and 6x CPU slowdown in home and rooms 1 and 8, idle and dragging; a first visit's
# bytes and requests; the first frame, cold; Lighthouse's mobile audit (installed on first use
# into build/web/lighthouse; NO_LIGHTHOUSE=1 skips it); then the share of things, tools and
# buttons a finger takes within 44x44 CSS px on a 6.1-inch phone, and the smallest in mm (run
# whether or not a budget was missed before it).
web-budgets: web
	status=0; node web/tools/budgets.mjs $(WEB_SITE) $(if $(NO_LIGHTHOUSE),--no-lighthouse) || status=1; \
	./scripts/touch-targets.sh build/web || status=1; exit $$status

# Plays the site on this machine (ADDR=0.0.0.0 to reach it from a phone on the same network).
serve-web: web
	node web/tools/serve.mjs $(WEB_SITE) --addr $(ADDR) --port $(PORT)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
