# Debian's hardening flags for the release build and the package: what
# dpkg-buildflags adds with every hardening feature on (fortified libc calls,
# stack protector, format checks, read-only relocations, immediate binding),
# taken as the difference to its flags with hardening off, so that its other
# defaults (-g -O2, path maps) leave the build type's flags alone. Where
# dpkg-buildflags is missing, the same flags as Debian 12 gives them. On top,
# what Debian 13 adds on amd64 where the compiler has it: probes that keep a
# large stack frame from jumping the guard page, and the control-flow
# protection marks (IBT, shadow stack).
option(ZAHLWERK_HARDENING "Build with Debian's hardening flags" OFF)
if(NOT ZAHLWERK_HARDENING)
  return()
endif()
if(ZAHLWERK_SANITIZE)
  # The sanitizers replace the libc calls that fortification checks.
  message(FATAL_ERROR "ZAHLWERK_HARDENING and ZAHLWERK_SANITIZE do not go together")
endif()

function(zahlwerk_dpkg_buildflags out kind hardening)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${hardening}
                          ${DPKG_BUILDFLAGS} --get ${kind}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# The flags of `kind` that hardening adds.
function(zahlwerk_hardening_flags out kind)
  zahlwerk_dpkg_buildflags(with ${kind} +all)
  zahlwerk_dpkg_buildflags(without ${kind} -all)
  if(without)
    list(REMOVE_ITEM with ${without})
  endif()
  set(${out} ${with} PARENT_SCOPE)
endfunction()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  zahlwerk_hardening_flags(ZAHLWERK_HARDENING_CPPFLAGS CPPFLAGS)
  zahlwerk_hardening_flags(ZAHLWERK_HARDENING_CXXFLAGS CXXFLAGS)
  zahlwerk_hardening_flags(ZAHLWERK_HARDENING_LDFLAGS LDFLAGS)
else()
  message(STATUS "dpkg-buildflags not found: Debian 12's hardening flags")
  set(ZAHLWERK_HARDENING_CPPFLAGS -D_FORTIFY_SOURCE=2)
  set(ZAHLWERK_HARDENING_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
  set(ZAHLWERK_HARDENING_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "ZAHLWERK_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known} AND NOT flag IN_LIST ZAHLWERK_HARDENING_CXXFLAGS)
    list(APPEND ZAHLWERK_HARDENING_CXXFLAGS ${flag})
  endif()
endforeach()
# A program carries the control-flow marks only when every object linked into
# it does, and Debian 12's C start files (crti.o, crtn.o) carry none: the
# linker is told to mark the program, whose own code has them all. A loader
# acts on the marks only when every library it loads has them too.
if(ZAHLWERK_HAS_fcf_protection)
  check_linker_flag(CXX "LINKER:-z,ibt,-z,shstk" ZAHLWERK_LINKER_MARKS_CET)
  if(ZAHLWERK_LINKER_MARKS_CET)
    list(APPEND ZAHLWERK_HARDENING_LDFLAGS -Wl,-z,ibt -Wl,-z,shstk)
  endif()
endif()
list(JOIN ZAHLWERK_HARDENING_CPPFLAGS " " cppflags)
list(JOIN ZAHLWERK_HARDENING_CXXFLAGS " " cxxflags)
list(JOIN ZAHLWERK_HARDENING_LDFLAGS " " ldflags)
message(STATUS "Hardening: ${cppflags} ${cxxflags} ${ldflags}")
add_compile_options(${ZAHLWERK_HARDENING_CPPFLAGS} ${ZAHLWERK_HARDENING_CXXFLAGS})
add_link_options(${ZAHLWERK_HARDENING_LDFLAGS})
