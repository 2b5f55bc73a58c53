# The two commands of the project. Both install what is missing first.
.PHONY: test demo build bench clean

JOBS ?= $(shell nproc)

build:
	scripts/bootstrap
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)
	scripts/fuzz 30

demo: build
	scripts/demo

bench:
	scripts/bootstrap
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/bench

clean:
	rm -rf build build-release
