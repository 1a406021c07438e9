# The cross build (mingw-w64): the Windows host program stocura.exe and, with
# tests, the stand-in engine and plug-in libraries and the window tests that
# run under Wine. No Qt here: Debian has no Qt for Windows.
enable_language(C RC)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# Without the static runtime the programs do not start under Wine.
add_link_options(-static)

# The host links against the engine and plug-in libraries through import
# libraries made from their export lists, so it builds without them.
find_program(STOCURA_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)
function(stocura_import_library name dll def)
  set(out ${CMAKE_BINARY_DIR}/import/lib${name}.dll.a)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/import
    COMMAND ${STOCURA_DLLTOOL} -d ${def} -D ${dll} -l ${out}
    DEPENDS ${def} VERBATIM)
  add_custom_target(${name}_file DEPENDS ${out})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${out})
  add_dependencies(${name} ${name}_file)
endfunction()
stocura_import_library(stocura_engine_import stocura_engine.dll ${PROJECT_SOURCE_DIR}/src/engine/stocura_engine.def)
stocura_import_library(stocura_plugins_import stocura_plugins.dll ${PROJECT_SOURCE_DIR}/src/plugins/stocura_plugins.def)

add_subdirectory(src/host/windows)
if(STOCURA_BUILD_TESTS)
  add_subdirectory(tests/host_windows/win32)
endif()
