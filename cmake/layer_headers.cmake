# SPDX-License-Identifier: GPL-3.0-or-later
# The seams between the layers (platform -> common -> programs), kept by the
# build: a layer's headers are reachable only by the targets that link its
# library. The source root is on no target's include path; each library
# gets an include folder of its own in the build tree, holding links to the
# headers of its source folder, so that "ledger/program.h" is found by
# ledger_lib and by what links it, and by nothing else.
#
#   gestiva_layer_headers(<target> <PUBLIC|PRIVATE> <folder> [EXCLUDE <sub-folder>...])
#
# <folder> is a folder of the source tree; its headers and those of its
# sub-folders are linked, but for the sub-folders named after EXCLUDE (a
# layer of their own, such as platform/terminal).
function(gestiva_layer_headers target scope folder)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "EXCLUDE")
  set(root ${PROJECT_BINARY_DIR}/layer_include/${target})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS headers)
    set(excluded FALSE)
    foreach(sub IN LISTS arg_EXCLUDE)
      string(FIND "${header}" "${folder}/${sub}/" at)
      if(at EQUAL 0)
        set(excluded TRUE)
      endif()
    endforeach()
    if(NOT excluded)
      get_filename_component(dir ${root}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${root})
  target_include_directories(${target} ${scope} ${root})
endfunction()
