# The two commands of the README: `make test` and `make run` (PRODUCT=service for the service product).
# make run [PRODUCT=service] [ARGS="--programmamap DIR"]; without ARGS the user's data folder is used.
PRODUCT ?= boekhouding
ARGS    ?=
BUILD   ?= build
JOBS    ?= $(shell nproc)
SUDO    := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Debian 12 packages the build and the tests need; only the missing ones are installed.
PACKAGES := cmake ninja-build g++ pkg-config ccache \
            qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-serialport-dev libgl-dev qt6-translations-l10n \
            libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev \
            libshp-dev libzip-dev libcurl4-openssl-dev libxml2-dev libqpdf-dev qpdf \
            fonts-liberation libxml2-utils unzip sqlite3 \
            libssl-dev poppler-utils python3-aiosmtpd clang \
            xvfb openbox libx11-dev libxtst-dev

.PHONY: deps configure build test desktop run bench fuzz clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} ctest --output-on-failure -j $(JOBS)

# Only the roads typed on a real X server with a window manager (also part of `make test`).
desktop: build
	cd $(BUILD) && ctest -L desktop --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/src/$(PRODUCT) $(ARGS)

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks

# The statement readers under libFuzzer (clang, address and undefined-behaviour sanitizers), each
# for FUZZ_SECONDS from its corpus; new inputs go to a scratch folder, a crash fails the run.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := mt940_ing mt940_rabobank csv_ing csv_sns csv_rabobank csv_regel xml_auditfile
fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DSUITE_FUZZ=ON >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/nieuw/$$t build-fuzz/vondsten && \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s" && \
	  build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
	    -artifact_prefix=build-fuzz/vondsten/$$t- build-fuzz/nieuw/$$t fuzz/corpus/$$t >build-fuzz/$$t.log 2>&1 || \
	    { tail -40 build-fuzz/$$t.log; exit 1; }; \
	done

clean:
	rm -rf $(BUILD) build-fuzz
