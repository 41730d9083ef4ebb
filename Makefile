BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench install fuzz soak check-web clean web web-serve bench-web

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game and its data (music and effects included), not the tests and tools.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target glowgate
	@$(BUILD)/app/glowgate $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# PREFIX=/usr/local by default; DESTDIR stages the files for a package. An optimised, stripped
# game from a build folder of its own, with neither tests nor benchmarks.
PREFIX ?= /usr/local
INSTALL_BUILD ?= build-release
install: deps
	@cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=Release -DGLOWGATE_TESTS=OFF -DGLOWGATE_BENCH=OFF >/dev/null
	@cmake --build $(INSTALL_BUILD) -j $(JOBS) --target glowgate
	@DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD) --prefix $(PREFIX) --strip

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

# Separate clang build with sanitizers; FUZZ_SECONDS sets the run time.
fuzz: deps
	@bash scripts/fuzz $(FUZZ_SECONDS)

# Separate build with sanitizers; LEVELS levels of play (300 take about two and a half minutes
# here), SEED picks the game.
LEVELS ?= 300
SEED ?= 1
soak: deps
	@JOBS=$(JOBS) bash scripts/soak $(LEVELS) $(SEED)

# Compiles the engine and game with the web toolchain (em++: clang 14, libc++ 13); skipped with a
# note when em++ is not installed. Not part of test: the toolchain is large and optional.
check-web:
	@bash scripts/check-web

# The game as a web page in build-web/ (Emscripten); web-serve serves it on 127.0.0.1 (PORT);
# bench-web times it in headless chromium.
WEB_BUILD ?= build-web
PORT ?= 8080
web: configure
	@cmake --build $(BUILD) -j $(JOBS) --target glowgate_synth
	@WEB_JOBS=$(JOBS) GLOWGATE_SYNTH=$(BUILD)/glowgate_synth bash scripts/build-web $(WEB_BUILD)

web-serve: web
	@node scripts/web-serve.js $(WEB_BUILD) $(PORT)

bench-web: web
	@node bench/web/bench_web.js $(WEB_BUILD)

clean:
	@rm -rf $(BUILD) $(INSTALL_BUILD)
