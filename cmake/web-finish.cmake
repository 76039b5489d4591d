# The page's last build step, run as a script once the module, the font, the
# icons and the texts are in the page's folder:
#   cmake -DSOURCE=<tree> -DOUTPUT=<page folder> -P cmake/web-finish.cmake
# - index.html with the module's size, for the loading note's progress, and
#   with what the first frame needs inside it, the module's data among it;
# - sw.js with the list of the page's files and a version made of their
#   contents, so that a new build replaces the copy a browser keeps;
# - gzip (-9) and brotli (-q 11) copies of every file a server compresses,
#   for a server that sends the stored copy instead of compressing each time.

# The module's data apart from its code (scripts/build/split-module-data).
execute_process(COMMAND ${SOURCE}/scripts/build/split-module-data ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
file(SIZE ${OUTPUT}/zahlwerk.wasm ZAHLWERK_MODULE_BYTES)
configure_file(${SOURCE}/web/index.html ${OUTPUT}/index.html @ONLY)
# What the first frame needs inside the page: the style, the font, the
# scripts, the texts and the module's data (scripts/build/inline-page says
# why); the module's code stays a file of its own.
execute_process(COMMAND ${SOURCE}/scripts/build/inline-page ${OUTPUT} OUTPUT_VARIABLE inlined
                COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${inlined}" inlined)
string(REPLACE "\n" ";" inlined "${inlined}")
# Their compressed copies, left by a build before, would only mislead.
foreach(name ${inlined})
  file(REMOVE ${OUTPUT}/${name}.br ${OUTPUT}/${name}.gz)
endforeach()

# What the page fetches: everything in the folder but the compressed copies,
# the worker itself, the font's licence and what is inside index.html.
file(GLOB_RECURSE files RELATIVE ${OUTPUT} ${OUTPUT}/*)
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$|^sw\\.js$|^FONT-LICENSE$")
list(REMOVE_ITEM files ${inlined})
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

# Compressed copies of the text and module files of 1 KB and more (the PNG
# icons are compressed already).
list(APPEND files sw.js)
foreach(name ${files})
  file(SIZE ${OUTPUT}/${name} bytes)
  if(bytes LESS 1024 OR NOT name MATCHES "\\.(html|js|css|wasm|txt|svg|webmanifest)$")
    continue()
  endif()
  execute_process(COMMAND gzip -9 -n -k -f ${OUTPUT}/${name} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND brotli -q 11 -k -f ${OUTPUT}/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
