# Cross-building for arm64 with Debian's g++-aarch64-linux-gnu against an arm64 Debian root
# (tools/arm64/make_root.sh), given as TARVELLE_ARM64_ROOT: its headers and libraries, Qt's
# among them, with the host's moc, uic and rcc, which make the same code for any target.
# Programs of the build run under qemu-user through tools/arm64/emulate.sh.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
if(NOT TARVELLE_ARM64_ROOT AND DEFINED ENV{TARVELLE_ARM64_ROOT})
    set(TARVELLE_ARM64_ROOT $ENV{TARVELLE_ARM64_ROOT})
endif()
if(NOT IS_DIRECTORY "${TARVELLE_ARM64_ROOT}/usr/lib/aarch64-linux-gnu")
    message(FATAL_ERROR "TARVELLE_ARM64_ROOT='${TARVELLE_ARM64_ROOT}' is no arm64 Debian root: "
                        "make one with tools/arm64/make_root.sh")
endif()
# Kept in the cache, since CMake reads this file again for each of its checks.
set(TARVELLE_ARM64_ROOT ${TARVELLE_ARM64_ROOT} CACHE PATH "The arm64 Debian root to build against")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVELLE_ARM64_ROOT)
set(CMAKE_SYSROOT ${TARVELLE_ARM64_ROOT})
# Appended, so that a project may search a staging folder of its own as well.
list(APPEND CMAKE_FIND_ROOT_PATH ${TARVELLE_ARM64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
get_filename_component(tarvelle_emulator ${CMAKE_CURRENT_LIST_DIR}/../tools/arm64/emulate.sh
                       ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${tarvelle_emulator} ${TARVELLE_ARM64_ROOT})
