# Zahlwerk as a web page (configured with emcmake, built by `make web`): the
# layers, calcul and list in one module, driven by the page's script, in a
# static folder (ZAHLWERK_WEB_OUTPUT) with the page, the font and the texts.
set(ZAHLWERK_WEB_OUTPUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page goes")
set(ZAHLWERK_MUPARSER_SOURCE ${PROJECT_SOURCE_DIR}/build/web-deps/muparser
    CACHE PATH "muparser's unpacked source package (scripts/build/fetch-muparser-source)")


# The layers come from layers.txt (without the terminal); the version, as in
# the native build.
configure_file(frame/version.h.in ${PROJECT_BINARY_DIR}/generated/frame/version.h @ONLY)
target_include_directories(zw_frame PUBLIC ${PROJECT_BINARY_DIR}/generated)

# muparser from its Debian source package, compiled for the browser.
file(GLOB MUPARSER_SOURCES ${ZAHLWERK_MUPARSER_SOURCE}/src/muParser*.cpp)
list(FILTER MUPARSER_SOURCES EXCLUDE REGEX "muParser(Test|DLL)\\.cpp$")
if(NOT MUPARSER_SOURCES)
  message(FATAL_ERROR "no muparser source in ${ZAHLWERK_MUPARSER_SOURCE} (make web fetches it)")
endif()
add_library(zw_muparser STATIC ${MUPARSER_SOURCES})
target_include_directories(zw_muparser SYSTEM PUBLIC ${ZAHLWERK_MUPARSER_SOURCE}/include)
target_compile_options(zw_muparser PRIVATE -w)
target_link_libraries(zw_calcul PUBLIC zw_muparser)

add_library(zw_list_program STATIC app/list_program.cpp)
zahlwerk_expose_headers(zw_list_program ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/app/list_program.h)
target_link_libraries(zw_list_program PUBLIC zw_list)

add_executable(zahlwerk app/web_main.cpp)
target_link_libraries(zahlwerk PRIVATE zw_menu zw_calcul zw_list_program zw_web)
set_target_properties(zahlwerk PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZAHLWERK_WEB_OUTPUT})
# Waits unwind the stack through Asyncify; muparser never waits (nor do the
# callbacks it calls), so its functions stay as they are, smaller and faster.
target_link_options(zahlwerk PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_REMOVE=[\"mu::*\"]" -sALLOW_MEMORY_GROWTH
                    -sENVIRONMENT=web -sFORCE_FILESYSTEM -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
)

# The page and its script, the texts, the font cut to the glyphs of code page 437.
set(page_files web/index.html web/page.js web/page.css web/FONT-LICENSE)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${ZAHLWERK_WEB_OUTPUT}/${name} COPYONLY)
endforeach()
file(GLOB ZAHLWERK_TEXTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.txt)
foreach(text ${ZAHLWERK_TEXTS})
  get_filename_component(text_name ${text} NAME)
  configure_file(${text} ${ZAHLWERK_WEB_OUTPUT}/texts/${text_name} COPYONLY)
endforeach()
set(ZAHLWERK_FONT /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf CACHE FILEPATH
    "The monospace font the page's glyphs come from (fonts-dejavu-core)")
add_custom_command(
  OUTPUT ${ZAHLWERK_WEB_OUTPUT}/zahlwerk-mono.woff
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/build/cp437-font ${ZAHLWERK_FONT}
          ${ZAHLWERK_WEB_OUTPUT}/zahlwerk-mono.woff
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/build/cp437-font ${ZAHLWERK_FONT}
  COMMENT "The page's font: the code page 437 glyphs of ${ZAHLWERK_FONT}")
add_custom_target(zahlwerk_font ALL DEPENDS ${ZAHLWERK_WEB_OUTPUT}/zahlwerk-mono.woff)

# The value tables of console/ and calc/ (their tests) built for node, so the
# numbers are checked as the browser computes them (`make web-test`).
if(ZAHLWERK_TESTS)
  enable_testing()
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source (libgtest-dev)")
  add_subdirectory(${GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_subdirectory(tests/support)
  find_program(NODE node REQUIRED)
  set(TEST_LINKS_console zw_console zw_test_support)
  set(TEST_LINKS_calc zw_calc zw_test_support)
  file(GLOB web_tests RELATIVE ${PROJECT_SOURCE_DIR}/tests CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/console/*_test.cpp ${PROJECT_SOURCE_DIR}/tests/calc/*_test.cpp)
  foreach(source ${web_tests})
    get_filename_component(folder ${source} DIRECTORY)
    string(REGEX REPLACE "_test\\.cpp$" "" stem ${source})
    string(REPLACE "/" "_" name ${stem}_test)
    add_executable(${name} tests/${source})
    target_link_libraries(${name} PRIVATE ${TEST_LINKS_${folder}} gtest_main)
    target_compile_definitions(${name} PRIVATE ZAHLWERK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH
                        -sEXIT_RUNTIME=1)
    add_test(NAME wasm.${name} COMMAND ${NODE} --no-experimental-fetch $<TARGET_FILE:${name}>)
  endforeach()
endif()
