#!/usr/bin/env bash
# The touch targets on a 6.1-inch phone's browser (915x412 CSS px, three pixels to a CSS pixel):
# the browser build's headless game plays every room from its start and measures how far a
# finger takes each thing, tool and button; prints the share that reach 44x44 CSS px and the
# smallest, in mm. make web-budgets runs it after the benchmark.
set -euo pipefail
build=${1:-build/web}
node --no-experimental-fetch "$build/apps/tidynest/tidynest.js" --headless --quiet --autoplay \
    --ads fail --screen 2745x1236 --pixel-ratio 3 --touch-targets 6.1 | grep '^touch target'
