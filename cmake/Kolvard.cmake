# kv_folder_library(NAME [DEPS lib...] [TEST_DEPS lib...])
#
# One static library from the *.cpp files of the current folder, and, when
# the folder has tests/*.cpp, one GoogleTest program NAME_tests registered
# with ctest. Includes are written from the repository root.
#
# With KV_PRECOMPILED_HEADERS every folder library takes its standard headers from one precompiled header
# and every test program takes them and GoogleTest's from another (kv_precompiled_headers makes both), so that
# the headers nearly every file includes are parsed once for the libraries and once for the tests instead of
# once per file.
option(KV_PRECOMPILED_HEADERS "Folder libraries and their tests share precompiled standard and test headers" ON)

# A test file's compile is mostly the load of the precompiled header and the framework's templates made again
# for its tests; the test programs compile their files in batches (one compiler run each) so that a batch
# does that once (seven test files: 46 CPU s one by one, 17 s as one batch). So the names a test file keeps
# in its anonymous namespace differ from those of the other test files of its program; what several share
# goes into the folder's test fixture header. The folder libraries compile file by file.
option(KV_BATCHED_TESTS "Test programs compile their files in batches of KV_TEST_BATCH" ON)
set(KV_TEST_BATCH 8 CACHE STRING "Files of a test program compiled in one batch (KV_BATCHED_TESTS)")

# The test programs' own code is built unoptimised in the debug tree: it is nearly all calls of the code under
# test (built as its tree says), a batch compiles in a third less time so, and the debugger sees every local.
# The test programs' precompiled header is made the same way.
set(KV_TEST_CODE_OPTIONS $<$<CONFIG:Debug>:-O0>)

function(kv_test_program TARGET)
  target_compile_options(${TARGET} PRIVATE ${KV_TEST_CODE_OPTIONS})
  if(NOT KV_BATCHED_TESTS)
    return()
  endif()
  set_target_properties(${TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KV_TEST_BATCH})
  # Module files a test program compiles in (the wiring) are compiled alone, as in their own target: they meet
  # headers of every subsystem, whose names are kept apart only per file.
  get_target_property(sources ${TARGET} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "(^|/)tests/")
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  # g++ takes a file a batch includes for a header, and warns of a fixture of its anonymous namespace as the
  # base of its tests, which is sound in a file compiled once.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${TARGET} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endfunction()

function(kv_precompiled_headers)
  if(NOT KV_PRECOMPILED_HEADERS)
    return()
  endif()
  # The hosts of the two headers are compiled as their users are: libraries position-independent, test
  # programs as executables (a header precompiled with other code-model macros is not used).
  add_library(kv_precompiled_lib OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled/Host.cpp)
  target_include_directories(kv_precompiled_lib PRIVATE ${PROJECT_SOURCE_DIR})
  target_precompile_headers(kv_precompiled_lib PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/precompiled/Std.h>")
  add_library(kv_precompiled_tests OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled/Host.cpp)
  set_target_properties(kv_precompiled_tests PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(kv_precompiled_tests PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE} ${KV_TEST_CODE_OPTIONS})
  target_link_libraries(kv_precompiled_tests PRIVATE GTest::gtest GTest::gmock)
  target_include_directories(kv_precompiled_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_precompile_headers(kv_precompiled_tests PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/precompiled/Tests.h>")
endfunction()

function(kv_folder_library NAME)
  cmake_parse_arguments(KV "" "" "DEPS;TEST_DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(APPEND srcs ${KV_SOURCES})
  if(srcs)
    add_library(${NAME} STATIC ${srcs})
    target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${NAME} PUBLIC ${KV_DEPS})
    if(TARGET kv_precompiled_lib)
      target_precompile_headers(${NAME} REUSE_FROM kv_precompiled_lib)
    endif()
  else()
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${NAME} INTERFACE ${KV_DEPS})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    add_executable(${NAME}_tests ${tests})
    target_link_libraries(${NAME}_tests PRIVATE ${NAME} ${KV_TEST_DEPS} kv_test_paths
      GTest::gtest GTest::gmock GTest::gtest_main)
    if(TARGET kv_precompiled_tests)
      target_precompile_headers(${NAME}_tests REUSE_FROM kv_precompiled_tests)
    endif()
    kv_test_program(${NAME}_tests)
    gtest_discover_tests(${NAME}_tests
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "KV_SOURCE_DIR=${PROJECT_SOURCE_DIR};KV_BINARY_DIR=${PROJECT_BINARY_DIR}")
  endif()
endfunction()
