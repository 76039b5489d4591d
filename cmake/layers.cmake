# The layer graph from layers.txt: for each folder its library
# (ZAHLWERK_LAYER_LIBRARY_<folder>, "-" where built by hand, "tests" for a
# folder of tests) and the folders it uses (ZAHLWERK_LAYER_USES_<folder>);
# ZAHLWERK_LAYER_FOLDERS lists them all.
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
  if(ZAHLWERK_LAYER_LIBRARY_${folder} STREQUAL "tests")
    continue()  # its tests' links are checked by scripts/build/check-layers
  endif()
  foreach(used IN LISTS ZAHLWERK_LAYER_USES_${folder})
    if(NOT DEFINED ZAHLWERK_LAYER_LIBRARY_${used} OR ZAHLWERK_LAYER_LIBRARY_${used} MATCHES "^(-|tests)$")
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
  if(library MATCHES "^(-|tests)$" OR folder IN_LIST ZAHLWERK_LAYERS_NOT_BUILT)
    continue()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  add_library(${library} STATIC ${sources})
  zahlwerk_expose_headers(${library} ${PROJECT_SOURCE_DIR} ${headers})
  zahlwerk_link_layer_uses(${library} PUBLIC ${folder})
endforeach()
unset(zahlwerk_layer_lines)

# A library of `folder` built by hand from the given files of the folder,
# showing the headers beside them, linked to the folders given after USES,
# each of which the table must let `folder` use.
function(zahlwerk_folder_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;USES")
  set(sources)
  set(headers)
  foreach(name ${arg_SOURCES})
    list(APPEND sources ${PROJECT_SOURCE_DIR}/${folder}/${name})
    string(REGEX REPLACE "\\.cpp$" ".h" header ${PROJECT_SOURCE_DIR}/${folder}/${name})
    if(EXISTS ${header})
      list(APPEND headers ${header})
    endif()
  endforeach()
  add_library(${target} STATIC ${sources})
  zahlwerk_expose_headers(${target} ${PROJECT_SOURCE_DIR} ${headers})
  zahlwerk_link_layers(${target} PUBLIC ${folder} ${arg_USES})
endfunction()

# Writes `file` for scripts/build/check-layers --links: one line per target
# built from files of the tree, with the folder of its first file and what it
# links, so that the links of tests and of targets made by hand are checked
# against the table as the includes are.
function(zahlwerk_write_link_table file)
  set(directories ${PROJECT_SOURCE_DIR})
  set(content "")
  while(directories)
    list(POP_FRONT directories directory)
    get_property(below DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND directories ${below})
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      get_target_property(source_dir ${target} SOURCE_DIR)
      list(GET sources 0 first)
      cmake_path(ABSOLUTE_PATH first BASE_DIRECTORY ${source_dir} NORMALIZE)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${first} NORMALIZE inside)
      if(NOT inside)
        continue()
      endif()
      file(RELATIVE_PATH first ${PROJECT_SOURCE_DIR} ${first})
      get_filename_component(folder ${first} DIRECTORY)
      get_target_property(links ${target} LINK_LIBRARIES)
      if(NOT links)
        set(links "")
      endif()
      list(JOIN links " " links)
      string(APPEND content "${target} ${folder} ${links}\n")
    endforeach()
  endwhile()
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
endfunction()
