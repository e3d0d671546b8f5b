# Read by ctest in Sanitize builds before any test runs. Options given by the caller come
# last and so still win.
#  - allocator_may_return_null: some tests ask for impossible sizes on purpose and check the
#    error path; without it ASan aborts the process instead of returning null.
#  - the suppressions cover leaks inside the GL/X11/font stack, never our own code.
set(ENV{ASAN_OPTIONS} "allocator_may_return_null=1:detect_stack_use_after_return=1:check_initialization_order=1:$ENV{ASAN_OPTIONS}")
set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0:$ENV{LSAN_OPTIONS}")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1:$ENV{UBSAN_OPTIONS}")
