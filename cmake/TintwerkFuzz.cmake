# TINTWERK_FUZZ=ON: the whole tree is built for libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang only); fuzz/ then makes one fuzz_<name> program per target.
# Configure a separate build folder, e.g.
#   CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DTINTWERK_FUZZ=ON
# scripts/fuzz.sh does this on first use.
option(TINTWERK_FUZZ "Build the fuzz targets with clang, libFuzzer, ASan and UBSan" OFF)
if(TINTWERK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TINTWERK_FUZZ needs clang (CC=clang-14 CXX=clang++-14)")
  endif()
  # Every library gets coverage and sanitizer instrumentation; only the fuzz programs link libFuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
