# Debian's emscripten toolchain, with the libraries the browser edition links
# looked up in their prefix (headers, static archives and pkg-config files):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
#         [-DVORTELLA_WEB_PREFIX=<libraries built for WebAssembly>] ...
# Without a prefix named, scripts/build-libs.sh web finds or makes it under
# the cache (cmake/EditionLibraries.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/EditionLibraries.cmake)
vortella_edition_libraries(web VORTELLA_WEB_PREFIX)
set(CMAKE_FIND_ROOT_PATH "$ENV{VORTELLA_WEB_PREFIX}")
set(CMAKE_PREFIX_PATH "$ENV{VORTELLA_WEB_PREFIX}")
# Debian's emscripten finds its JavaScript parser among Debian's node modules:
# when configuring, and in each link of the build.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
