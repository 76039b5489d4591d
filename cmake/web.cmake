# What only the web page has (configured with emcmake, built by `make web`):
# muparser compiled for the browser, the module's link options, and a static
# folder (ZAHLWERK_WEB_OUTPUT) with the page, the font and the texts. The
# libraries, the program and its links come from layers.txt and
# cmake/programs.cmake as in the native build.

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

set_target_properties(zahlwerk PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZAHLWERK_WEB_OUTPUT})
# Waits unwind the stack through Asyncify; muparser never waits (nor do the
# callbacks it calls), so its functions stay as they are, smaller and faster.
target_link_options(zahlwerk PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_REMOVE=[\"mu::*\"]" -sALLOW_MEMORY_GROWTH
                    -sENVIRONMENT=web -sFORCE_FILESYSTEM -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
)

# The page and its script, the font cut to the glyphs of code page 437 (the
# texts are copied beside them with the programs).
set(page_files web/index.html web/page.js web/page-text.js web/page.css web/FONT-LICENSE)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${ZAHLWERK_WEB_OUTPUT}/${name} COPYONLY)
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
