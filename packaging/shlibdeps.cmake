# Run by cpack on the staged tree, before the Debian package is made: adds the
# packages the binaries link (dpkg-shlibdeps) to CPACK_DEBIAN_PACKAGE_DEPENDS.
#
# CPack's own CPACK_DEBIAN_PACKAGE_SHLIBDEPS would do the same, but it also
# writes postinst and postrm scripts that run ldconfig for every library under
# /usr/lib/<folder>. The module's libraries are private (lib/krix, found through
# each binary's $ORIGIN run path): the linker cache never sees them, so such
# scripts would do nothing but run ldconfig at every install and removal.
set(_root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT IS_DIRECTORY "${_root}")
  message(FATAL_ERROR "shlibdeps: no staged tree at '${_root}'")
endif()

# Every ELF file of the tree, links left out (they name a file already listed).
file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE "${_root}" "${_root}/*")
set(_binaries "")
foreach(_file IN LISTS _files)
  if(NOT IS_SYMLINK "${_root}/${_file}")
    file(READ "${_root}/${_file}" _magic LIMIT 4 HEX)
    if(_magic STREQUAL "7f454c46")
      list(APPEND _binaries "${_file}")
    endif()
  endif()
endforeach()
if(NOT _binaries)
  message(FATAL_ERROR "shlibdeps: no binary in the staged tree")
endif()

find_program(_shlibdeps dpkg-shlibdeps)
if(NOT _shlibdeps)
  message(FATAL_ERROR "shlibdeps: dpkg-shlibdeps is missing (package dpkg-dev)")
endif()
# dpkg-shlibdeps wants a debian/control beside it, and a DEBIAN folder to tell
# which tree is the package when it resolves $ORIGIN; both go again afterwards
# so that neither lands in the package.
set(_made "")
foreach(_dir debian DEBIAN)
  if(NOT EXISTS "${_root}/${_dir}")
    file(MAKE_DIRECTORY "${_root}/${_dir}")
    list(APPEND _made "${_root}/${_dir}")
  endif()
endforeach()
if(NOT EXISTS "${_root}/debian/control")
  file(WRITE "${_root}/debian/control" "")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${_shlibdeps} --ignore-missing-info -O ${_binaries}
  WORKING_DIRECTORY "${_root}"
  OUTPUT_VARIABLE _output
  ERROR_VARIABLE _errors
  RESULT_VARIABLE _result
  OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(_dir IN LISTS _made)
  file(REMOVE_RECURSE "${_dir}")
endforeach()
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "shlibdeps: dpkg-shlibdeps failed:\n${_errors}")
endif()
if(NOT _output MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "shlibdeps: dpkg-shlibdeps gave no dependencies:\n${_output}\n${_errors}")
endif()
set(_linked "${CMAKE_MATCH_1}")
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${_linked}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_linked}")
endif()
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
