# The page's last build step, run as a script once the module, the font, the
# icons and the texts are in the page's folder:
#   cmake -DSOURCE=<tree> -DOUTPUT=<page folder> -P cmake/web-finish.cmake
# - index.html with the module's size, for the loading note's progress;
# - sw.js with the list of the page's files and a version made of their
#   contents, so that a new build replaces the copy a browser keeps;
# - gzip (-9) and brotli (-q 11) copies of every file a server compresses,
#   for a server that sends the stored copy instead of compressing each time.

file(SIZE ${OUTPUT}/zahlwerk.wasm ZAHLWERK_MODULE_BYTES)
configure_file(${SOURCE}/web/index.html ${OUTPUT}/index.html @ONLY)
# The style inside the page: one round trip less before the loading note
# shows (2 s of a slow network's 4 before it).
file(READ ${OUTPUT}/page.css style)
file(READ ${OUTPUT}/index.html page)
string(REPLACE "<link rel=\"stylesheet\" href=\"page.css\">" "<style>\n${style}</style>" inlined "${page}")
if(inlined STREQUAL page)
  message(FATAL_ERROR "index.html has no <link rel=\"stylesheet\" href=\"page.css\">")
endif()
file(WRITE ${OUTPUT}/index.html "${inlined}")

# What the page fetches: everything in the folder but the compressed copies,
# the worker itself and the font's licence.
file(GLOB_RECURSE files RELATIVE ${OUTPUT} ${OUTPUT}/*)
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$|^sw\\.js$|^FONT-LICENSE$|^page\\.css$")
list(SORT files)
set(digests "")
set(ZAHLWERK_PAGE_FILES "\"./\"")
foreach(name ${files})
  file(SHA256 ${OUTPUT}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  if(NOT name STREQUAL "index.html")
    string(APPEND ZAHLWERK_PAGE_FILES ", \"${name}\"")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 ZAHLWERK_PAGE_VERSION)
configure_file(${SOURCE}/web/sw.js ${OUTPUT}/sw.js @ONLY)

# Compressed copies of the text and module files of 1 KB and more (the font
# and the PNG icons are compressed already).
list(APPEND files sw.js)
foreach(name ${files})
  file(SIZE ${OUTPUT}/${name} bytes)
  if(bytes LESS 1024 OR NOT name MATCHES "\\.(html|js|css|wasm|txt|svg|webmanifest)$")
    continue()
  endif()
  execute_process(COMMAND gzip -9 -n -k -f ${OUTPUT}/${name} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND brotli -q 11 -k -f ${OUTPUT}/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
