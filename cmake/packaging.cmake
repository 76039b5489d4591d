# The documents installed beside the programs, and the Debian package that
# `make package` builds from the install rules with CPack.

# Man page and changelog go out compressed as Debian ships them: gzip -9 -n,
# so the archive carries no file name or time stamp and builds the same twice.
find_program(GZIP_COMMAND gzip REQUIRED)
set(ZAHLWERK_DOC_BUILD_DIR ${PROJECT_BINARY_DIR}/doc)
function(zahlwerk_gzipped source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${ZAHLWERK_DOC_BUILD_DIR}
                     COMMAND sh -c "\"$0\" -9 -n -c \"$1\" >\"$2\"" ${GZIP_COMMAND} ${source} ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()
zahlwerk_gzipped(${PROJECT_SOURCE_DIR}/doc/zahlwerk.1 ${ZAHLWERK_DOC_BUILD_DIR}/zahlwerk.1.gz)
zahlwerk_gzipped(${PROJECT_SOURCE_DIR}/doc/changelog ${ZAHLWERK_DOC_BUILD_DIR}/changelog.gz)
add_custom_target(zahlwerk_documents ALL
                  DEPENDS ${ZAHLWERK_DOC_BUILD_DIR}/zahlwerk.1.gz ${ZAHLWERK_DOC_BUILD_DIR}/changelog.gz)

install(FILES ${ZAHLWERK_DOC_BUILD_DIR}/zahlwerk.1.gz DESTINATION share/man/man1)
# The licence in Debian's machine-readable copyright format, and the changes.
install(FILES ${PROJECT_SOURCE_DIR}/doc/copyright ${ZAHLWERK_DOC_BUILD_DIR}/changelog.gz
        DESTINATION share/doc/zahlwerk)

# The package: zahlwerk_VERSION_ARCH.deb with everything under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zahlwerk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zahlwerk developers")
set(CPACK_PACKAGE_CONTACT "The Zahlwerk developers <zahlwerk@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen mathematics tool for the text terminal")
set(CPACK_PACKAGE_DESCRIPTION [=[
Zahlwerk is a keyboard-driven mathematics tool for pupils and teachers
that runs full-screen in a text terminal of 80 columns. Its main menu, in
German and switchable to English, offers a table of the primes up to 4350,
the prime factorisation of numbers up to 2 000 000 000, the greatest common
divisor and least common multiple with the reduced fractions, the line
through two points, the intersection of two lines and the solution of two
linear equations with two unknowns.

A pocket calculator (calcul) and a text viewer for its help texts (list)
come with it.]=])
# Run-time dependencies from the binaries' libraries, with their versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Stripped binaries; files and folders owned by root with modes 0755 / 0644.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)

# Builds the package from this tree, checks it and runs the unpacked programs;
# in a hardened build also their protections. `make package` runs it as the
# target check_package, the tests as package.deb.
if(ZAHLWERK_HARDENING)
  set(ZAHLWERK_HARDENED ON)
else()
  set(ZAHLWERK_HARDENED OFF)
endif()
set(ZAHLWERK_PACKAGE_TEST
    bash ${PROJECT_SOURCE_DIR}/tests/package/deb_test.sh ${CMAKE_CPACK_COMMAND} ${CMAKE_COMMAND}
    ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION} ${ZAHLWERK_HARDENED})
add_custom_target(check_package COMMAND ${ZAHLWERK_PACKAGE_TEST} USES_TERMINAL VERBATIM)
if(ZAHLWERK_TESTS)
  add_test(NAME package.deb COMMAND ${ZAHLWERK_PACKAGE_TEST})
  set_tests_properties(package.deb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
