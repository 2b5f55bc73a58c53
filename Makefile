# The two commands of the project. Both install what is missing first.
.PHONY: test demo build bench fuzz clean

JOBS ?= $(shell nproc)

build:
	scripts/bootstrap
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)
	JOBS=$(JOBS) scripts/fuzz replay

# Mutation fuzzing of the readers for SECONDS each (findings go to build-fuzz/fuzz/findings/).
fuzz:
	scripts/bootstrap
	scripts/fuzz $(or $(SECONDS),60)

# Only what the demo runs: the host, the module and the installation image.
demo:
	scripts/bootstrap
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target kvhost Kolvard_DO22_x64_2022 kv_image
	scripts/demo

bench:
	scripts/bootstrap
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/bench

clean:
	rm -rf build build-release
