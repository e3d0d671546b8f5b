#ifndef TESTS_SUPPORT_TINTWERKTESTPATHS_H
#define TESTS_SUPPORT_TINTWERKTESTPATHS_H

// Where a test program of this build finds its files. Each program compiles its values in one
// generated source of its own (CMake's tintwerk_test_paths), so no other object depends on where
// the tree lies and the compiler cache serves them to a clone in another folder. A program that
// uses a path it was not given fails to link.

const char* tintwerk_test_path_TINTWERK_TEST_DATA();
const char* tintwerk_test_path_TINTWERK_SOURCE_DIR();
const char* tintwerk_test_path_TINTWERK_BINARY_DIR();
const char* tintwerk_test_path_KIVODB_MARIADB_INFO();
const char* tintwerk_test_path_ZRDB_TEST_DATA();
const char* tintwerk_test_path_KIVOTINTWERK_PROGRAM();
const char* tintwerk_test_path_TDS_VALID_PLUGIN();
const char* tintwerk_test_path_TOOLKIT_STYLE_RCC();
const char* tintwerk_test_path_SCRIPT_PROBE();
const char* tintwerk_test_path_TEST_NODE_PLUGIN_DIR();
const char* tintwerk_test_path_TEST_DATASOURCE_PLUGIN_DIR();
const char* tintwerk_test_path_LOOK_PLUGIN_DIR();
const char* tintwerk_test_path_TINTOPS_PLUGIN_FILE();
const char* tintwerk_test_path_LOOK_PLUGIN_FILE();
const char* tintwerk_test_path_FRAMEINTAKE_PLUGIN_FILE();
const char* tintwerk_test_path_SENSORCURVES_PLUGIN_FILE();
const char* tintwerk_test_path_BENCH_NODE_PLUGIN_DIR();
const char* tintwerk_test_path_BENCH_PLUGIN_DIR();

#define TINTWERK_TEST_DATA (tintwerk_test_path_TINTWERK_TEST_DATA())
#define TINTWERK_SOURCE_DIR (tintwerk_test_path_TINTWERK_SOURCE_DIR())
#define TINTWERK_BINARY_DIR (tintwerk_test_path_TINTWERK_BINARY_DIR())
#define KIVODB_MARIADB_INFO (tintwerk_test_path_KIVODB_MARIADB_INFO())
#define ZRDB_TEST_DATA (tintwerk_test_path_ZRDB_TEST_DATA())
#define KIVOTINTWERK_PROGRAM (tintwerk_test_path_KIVOTINTWERK_PROGRAM())
#define TDS_VALID_PLUGIN (tintwerk_test_path_TDS_VALID_PLUGIN())
#define TOOLKIT_STYLE_RCC (tintwerk_test_path_TOOLKIT_STYLE_RCC())
#define SCRIPT_PROBE (tintwerk_test_path_SCRIPT_PROBE())
#define TEST_NODE_PLUGIN_DIR (tintwerk_test_path_TEST_NODE_PLUGIN_DIR())
#define TEST_DATASOURCE_PLUGIN_DIR (tintwerk_test_path_TEST_DATASOURCE_PLUGIN_DIR())
#define LOOK_PLUGIN_DIR (tintwerk_test_path_LOOK_PLUGIN_DIR())
#define TINTOPS_PLUGIN_FILE (tintwerk_test_path_TINTOPS_PLUGIN_FILE())
#define LOOK_PLUGIN_FILE (tintwerk_test_path_LOOK_PLUGIN_FILE())
#define FRAMEINTAKE_PLUGIN_FILE (tintwerk_test_path_FRAMEINTAKE_PLUGIN_FILE())
#define SENSORCURVES_PLUGIN_FILE (tintwerk_test_path_SENSORCURVES_PLUGIN_FILE())
#define BENCH_NODE_PLUGIN_DIR (tintwerk_test_path_BENCH_NODE_PLUGIN_DIR())
#define BENCH_PLUGIN_DIR (tintwerk_test_path_BENCH_PLUGIN_DIR())

#endif
