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
zahlwerk_folder_library(zw_program app SOURCES program.cpp zahlwerk_terminal_texts.cpp menu_mark.cpp
                        USES console/terminal frame)

add_executable(zahlwerk app/main.cpp)
zahlwerk_link_layers(zahlwerk PRIVATE app menu)
target_link_libraries(zahlwerk PRIVATE zw_program zw_install_layout)
install(TARGETS zahlwerk RUNTIME DESTINATION bin)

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
