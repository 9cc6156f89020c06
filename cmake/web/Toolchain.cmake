# Toolchain of the `web` preset: Debian's emscripten, and the libraries tools/web-deps built for it
# (found through BM_WEB_DEPS, else the cache's `current` tree). Read again by every try_compile.

if(DEFINED ENV{EMSCRIPTEN_ROOT})
  set(bm_emscripten_root "$ENV{EMSCRIPTEN_ROOT}")
else()
  set(bm_emscripten_root /usr/share/emscripten)
endif()
if(NOT EXISTS "${bm_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "No emscripten in ${bm_emscripten_root}: run tools/web-deps (or set EMSCRIPTEN_ROOT)")
endif()
include("${bm_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

if(NOT BM_WEB_DEPS)
  if(DEFINED ENV{BM_WEB_DEPS})
    set(BM_WEB_DEPS "$ENV{BM_WEB_DEPS}")
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
    set(BM_WEB_DEPS "$ENV{XDG_CACHE_HOME}/brindlemoor/web-deps/current/prefix")
  else()
    set(BM_WEB_DEPS "$ENV{HOME}/.cache/brindlemoor/web-deps/current/prefix")
  endif()
  # The tree itself, not the `current` link: a later tools/web-deps for new versions leaves this
  # build on the libraries it was configured with until it is configured again.
  file(REAL_PATH "${BM_WEB_DEPS}" BM_WEB_DEPS)
endif()
if(NOT EXISTS "${BM_WEB_DEPS}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "No browser libraries in ${BM_WEB_DEPS}: run tools/web-deps first")
endif()
set(BM_WEB_DEPS "${BM_WEB_DEPS}" CACHE PATH "Prefix of the libraries tools/web-deps built")
# Ahead of the sysroot, whose SDL2 package would ask for the downloaded emscripten port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${BM_WEB_DEPS}")
