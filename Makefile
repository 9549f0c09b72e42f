# Thin wrapper over CMake. `make run` starts the program beside the shipped location file;
# `make test` builds and runs every test. SANITIZE=1 builds with ASan and UBSan, WERROR=1 makes
# warnings errors. `make install` (PREFIX, default /usr/local, built in as the data folder; DESTDIR
# honoured), `make package` (a Debian package in the build folder), `make screenshots` (redraws
# the pictures in doc/images/), `make location-file` (remakes data/ORVELTAN.DAT), `make format`,
# `make format-check` and `make lint` (below).
BUILD := build
CMAKE_FLAGS :=
ifeq ($(SANITIZE),1)
  BUILD := build-asan
  CMAKE_FLAGS += -DORVELTAN_SANITIZE=ON
endif
ifeq ($(WERROR),1)
  CMAKE_FLAGS += -DORVELTAN_WERROR=ON
endif
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all build run test deps test-deps bench clean install package package-deps screenshots format format-check lint location-file

all: build

deps:
	@bash tools/ensure-deps.sh build

test-deps:
	@bash tools/ensure-deps.sh test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX="$(PREFIX)"

build: deps $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target orveltan
	cd data && ../$(BUILD)/orveltan

test: test-deps build
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

bench: deps
	@bash tools/ensure-deps.sh bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DORVELTAN_BENCH=ON -DORVELTAN_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/*_bench; do echo "== $$b"; $$b; done
	@echo "== bench/batch_bench.sh"; bash bench/batch_bench.sh build-bench/orveltan
	@echo "== bench/log_bench.sh"; bash bench/log_bench.sh build-bench/orveltan .

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

package-deps:
	@bash tools/ensure-deps.sh package

# A package installs under /usr, and its program looks for its data there.
package: PREFIX = /usr
package: package-deps build
	cd $(BUILD) && cpack -G DEB
	@ls -l $(BUILD)/orveltan_*.deb

# `make format` lays out the C++ sources as .clang-format says; `make format-check` only names the
# files that differ and fails. `make lint` runs clang-tidy (.clang-tidy) over src/.
format:
	@bash tools/ensure-deps.sh format
	bash tools/format.sh

format-check:
	@bash tools/ensure-deps.sh format
	bash tools/format.sh --check

lint: deps
	@bash tools/ensure-deps.sh lint
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	JOBS=$(JOBS) bash tools/lint.sh $(BUILD)

screenshots: test-deps build
	cmake --build $(BUILD) -j $(JOBS) --target orveltan_screenshots
	$(BUILD)/tests/orveltan_screenshots doc/images

# Remakes data/ORVELTAN.DAT from the country file and the time zone tables.
location-file:
	@bash tools/ensure-deps.sh data
	python3 tools/make-location-file.py

clean:
	rm -rf build build-asan build-bench
