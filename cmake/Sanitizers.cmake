# Instrumented builds, each in a build folder of its own (scripts/hardening.sh):
#   -DKELVARO_SANITIZE=address   AddressSanitizer with UndefinedBehaviorSanitizer (GCC or Clang)
#   -DKELVARO_SANITIZE=thread    ThreadSanitizer (GCC or Clang)
#   -DKELVARO_SANITIZE=fuzzer    Clang only: libFuzzer coverage with ASan and UBSan, and the fuzz/ targets
# Included before the targets are made, so every target compiled here gets the
# flags: our code, the JUCE modules the static libraries compile and the VST3
# module. JUCE's build tool juceaide is built at configure time and stays plain.
set(KELVARO_SANITIZE "" CACHE STRING "Instrumented build: address, thread, fuzzer or empty")
set_property(CACHE KELVARO_SANITIZE PROPERTY STRINGS "" address thread fuzzer)

if(KELVARO_SANITIZE STREQUAL "")
    return()
endif()

if(KELVARO_SANITIZE STREQUAL "address")
    set(kelvaro_sanitizer_flags -fsanitize=address,undefined)
    # GCC leaves these out of "undefined"; a float-to-int cast out of range is
    # exactly what hostile parameter or state values could cause.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        list(APPEND kelvaro_sanitizer_flags -fsanitize=float-cast-overflow)
    endif()
elseif(KELVARO_SANITIZE STREQUAL "thread")
    set(kelvaro_sanitizer_flags -fsanitize=thread)
elseif(KELVARO_SANITIZE STREQUAL "fuzzer")
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KELVARO_SANITIZE=fuzzer needs Clang (libFuzzer), e.g. CXX=clang++-14 CC=clang-14")
    endif()
    # UBSan stays recoverable so its suppression file applies; the run's
    # UBSAN_OPTIONS halt_on_error=1 makes any other report a crash.
    set(kelvaro_sanitizer_flags -fsanitize=address,undefined)
    add_compile_options(-fsanitize=fuzzer-no-link)
else()
    message(FATAL_ERROR "KELVARO_SANITIZE must be address, thread, fuzzer or empty, not '${KELVARO_SANITIZE}'")
endif()

# -O1 keeps the instrumented suite quick enough while stacks stay readable; it
# comes after the build type's own level, so it wins. Use RelWithDebInfo: the
# JUCE flags add -O3 for Release only.
add_compile_options(${kelvaro_sanitizer_flags} -O1 -g -fno-omit-frame-pointer)
add_link_options(${kelvaro_sanitizer_flags})
message(STATUS "Kelvaro: instrumented build (${KELVARO_SANITIZE}): ${kelvaro_sanitizer_flags}")
