# Writes the site the server sends (cmake -P, after each link of the web game):
#   cmake -DGAME=DIR -DWEB=DIR -DSITE=DIR -P WebSite.cmake
# GAME holds the linked velmira.js, velmira.wasm and velmira.data; WEB the page's sources. Each game file
# goes into SITE under a name that carries its content's hash (velmira.<hash>.wasm), so that it can be
# kept for good and a new deploy never pairs an old script with a new wasm; the page and the service
# worker name them, and the service worker's cache is named after the whole build. Every file but the
# icons gets a gzip twin.
foreach(required GAME WEB SITE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "WebSite.cmake needs -D${required}=DIR")
  endif()
endforeach()

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

set(build_sums "")
set(kept "")
foreach(kind js wasm data)
  file(SHA256 ${GAME}/velmira.${kind} sum)
  string(SUBSTRING ${sum} 0 16 short)
  string(TOUPPER ${kind} upper)
  set(VELMIRA_${upper} velmira.${short}.${kind})
  file(COPY_FILE ${GAME}/velmira.${kind} ${SITE}/${VELMIRA_${upper}})
  string(APPEND build_sums ${sum})
  string(APPEND kept "\"${VELMIRA_${upper}}\", ")
endforeach()

set(page_files icon.svg icon-192.png icon-512.png manifest.webmanifest)
foreach(name ${page_files} index.html sw.js)
  file(SHA256 ${WEB}/${name} sum)
  string(APPEND build_sums ${sum})
endforeach()
foreach(name ${page_files})
  file(COPY_FILE ${WEB}/${name} ${SITE}/${name})
  string(APPEND kept "\"${name}\", ")
endforeach()
string(SHA256 VELMIRA_BUILD "${build_sums}")
string(SUBSTRING ${VELMIRA_BUILD} 0 16 VELMIRA_BUILD)
string(REGEX REPLACE ", $" "" VELMIRA_KEPT "${kept}")

configure_file(${WEB}/index.html ${SITE}/index.html @ONLY)
configure_file(${WEB}/sw.js ${SITE}/sw.js @ONLY)

# PNG is compressed already: its twin would be larger.
file(GLOB site_files ${SITE}/*)
list(FILTER site_files EXCLUDE REGEX "\\.png$")
execute_process(COMMAND gzip -9 -k -f -n ${site_files} RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "WebSite.cmake: gzip failed")
endif()
message(STATUS "web site ${VELMIRA_BUILD}: ${VELMIRA_JS}, ${VELMIRA_WASM}, ${VELMIRA_DATA}")
