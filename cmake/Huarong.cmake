# Shared build settings and one declarative call per kind of unit:
#   huarong_library(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [INCLUDE_DIRS ...])
#   huarong_executable(NAME SOURCES ... [LIBS ...])       tools and programs
#   huarong_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [SERIAL])
#       a GoogleTest suite (label "unit" unless given); SERIAL runs its tests
#       with no other test alongside (for tests that follow real time)
#   huarong_fuzz(NAME SOURCE FILE [LIBS ...] [CORPUS DIR]) a libFuzzer target; without
#       HUARONG_FUZZ it builds as a corpus replayer that CTest runs over CORPUS
#   huarong_bench(NAME SOURCES ... [LIBS ...])             a Google Benchmark program
include_guard(GLOBAL)

find_package(GTest REQUIRED)
include(GoogleTest)
if(HUARONG_BENCH AND NOT HUARONG_UNIT_ONLY)
  find_package(benchmark REQUIRED)
endif()

add_library(huarong_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(huarong_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wnull-dereference -Wformat=2)
  if(HUARONG_WERROR)
    target_compile_options(huarong_warnings INTERFACE -Werror)
  endif()
endif()

if(HUARONG_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

if(HUARONG_FUZZ)
  # Instrument every library, not only the fuzz entry points, so libFuzzer sees
  # coverage inside the code under test.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

set(HUARONG_SOURCE_ROOT ${CMAKE_SOURCE_DIR})

function(huarong_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;INCLUDE_DIRS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE huarong_warnings ${A_PRIVATE_LIBS})
  target_include_directories(${name} PUBLIC ${A_INCLUDE_DIRS})
endfunction()

function(huarong_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE huarong_warnings ${A_LIBS})
endfunction()

function(huarong_test name)
  cmake_parse_arguments(A "SERIAL" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT A_LABELS)
    set(A_LABELS unit)
  endif()
  # The target always exists, so a caller can set its properties without
  # asking; a unit-only build leaves a suite that is not a unit test out of
  # the default build and out of CTest.
  set(exclude "")
  if(HUARONG_UNIT_ONLY AND NOT "unit" IN_LIST A_LABELS)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_executable(${name} ${exclude} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE huarong_warnings GTest::gtest GTest::gmock GTest::gtest_main ${A_LIBS})
  if(exclude)
    return()
  endif()
  set(serial "")
  if(A_SERIAL)
    set(serial "\n    RUN_SERIAL TRUE")
  endif()
  # Properties holding lists (several labels, several variables) do not survive
  # gtest_discover_tests' own PROPERTIES, so they are set on the discovered
  # tests by a small script CTest includes after discovery.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    TEST_LIST ${name}_TESTS)
  set(props ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${props}
    "foreach(test IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES\n"
    "    LABELS \"${A_LABELS}\"\n"
    "    ENVIRONMENT \"HUARONG_SOURCE_ROOT=${CMAKE_SOURCE_DIR};HUARONG_BINARY_ROOT=${CMAKE_BINARY_DIR}\"${serial})\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
endfunction()

function(huarong_fuzz name)
  cmake_parse_arguments(A "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  if(HUARONG_FUZZ)
    add_executable(${name} ${A_SOURCE})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -g)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
  else()
    # The same entry point, driven over the committed corpus: every seed and
    # every input that once found a fault stays a regression test.
    add_executable(${name} ${A_SOURCE} ${HUARONG_SOURCE_ROOT}/tests/fuzz/replay_main.cpp)
    target_link_libraries(${name} PRIVATE huarong_warnings ${A_LIBS})
    if(A_CORPUS)
      add_test(NAME ${name}.corpus COMMAND ${name} ${A_CORPUS})
      set_tests_properties(${name}.corpus PROPERTIES LABELS "unit;fuzz")
    endif()
  endif()
endfunction()

function(huarong_bench name)
  if(NOT HUARONG_BENCH OR HUARONG_UNIT_ONLY)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE huarong_warnings benchmark::benchmark ${A_LIBS})
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt, in
# name order, so a room grows by adding a folder.
function(huarong_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
