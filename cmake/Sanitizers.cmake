# Builds for finding faults, each in a build folder of its own:
#   ZORBEL_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test-sanitizers)
#   ZORBEL_FUZZ      the same plus libFuzzer's coverage, for the fuzzers of tests/fuzz (clang;
#                    scripts/fuzz)
# Undefined behaviour stops the program, so that a test or a fuzzer cannot miss it.
option(ZORBEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZORBEL_FUZZ "Build the libFuzzer programs of tests/fuzz (clang only)" OFF)

if(ZORBEL_SANITIZE OR ZORBEL_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(ZORBEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZORBEL_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
