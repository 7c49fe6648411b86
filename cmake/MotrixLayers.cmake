# The layers of the code base as targets. Each layer target sees only the headers of its own
# folders and of the layers it links (below it), so a header of a higher layer included from
# a lower one is a compile error and a call upward a link error.
#
# Headers are included by their path from the top of the source tree ("platform/files.h").
# Instead of putting the whole tree on the include path, each layer gets a folder of its own
# in the build tree holding links to just its source folders.

# motrix_layer_headers(TARGET FOLDER...): TARGET and everything that links it see FOLDER/...
function(motrix_layer_headers target)
  set(dir ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(folder ${ARGN})
    get_filename_component(parent ${dir}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${dir})
endfunction()
