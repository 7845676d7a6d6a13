# Fails when a file of the game outside platform/backend and platform/http includes SDL or curl. SDL's
# headers are not on the include path of the other libraries anyway; curl's sit on the system's default
# path, so this is what keeps them out. Run as: cmake -DAPP_DIR=... -DSTAMP=... -P SeamCheck.cmake
file(GLOB_RECURSE files RELATIVE ${APP_DIR} ${APP_DIR}/*.h ${APP_DIR}/*.cpp)
set(faults "")
foreach(file ${files})
  if(file MATCHES "^platform/(backend|http)/" OR file STREQUAL "main.cpp")
    continue()
  endif()
  file(STRINGS ${APP_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|curl/)")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND faults "\n  app/${file}: ${line}")
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "SDL and curl belong to platform/backend and platform/http; these files include them:"
    "${faults}")
endif()
file(TOUCH ${STAMP})
