# The layers of the code base as targets. Each layer target sees only the headers of its own
# folders and of the layers it links (below it), so a header of a higher layer included from
# a lower one is a compile error and a call upward a link error.
#
# Headers are included by their path from the top of the source tree ("platform/files.h").
# Instead of putting the whole tree on the include path, each layer gets a folder of its own
# in the build tree holding links to just its source folders.

# motrix_layer_headers(TARGET FOLDER... [WITHOUT SUBFOLDER...]): TARGET and everything that
# links it see FOLDER/..., except the FOLDERs' SUBFOLDERs named after WITHOUT, which are
# layers of their own above it (platform/ without platform/qt and platform/testing).
function(motrix_layer_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "WITHOUT")
  set(dir ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(folder ${arg_UNPARSED_ARGUMENTS})
    get_filename_component(parent ${dir}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT arg_WITHOUT)
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
      continue()
    endif()
    # A folder of links to each of its entries but the excluded ones; a new entry is linked
    # at the next build. A build folder that linked the whole folder loses that link first,
    # so that nothing is ever written into the sources through it.
    if(IS_SYMLINK ${dir}/${folder})
      file(REMOVE ${dir}/${folder})
    endif()
    file(MAKE_DIRECTORY ${dir}/${folder})
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
         ${PROJECT_SOURCE_DIR}/${folder}/*)
    list(REMOVE_ITEM entries ${arg_WITHOUT})
    foreach(entry ${entries})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${entry} ${dir}/${folder}/${entry} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PUBLIC ${dir})
endfunction()
