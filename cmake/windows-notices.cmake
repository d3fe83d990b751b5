# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The licences and notices of what the Windows program's folder passes on: the program's own
# LICENSE, NOTICES.txt (res/windows-notices.txt.in: Qt's version and source, the runtimes'
# packages), and in licenses\ the full texts, taken from the build machine's Debian files of
# exactly the packages the DLLs come from. Included by windows.cmake with the runtime DLLs'
# paths in DOORPLATE_RUNTIME_DLLS.

# Which Debian source the Qt in CMAKE_PREFIX_PATH was built from: scripts/build-windows.sh
# knows, as it built that Qt (e.g. "qt6-base 6.4.2+dfsg-10").
set(DOORPLATE_QT_SOURCE "" CACHE STRING
  "Debian source package and version of the Qt for Windows in CMAKE_PREFIX_PATH")
if(NOT DOORPLATE_QT_SOURCE MATCHES "^([^ ]+) (${Qt6Core_VERSION}[+~-][^ ]+)$")
  message(FATAL_ERROR "DOORPLATE_QT_SOURCE is \"${DOORPLATE_QT_SOURCE}\", not the Debian source "
    "package and version of Qt ${Qt6Core_VERSION} for the notices; scripts/build-windows.sh "
    "sets it")
endif()
set(QT_SOURCE_PACKAGE ${CMAKE_MATCH_1})
set(QT_SOURCE_VERSION ${CMAKE_MATCH_2})
set(QT_VERSION ${Qt6Core_VERSION})
string(REGEX MATCH "^[0-9]+\\.[0-9]+" QT_VERSION_MINOR ${QT_VERSION})

# debian_package_of(PATH PREFIX): the Debian package that installed PATH, its version and its
# source package with version, into PREFIX_PACKAGE, PREFIX_PACKAGE_VERSION and PREFIX_SOURCE.
function(debian_package_of path prefix)
  get_filename_component(path "${path}" REALPATH)
  execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE owner
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE ":.*" "" package "${owner}")
  execute_process(
    COMMAND dpkg-query -W "-f=\${Version}\n\${source:Package} \${source:Version}" ${package}
    OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" fields "${fields}")
  list(GET fields 0 version)
  list(GET fields 1 source)
  set(${prefix}_PACKAGE ${package} PARENT_SCOPE)
  set(${prefix}_PACKAGE_VERSION ${version} PARENT_SCOPE)
  set(${prefix}_SOURCE ${source} PARENT_SCOPE)
  set(${prefix}_COPYRIGHT /usr/share/doc/${package}/copyright PARENT_SCOPE)
endfunction()

foreach(dll IN LISTS DOORPLATE_RUNTIME_DLLS)
  if(dll MATCHES "libwinpthread-1\\.dll$")
    debian_package_of(${dll} WINPTHREAD)
  elseif(dll MATCHES "libstdc\\+\\+-6\\.dll$")
    debian_package_of(${dll} GCC_RUNTIME)
  endif()
endforeach()
# Debian's version of the runtime package starts with GCC's own (CMake reads only "12" from the
# compiler).
string(REGEX MATCH "^[0-9.]+" GCC_VERSION ${GCC_RUNTIME_PACKAGE_VERSION})

# The Debian copyright file of the host's Qt is that of the source the Windows Qt came from
# when both are the same version, which scripts/build-windows.sh makes sure of.
execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" qt6-base-dev
  OUTPUT_VARIABLE host_qt_source COMMAND_ERROR_IS_FATAL ANY)
if(NOT host_qt_source STREQUAL DOORPLATE_QT_SOURCE)
  message(FATAL_ERROR "The build machine's Qt is ${host_qt_source}, the Windows Qt "
    "${DOORPLATE_QT_SOURCE}: Qt's copyright file would be another version's")
endif()

# Qt's configure options as scripts/build-windows.sh passes them, comments dropped.
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/windows-qt.options option_lines)
set(QT_CONFIGURE_OPTIONS "")
foreach(line IN LISTS option_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line)
    string(APPEND QT_CONFIGURE_OPTIONS "  ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" QT_CONFIGURE_OPTIONS "${QT_CONFIGURE_OPTIONS}")

set(notices ${PROJECT_BINARY_DIR}/notices)
file(READ ${PROJECT_SOURCE_DIR}/res/windows-notices.txt.in template)
string(REGEX REPLACE "^(#[^\n]*\n)+" "" template "${template}")
string(CONFIGURE "${template}" text @ONLY)
file(CONFIGURE OUTPUT ${notices}/NOTICES.txt CONTENT "${text}" @ONLY)

# The GCC Runtime Library Exception is a part of GCC's copyright file: from its title to its
# last sentence.
file(READ ${GCC_RUNTIME_COPYRIGHT} gcc_copyright)
string(REGEX MATCH "GCC RUNTIME LIBRARY EXCEPTION\n.*requirements of the license of GCC\\.\n"
  exception "${gcc_copyright}")
if(NOT exception MATCHES "^GCC RUNTIME LIBRARY EXCEPTION\n\nVersion 3\\.1, ")
  message(FATAL_ERROR "No GCC Runtime Library Exception 3.1 in ${GCC_RUNTIME_COPYRIGHT}")
endif()
file(CONFIGURE OUTPUT ${notices}/GCC-exception-3.1.txt CONTENT "${exception}")

set(licence_files
  /usr/share/common-licenses/LGPL-3 LGPL-3.0.txt
  /usr/share/common-licenses/GPL-3 GPL-3.0.txt
  /usr/share/doc/qt6-base-dev/copyright qt6-base-copyright.txt
  ${WINPTHREAD_COPYRIGHT} mingw-w64-copyright.txt
  ${GCC_RUNTIME_COPYRIGHT} gcc-mingw-w64-copyright.txt)
while(licence_files)
  list(POP_FRONT licence_files from to)
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "No ${from} on the build machine for licenses\\${to}")
  endif()
  configure_file(${from} ${notices}/${to} COPYONLY)
  install(FILES ${notices}/${to} DESTINATION licenses)
endwhile()
install(FILES ${notices}/GCC-exception-3.1.txt DESTINATION licenses)
install(FILES ${notices}/NOTICES.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
