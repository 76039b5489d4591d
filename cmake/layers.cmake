# The layer graph from layers.txt: for each folder its library
# (ZAHLWERK_LAYER_LIBRARY_<folder>, "-" where built by hand) and the folders it
# uses (ZAHLWERK_LAYER_USES_<folder>); ZAHLWERK_LAYER_FOLDERS lists them all.
set(ZAHLWERK_LAYER_TABLE ${PROJECT_SOURCE_DIR}/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZAHLWERK_LAYER_TABLE})
file(STRINGS ${ZAHLWERK_LAYER_TABLE} zahlwerk_layer_lines)
set(ZAHLWERK_LAYER_FOLDERS)
foreach(line IN LISTS zahlwerk_layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields count)
  if(count LESS 2)
    message(FATAL_ERROR "layers.txt: a folder without its library: ${line}")
  endif()
  list(POP_FRONT fields folder library)
  list(APPEND ZAHLWERK_LAYER_FOLDERS ${folder})
  set(ZAHLWERK_LAYER_LIBRARY_${folder} ${library})
  set(ZAHLWERK_LAYER_USES_${folder} ${fields})
endforeach()
foreach(folder IN LISTS ZAHLWERK_LAYER_FOLDERS)
  foreach(used IN LISTS ZAHLWERK_LAYER_USES_${folder})
    if(NOT DEFINED ZAHLWERK_LAYER_LIBRARY_${used} OR ZAHLWERK_LAYER_LIBRARY_${used} STREQUAL "-")
      message(FATAL_ERROR "layers.txt: ${folder} uses ${used}, which has no library line")
    endif()
  endforeach()
endforeach()

# A target shows its headers to the targets that link it through a folder of
# links in the build tree, under the paths the includes name
# (layers/zw_frame/frame/number_field.h -> frame/number_field.h). That folder
# is its only PUBLIC include directory: a target sees its own headers and
# those of the targets it links, and no other header of the tree.
function(zahlwerk_expose_headers target base)
  set(links ${PROJECT_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${links})
  file(MAKE_DIRECTORY ${links})
  foreach(header ${ARGN})
    file(RELATIVE_PATH relative ${base} ${header})
    get_filename_component(folder ${links}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${links}/${relative} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${links})
endfunction()

# Links `target` (made of the files of `folder`) to the libraries of the
# folders given, each of which the table must let `folder` use.
function(zahlwerk_link_layers target scope folder)
  foreach(used ${ARGN})
    if(NOT used IN_LIST ZAHLWERK_LAYER_USES_${folder})
      message(FATAL_ERROR "${target}: ${folder} may not use ${used} (layers.txt)")
    endif()
    target_link_libraries(${target} ${scope} ${ZAHLWERK_LAYER_LIBRARY_${used}})
  endforeach()
endfunction()

# Links `target` to the libraries of every folder that `folder` uses.
function(zahlwerk_link_layer_uses target scope folder)
  zahlwerk_link_layers(${target} ${scope} ${folder} ${ZAHLWERK_LAYER_USES_${folder}})
endfunction()

# One library per line with a library name, made of the files of its folder
# (not of the folders below it); but not those of ZAHLWERK_LAYERS_NOT_BUILT,
# the folders that a build for another platform leaves out.
foreach(folder IN LISTS ZAHLWERK_LAYER_FOLDERS)
  set(library ${ZAHLWERK_LAYER_LIBRARY_${folder}})
  if(library STREQUAL "-" OR folder IN_LIST ZAHLWERK_LAYERS_NOT_BUILT)
    continue()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  add_library(${library} STATIC ${sources})
  zahlwerk_expose_headers(${library} ${PROJECT_SOURCE_DIR} ${headers})
  zahlwerk_link_layer_uses(${library} PUBLIC ${folder})
endforeach()
unset(zahlwerk_layer_lines)
