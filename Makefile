# The two commands of the README: `make test` and `make run` (PRODUCT=service for the service product).
# make run [PRODUCT=service] [ARGS="--programmamap DIR"]; without ARGS the user's data folder is used.
PRODUCT ?= boekhouding
ARGS    ?=
BUILD   ?= build
JOBS    ?= $(shell nproc)
SUDO    := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Debian 12 packages the build and the tests need; only the missing ones are installed.
PACKAGES := cmake ninja-build g++ pkg-config ccache \
            qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-serialport-dev libgl-dev \
            libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev \
            libshp-dev libzip-dev libcurl4-openssl-dev \
            fonts-liberation libxml2-utils unzip sqlite3 \
            libssl-dev poppler-utils python3-aiosmtpd clang

.PHONY: deps configure build test run bench clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} ctest --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/src/$(PRODUCT) $(ARGS)

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks

clean:
	rm -rf $(BUILD)
