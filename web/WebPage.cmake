# The browser build of the game: linked into build-web/game (velmira.js, velmira.wasm and velmira.data,
# the art and fonts), then written as the site the server sends into build-web/site by WebSite.cmake:
# the game's files under names that carry their content's hash, the page, its manifest, icons and
# service worker, each with a gzip twin that the content server sends to browsers that accept it.
# Included from app/CMakeLists.txt when the compiler is emscripten.
set(VELMIRA_GAME_DIR ${CMAKE_BINARY_DIR}/game)
set(VELMIRA_SITE_DIR ${CMAKE_BINARY_DIR}/site)
# SDL's audio and timers call these JavaScript helpers of emscripten's, which its SDL port would pull in.
set_target_properties(velmira PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VELMIRA_GAME_DIR}
  LINK_DEPENDS "${VELMIRA_ASSET_DIR}/.stamp;${PROJECT_SOURCE_DIR}/web/library-functions.json")
target_link_options(velmira PRIVATE
  -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall -sEXPORTED_FUNCTIONS=_main,_velmira_text,_velmira_key,_velmira_query,_velmira_bench_frames
  -sMIN_WEBGL_VERSION=1 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
  --preload-file ${VELMIRA_ASSET_DIR}@/assets)
add_dependencies(velmira velmira_assets)

set(VELMIRA_PAGE_SOURCES index.html sw.js manifest.webmanifest icon.svg icon-192.png icon-512.png WebSite.cmake)
list(TRANSFORM VELMIRA_PAGE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/web/)
add_custom_command(OUTPUT ${VELMIRA_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DGAME=${VELMIRA_GAME_DIR} -DWEB=${PROJECT_SOURCE_DIR}/web -DSITE=${VELMIRA_SITE_DIR}
    -P ${PROJECT_SOURCE_DIR}/web/WebSite.cmake
  DEPENDS velmira ${VELMIRA_PAGE_SOURCES}
  COMMENT "Writing the web site into ${VELMIRA_SITE_DIR}")
add_custom_target(velmira_site ALL DEPENDS ${VELMIRA_SITE_DIR}/index.html)
