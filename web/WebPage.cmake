# The browser build of the game: velmira.js, velmira.wasm and velmira.data (the art and fonts) beside
# the page, in build-web/site, each with a gzip twin that the content server sends to browsers that
# accept it. Included from app/CMakeLists.txt when the compiler is emscripten.
set(VELMIRA_SITE_DIR ${CMAKE_BINARY_DIR}/site)
# SDL's audio and timers call these JavaScript helpers of emscripten's, which its SDL port would pull in.
set_target_properties(velmira PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VELMIRA_SITE_DIR}
  LINK_DEPENDS "${VELMIRA_ASSET_DIR}/.stamp;${PROJECT_SOURCE_DIR}/web/library-functions.json")
target_link_options(velmira PRIVATE
  -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall -sEXPORTED_FUNCTIONS=_main,_velmira_text,_velmira_key,_velmira_query,_velmira_bench_frames
  -sMIN_WEBGL_VERSION=1 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
  --preload-file ${VELMIRA_ASSET_DIR}@/assets)
add_dependencies(velmira velmira_assets)

set(VELMIRA_PAGE_FILES ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/icon.svg)
add_custom_command(TARGET velmira POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMIRA_PAGE_FILES} ${VELMIRA_SITE_DIR}/
  COMMAND gzip -9 -k -f -n ${VELMIRA_SITE_DIR}/index.html ${VELMIRA_SITE_DIR}/icon.svg
    ${VELMIRA_SITE_DIR}/velmira.js ${VELMIRA_SITE_DIR}/velmira.wasm ${VELMIRA_SITE_DIR}/velmira.data
  COMMENT "Writing the web page and its compressed files into ${VELMIRA_SITE_DIR}")
