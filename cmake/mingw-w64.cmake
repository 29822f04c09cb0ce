# Cross build for 64-bit Windows with mingw-w64 (its posix-threads compilers,
# for std::thread), linked static: the program needs only Windows' own DLLs.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#         [-DVORTELLA_WINDOWS_PREFIX=<libraries built for Windows>]
#         -DVORTELLA_HOST_TOOLS=<native build>/vortella-host-tools.cmake ...
# The libraries are looked up only in the prefix (headers, static archives and
# their pkg-config files); without one named, scripts/build-libs.sh windows
# finds or makes it under the cache (cmake/EditionLibraries.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)
set(CMAKE_ASM_COMPILER ${mingw}-gcc-posix)

include(${CMAKE_CURRENT_LIST_DIR}/EditionLibraries.cmake)
vortella_edition_libraries(windows VORTELLA_WINDOWS_PREFIX)
set(prefix "$ENV{VORTELLA_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${prefix}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
