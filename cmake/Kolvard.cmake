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
  target_compile_options(kv_precompiled_tests PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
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
    gtest_discover_tests(${NAME}_tests
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "KV_SOURCE_DIR=${PROJECT_SOURCE_DIR};KV_BINARY_DIR=${PROJECT_BINARY_DIR}")
  endif()
endfunction()
