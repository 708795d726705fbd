# Stack-clash protection and the processor's control-flow protection, which Debian 12's
# dpkg-buildflags leaves out even with hardening=+all: on x86 CET's shadow stack and branch
# markers (-fcf-protection), on arm64 pointer authentication and BTI
# (-mbranch-protection=standard). Each flag only where the compiler takes it for its target
# without a word (clang only warns of a flag of another processor), so that the native, the
# cross, the sanitizer and the fuzz builds share one list.
include(CheckCXXCompilerFlag)
include(CMakePushCheckState)
cmake_push_check_state(RESET)
set(CMAKE_REQUIRED_FLAGS -Werror)
foreach(flag -fstack-clash-protection -fcf-protection -mbranch-protection=standard)
    string(MAKE_C_IDENTIFIER "TARVELLE_CXX_TAKES${flag}" takes_flag)
    check_cxx_compiler_flag(${flag} ${takes_flag})
    if(${takes_flag})
        add_compile_options(${flag})
    endif()
endforeach()
cmake_pop_check_state()
