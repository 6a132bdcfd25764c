# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Arm Linux with Debian's cross compiler and the arm64
# libraries of a multiarch system (dpkg --add-architecture arm64); the programs run
# under qemu-user. scripts/test uses it for the engine and the console program.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Only the target's libraries and headers; the build's programs are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The programs run under qemu with the arm64 loader and libraries of the multiarch
# system (libc6:arm64 and the rest come with libmpfr-dev:arm64).
find_program(KORVAN_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KORVAN_QEMU_AARCH64})
