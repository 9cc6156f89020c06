# The browser build (the `web` preset; EMSCRIPTEN comes from its toolchain). Included by the top
# CMakeLists before it looks for libraries: the flags emscripten's libc++ needs, the libraries of
# tools/web-deps under the names the desktop build links, and bm_web_game(), which turns the game
# target into the page's script and wasm.

# The page's own tests run in a browser (ctest --preset web).
enable_testing()

# The engine reports runtime failures by value, but the standard library and nlohmann-json throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Coroutines come from <experimental/coroutine> here (platform/core/Coroutine.h); the compiler
# warns once per coroutine that this is going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# emcc runs parts of the link in node, which finds its modules through Debian's node path; set here
# so that a plain `cmake --build build/web` links as well as the preset does.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# SDL2_image decodes PNG and JPEG with its built-in stb here, but its package file still asks for
# libpng and libjpeg: stand-ins with nothing to link answer that.
foreach(bm_dep PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${bm_dep})
    add_library(${bm_dep} INTERFACE IMPORTED)
  endif()
endforeach()

# Static builds of the SDL libraries export only `<name>-static` targets: alias the plain names,
# globally, since the back ends link them from their own folders.
foreach(bm_pkg SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${bm_pkg} REQUIRED CONFIG)
  if(NOT TARGET ${bm_pkg}::${bm_pkg})
    set_target_properties(${bm_pkg}::${bm_pkg}-static PROPERTIES IMPORTED_GLOBAL TRUE)
    add_library(${bm_pkg}::${bm_pkg} ALIAS ${bm_pkg}::${bm_pkg}-static)
  endif()
endforeach()
if(TARGET Freetype::Freetype)
  set_target_properties(Freetype::Freetype PROPERTIES IMPORTED_GLOBAL TRUE)
endif()

# The game as the page runs it: brindlemoor.js and brindlemoor.wasm in the build directory, beside
# the page and its packed files, which web/CMakeLists.txt makes (the sounds too: it builds the
# synthesiser for this machine and encodes its WAVs for the page).
function(bm_web_game target)
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=FS
    # A `$` on a command line does not survive every shell on its way to emcc: the list is a file.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${dir}/library-funcs.json"
    "--pre-js=${PROJECT_SOURCE_DIR}/src/platform/web/WebStorage.pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${dir}/library-funcs.json ${PROJECT_SOURCE_DIR}/src/platform/web/WebStorage.pre.js)

  add_subdirectory(${PROJECT_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}/web-page)
  brindlemoor_web_package(${target})
endfunction()
