# A bare page for the browser build while the real one (web/) is not in the tree: the game's canvas
# and its console output, with every asset packed as it is (the sounds as WAV).
configure_file(${CMAKE_CURRENT_LIST_DIR}/stand-in.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)

function(brindlemoor_web_package target)
  target_link_options(${target} PRIVATE
    "--preload-file=${CMAKE_BINARY_DIR}/assets@/assets"
    "--preload-file=${BM_SOUND_DIR}@/assets/sound")
  add_dependencies(${target} bm_assets bm_sounds)
endfunction()

# Until the page's own browser test exists: the game starts in headless Chromium and draws.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME web_page_starts
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/stand-in-check.py ${CMAKE_BINARY_DIR}
          ${CMAKE_BINARY_DIR}/stand-in-check.png)
