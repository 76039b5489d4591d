# The programs and what they share, from app's files, linked to the folders
# that layers.txt lets app use. The terminal has three programs that find each
# other and their texts through the install layout; the browser has one
# module that runs the menu, calcul and list in place, in a page of
# cmake/web.cmake.

# list's own part, the same on every platform.
zahlwerk_folder_library(zw_list_program app SOURCES list_program.cpp USES helpers/list)

# The texts: in share/zahlwerk/ of the build tree, installed to the same; in
# the page's texts/ folder.
if(EMSCRIPTEN)
  set(ZAHLWERK_TEXTS_FOLDER ${ZAHLWERK_WEB_OUTPUT}/texts)
else()
  set(ZAHLWERK_TEXTS_FOLDER ${PROJECT_BINARY_DIR}/share/zahlwerk)
endif()
file(GLOB ZAHLWERK_TEXTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.txt)
foreach(text ${ZAHLWERK_TEXTS})
  get_filename_component(text_name ${text} NAME)
  configure_file(${text} ${ZAHLWERK_TEXTS_FOLDER}/${text_name} COPYONLY)
endforeach()

if(EMSCRIPTEN)
  add_executable(zahlwerk app/web_main.cpp)
  zahlwerk_link_layers(zahlwerk PRIVATE app menu helpers/calcul console/web)
  target_link_libraries(zahlwerk PRIVATE zw_list_program)
  return()
endif()
install(FILES ${ZAHLWERK_TEXTS} DESTINATION share/zahlwerk)

# Where the programs find each other: the helper folder and the data folder,
# relative to an executable (see app/install_layout.h).
zahlwerk_folder_library(zw_install_layout app SOURCES install_layout.cpp)

# What the three programs share: the command line, the terminal's start with
# Zahlwerk's texts, the error report.
zahlwerk_folder_library(zw_program app SOURCES program.cpp locale_language.cpp zahlwerk_terminal_texts.cpp
                        menu_mark.cpp
                        USES console/terminal frame)

# zahlwerk comes twice, each built for its layout: the build tree's, with
# its helpers beside it, and the one installed to bin/, with its helpers in
# ../libexec/zahlwerk (built into bin/ of the build tree, where it works as
# well). Neither tells its layout from the names of the folders around it.
foreach(layout build_tree installed)
  if(layout STREQUAL "build_tree")
    set(target zahlwerk)
    set(installed_layout 0)
  else()
    set(target zahlwerk_installed)
    set(installed_layout 1)
  endif()
  add_executable(${target} app/main.cpp)
  zahlwerk_link_layers(${target} PRIVATE app menu)
  target_link_libraries(${target} PRIVATE zw_program zw_install_layout)
  target_compile_definitions(${target} PRIVATE ZAHLWERK_INSTALLED_LAYOUT=${installed_layout})
endforeach()
set_target_properties(zahlwerk_installed PROPERTIES OUTPUT_NAME zahlwerk
                                                    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
install(TARGETS zahlwerk_installed RUNTIME DESTINATION bin)

# Helper programs lie in libexec/zahlwerk/ of the build tree as under an
# installed prefix, so Zahlwerk finds them the same way in both.
function(zahlwerk_helper_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                             ${PROJECT_BINARY_DIR}/libexec/zahlwerk)
  install(TARGETS ${target} RUNTIME DESTINATION libexec/zahlwerk)
endfunction()

add_executable(list app/list_main.cpp)
zahlwerk_link_layers(list PRIVATE app helpers/list)
target_link_libraries(list PRIVATE zw_list_program zw_program zw_install_layout)
zahlwerk_helper_program(list)

# calcul, the pocket calculator.
add_executable(calcul app/calcul_main.cpp)
zahlwerk_link_layers(calcul PRIVATE app helpers/calcul)
target_link_libraries(calcul PRIVATE zw_program)
zahlwerk_helper_program(calcul)
