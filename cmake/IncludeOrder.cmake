# Keeps the folders of a source tree in one order: a folder's files include only its own folder and the
# folders its line of the table allows, never one above it. One line a folder, "FOLDER: ALLOWED...", where an
# allowed name also covers the folders below it ("platform" covers "platform/display") and "*" allows all.
# A file belongs to the longest folder of the table that holds it, and a file in a folder the table does not
# name fails the check (the files at the top of the tree need no line); an include that names no folder of
# the table (the standard library, another tree) is not this check's business.
#
# In a CMakeLists.txt:
#   include(${PROJECT_SOURCE_DIR}/cmake/IncludeOrder.cmake)
#   velmira_include_order(NAME game ROOT ${CMAKE_CURRENT_SOURCE_DIR} LAYERS "state:" "toolkit: state" ...)
# makes the target velmira_include_order_game, which fails while any include runs against the table; the
# libraries of the tree depend on it. The same file runs the check itself, as
#   cmake -DROOT=... -DLABEL=... -DLAYERS_FILE=... -DSTAMP=... -P IncludeOrder.cmake

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(VELMIRA_INCLUDE_ORDER_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

  function(velmira_include_order)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;ROOT" "LAYERS")
    file(RELATIVE_PATH label ${PROJECT_SOURCE_DIR} ${arg_ROOT})
    set(layers_file ${CMAKE_CURRENT_BINARY_DIR}/include_order_${arg_NAME}.txt)
    string(JOIN "\n" layers_text ${arg_LAYERS})
    file(CONFIGURE OUTPUT ${layers_file} CONTENT "${layers_text}\n")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_ROOT}/*.h ${arg_ROOT}/*.cpp)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/include_order_${arg_NAME}.stamp)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOT=${arg_ROOT} -DLABEL=${label} -DLAYERS_FILE=${layers_file} -DSTAMP=${stamp}
        -P ${VELMIRA_INCLUDE_ORDER_SCRIPT}
      DEPENDS ${sources} ${layers_file} ${VELMIRA_INCLUDE_ORDER_SCRIPT}
      COMMENT "Checking that the folders of ${label}/ include only the folders below them")
    add_custom_target(velmira_include_order_${arg_NAME} DEPENDS ${stamp})
  endfunction()
  return()
endif()

# The folder of the table that holds PATH (a file or an include), or "" when none does.
function(folder_of path result)
  set(best "")
  foreach(folder ${folders})
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" best_length)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best ${folder})
    endif()
  endforeach()
  set(${result} "${best}" PARENT_SCOPE)
endfunction()

function(allowed own included result)
  set(ok FALSE)
  if(included STREQUAL own)
    set(ok TRUE)
  endif()
  foreach(name ${allowed_${own}})
    string(FIND "${included}/" "${name}/" at)
    if(name STREQUAL "*" OR at EQUAL 0)
      set(ok TRUE)
    endif()
  endforeach()
  set(${result} ${ok} PARENT_SCOPE)
endfunction()

file(STRINGS ${LAYERS_FILE} lines)
set(folders "")
foreach(line ${lines})
  if(NOT line MATCHES "^([^:]+):(.*)$")
    message(FATAL_ERROR "${LAYERS_FILE}: \"${line}\" is not \"FOLDER: ALLOWED...\"")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" folder)
  string(STRIP "${CMAKE_MATCH_2}" names)
  separate_arguments(names UNIX_COMMAND "${names}")
  list(APPEND folders ${folder})
  set(allowed_${folder} ${names})
endforeach()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
set(faults "")
foreach(file ${files})
  folder_of(${file} own)
  if(own STREQUAL "")
    if(file MATCHES "/")
      string(APPEND faults "\n  ${LABEL}/${file}: in a folder that the table does not name")
    endif()
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" path "${line}")
    folder_of(${path} included)
    if(included STREQUAL "")
      continue()
    endif()
    allowed(${own} ${included} ok)
    if(NOT ok)
      string(JOIN " " may ${allowed_${own}})
      if(may STREQUAL "")
        set(may "nothing of ${LABEL}/ but itself")
      endif()
      string(APPEND faults "\n  ${LABEL}/${file}: #include \"${path}\" (${own}/ may include ${may})")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Each folder of ${LABEL}/ has a line in its table and includes only the folders that "
    "line allows; these files break that order:${faults}")
endif()
file(TOUCH ${STAMP})
