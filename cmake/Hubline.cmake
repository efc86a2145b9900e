# Shared build settings and helpers for every target of the project.

add_library(hubline_options INTERFACE)
target_include_directories(hubline_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(hubline_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wno-unused-parameter)
if(HUBLINE_WERROR)
  target_compile_options(hubline_options INTERFACE -Werror)
endif()
if(HUBLINE_SANITIZE)
  target_compile_options(hubline_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(hubline_options INTERFACE -fsanitize=address,undefined)
  # GCC's undefined-behaviour set leaves out float-to-int conversions that overflow.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(hubline_options INTERFACE -fsanitize=float-cast-overflow
      -fno-sanitize-recover=float-cast-overflow)
    target_link_options(hubline_options INTERFACE -fsanitize=float-cast-overflow)
  endif()
endif()

# Scratch folders of tests and benchmarks: one per process, removed at its exit.
add_library(hubline_test_folder STATIC ${CMAKE_SOURCE_DIR}/tests/fixtures/test_folder.cpp)
target_link_libraries(hubline_test_folder PUBLIC hubline_options)
# Prefix of a test command that wants a scratch folder: "@scratch@" in its arguments names it.
set(HUBLINE_SCRATCH ${CMAKE_SOURCE_DIR}/tests/fixtures/with_scratch_folder.sh)

# hubline_library(NAME SOURCES a.cpp b.cpp DEPS other_lib)
# One library per folder; a folder without sources becomes an interface target.
function(hubline_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC hubline_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE hubline_options ${ARG_DEPS})
  endif()
endfunction()

# hubline_test(NAME SOURCES a_test.cpp DEPS lib) : a GoogleTest program registered with CTest.
function(hubline_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  # While a folder is being written its list may name files not there yet; outside CI the
  # missing ones are left out with a warning instead of breaking everyone's configure.
  set(present)
  foreach(src ${ARG_SOURCES})
    if(IS_ABSOLUTE ${src} OR EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      list(APPEND present ${src})
    elseif(HUBLINE_WERROR)
      message(FATAL_ERROR "${name}: missing source ${src}")
    else()
      message(WARNING "${name}: missing source ${src}; left out")
    endif()
  endforeach()
  if(NOT present)
    set(present ${CMAKE_SOURCE_DIR}/cmake/empty_test.cpp)
  endif()
  set(ARG_SOURCES ${present})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hubline_options hubline_test_folder ${ARG_DEPS} GTest::gtest
    GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# hubline_bench(NAME SOURCES a_bench.cpp DEPS lib)
function(hubline_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hubline_options hubline_test_folder ${ARG_DEPS}
    benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, in name
# order, so that folders owned by different people never share one list file.
function(hubline_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
