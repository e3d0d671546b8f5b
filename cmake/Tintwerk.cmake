# Helpers shared by every folder of the tree.

# tintwerk_library(NAME DIR [LIBS ...] [PCH ...])
# One shared library from every .cpp/.c below DIR (globbed, so adding a file needs no CMake edit).
# The repository root is the include root: #include "foundation/ErrorValue.h".
function(tintwerk_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;PCH;EXCLUDE" ${ARGN})
  set(srcs)
  foreach(d IN LISTS ARG_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  foreach(pat IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${pat}")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# tintwerk_test(NAME SOURCES... LIBS ...)
# A GoogleTest program registered with CTest. Tests run with the build tree's
# test data folder as TINTWERK_TEST_DATA.
function(tintwerk_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;PCH" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    TINTWERK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    TINTWERK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# tintwerk_tests_from_dir(PREFIX DIR LIBS ...)
# Every sub-folder of DIR holding .cpp files becomes one test program PREFIX_<folder>_tests.
function(tintwerk_tests_from_dir prefix dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB children RELATIVE ${dir} ${dir}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child})
      file(GLOB_RECURSE s CONFIGURE_DEPENDS ${dir}/${child}/*.cpp)
      if(s)
        tintwerk_test(${prefix}_${child}_tests SOURCES ${s} LIBS ${ARG_LIBS})
      endif()
    endif()
  endforeach()
endfunction()

# tintwerk_benchmark(NAME SOURCES... LIBS ...)
function(tintwerk_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
endfunction()

# tintwerk_benchmarks_from_dir(DIR LIBS ...)
# Every .cpp directly in DIR becomes one benchmark program bench_<file>.
function(tintwerk_benchmarks_from_dir dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB benches CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(b IN LISTS benches)
    get_filename_component(n ${b} NAME_WE)
    tintwerk_benchmark(bench_${n} SOURCES ${b} LIBS ${ARG_LIBS})
  endforeach()
endfunction()

# Headers precompiled by the interface libraries and their suites (GLEW first: it refuses to follow
# Qt's GL header).
set(TINTWERK_GUI_PCH <GL/glew.h> <QtWidgets> <QtCore> <QtGui> <vector> <map> <memory> <string>)

# tintwerk_gui_tests(PREFIX DIR LIBS ...)
# Interface suites: every sub-folder of DIR except "support" becomes PREFIX_<folder>_tests, with
# real widgets under Xvfb. They may use the MariaDB server that the database library's tests
# start (CTest fixture kivodb_mariadb, server info file in KIVODB_MARIADB_INFO).
function(tintwerk_gui_tests prefix dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(_tintwerk_gui_test_defs
    TINTWERK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    TINTWERK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TINTWERK_BINARY_DIR="${CMAKE_BINARY_DIR}"
    KIVODB_MARIADB_INFO="${CMAKE_BINARY_DIR}/tests/kivodb/mariadb.info")
  if(NOT TARGET tintwerk_gui_test_pch)
    find_package(Qt5 5.15 REQUIRED COMPONENTS Widgets Test)
    add_library(tintwerk_gui_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchAnchor.cpp)
    set_target_properties(tintwerk_gui_test_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(tintwerk_gui_test_pch PRIVATE Qt5::Widgets Qt5::Test GTest::gtest)
    target_include_directories(tintwerk_gui_test_pch PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(tintwerk_gui_test_pch PRIVATE ${_tintwerk_gui_test_defs})
    target_precompile_headers(tintwerk_gui_test_pch PRIVATE ${TINTWERK_GUI_PCH} <gtest/gtest.h>)
  endif()
  file(GLOB children RELATIVE ${dir} ${dir}/*)
  foreach(area IN LISTS children)
    if(NOT IS_DIRECTORY ${dir}/${area} OR area STREQUAL "support")
      continue()
    endif()
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${dir}/${area}/*.cpp)
    if(NOT s)
      continue()
    endif()
    set(t ${prefix}_${area}_tests)
    add_executable(${t} ${s})
    target_link_libraries(${t} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
    target_compile_definitions(${t} PRIVATE ${_tintwerk_gui_test_defs})
    # Qt and GoogleTest headers make most of a suite's compile time: every suite reuses one
    # precompiled header (one per suite would cost a quarter of a gigabyte each).
    target_precompile_headers(${t} REUSE_FROM tintwerk_gui_test_pch)
    gtest_discover_tests(${t} TEST_PREFIX "${prefix}_${area}." DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED kivodb_mariadb)
  endforeach()
endfunction()
