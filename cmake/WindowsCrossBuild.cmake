# Starts the cross build of the Windows host (cmake/WindowsHost.cmake) from
# the main build, in <build>/windows, when the mingw-w64 compiler is there.
find_program(STOCURA_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT STOCURA_MINGW_CXX)
  message(STATUS "Windows host: x86_64-w64-mingw32-g++-posix not found (scripts/install-deps installs it); "
                 "stocura.exe and its Wine tests are not built")
  return()
endif()

include(ExternalProject)
set(STOCURA_WINDOWS_BUILD_DIR ${CMAKE_BINARY_DIR}/windows)
set(STOCURA_WINDOWS_BIN_DIR ${STOCURA_WINDOWS_BUILD_DIR}/bin CACHE INTERNAL "")
ExternalProject_Add(stocura_windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${STOCURA_WINDOWS_BUILD_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DSTOCURA_BUILD_TESTS=${STOCURA_BUILD_TESTS}
    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j 3
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${STOCURA_WINDOWS_BIN_DIR}/stocura.exe)
