# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Linux: the install tree of the desktop and the Debian package.

install(TARGETS doorplate-settings RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES res/doorplate-settings.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# AppStream finds a component's metainfo by its ID: the file is named for it.
install(FILES res/doorplate-settings.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME org.doorplate_settings.settings.metainfo.xml)
foreach(size 16 32 48 256)
  install(FILES res/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME doorplate-settings.png)
endforeach()

# The manual page and the Debian changelog carry the date of the release, fixed here, so that
# every build of a release writes the same bytes.
set(DOORPLATE_RELEASE_DATE "Fri, 18 Dec 2026 00:00:00 +0000")
string(REGEX REPLACE "^[A-Za-z]+, ([0-9]+ [A-Za-z]+ [0-9]+) .*$" "\\1" DOORPLATE_RELEASE_DAY
  "${DOORPLATE_RELEASE_DATE}")
set(CPACK_PACKAGE_CONTACT "doorplate-settings maintainers <maintainers@doorplate-settings.invalid>")

# The package is built for the Debian release it is built on, and its revision says which, as
# Debian's own updates to a stable release do: 1.00-1~deb12u1 on Debian 12, 1.00-1~deb13u1 on
# Debian 13. Elsewhere (a testing release, which has no VERSION_ID yet) the revision is 1.
function(doorplate_debian_release)
  set(os_release /etc/os-release)
  if(NOT EXISTS ${os_release})
    set(os_release /usr/lib/os-release)
  endif()
  set(os_ID "")
  set(os_VERSION_ID "")
  set(os_VERSION_CODENAME "")
  set(os_PRETTY_NAME "an unknown release")
  if(EXISTS ${os_release})
    file(STRINGS ${os_release} lines REGEX "^(ID|VERSION_ID|VERSION_CODENAME|PRETTY_NAME)=")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([A-Z_]+)=\"?([^\"]*)\"?$")
        set(os_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endif()
  if(os_ID STREQUAL "debian" AND os_VERSION_ID MATCHES "^[0-9]+$")
    set(revision "1~deb${os_VERSION_ID}u1")
    set(distribution "${os_VERSION_CODENAME}")
  else()
    set(revision 1)
    set(distribution unstable)
  endif()
  set(CPACK_DEBIAN_PACKAGE_RELEASE "${revision}" PARENT_SCOPE)
  set(DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}-${revision}" PARENT_SCOPE)
  set(DEBIAN_DISTRIBUTION "${distribution}" PARENT_SCOPE)
  set(DEBIAN_RELEASE_NAME "${os_PRETTY_NAME}" PARENT_SCOPE)
endfunction()
doorplate_debian_release()

# The package's documents: the manual page, the changelog in Debian's format and the copyright
# in Debian's machine-readable format, with the MIT licence's text from LICENSES/MIT.txt (less
# its title and copyright line, which the copyright file has in its own fields).
file(READ LICENSES/MIT.txt mit_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSES/MIT.txt)
string(FIND "${mit_text}" "Permission is hereby granted" mit_start)
string(SUBSTRING "${mit_text}" ${mit_start} -1 mit_text)
string(STRIP "${mit_text}" mit_text)
string(REPLACE "\n\n" "\n.\n" mit_text "${mit_text}")
string(REPLACE "\n" "\n " DEBIAN_MIT_LICENSE " ${mit_text}")
set(debian_docs ${CMAKE_CURRENT_BINARY_DIR}/debian)
# TEMPLATE OUTPUT: the template configured without its leading "#" lines (its licence header),
# for the Debian formats that have no comments.
function(doorplate_configure_document template output)
  file(READ ${template} text)
  string(REGEX REPLACE "^(#[^\n]*\n)+" "" text "${text}")
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
endfunction()
doorplate_configure_document(res/debian/copyright.in ${debian_docs}/copyright)
doorplate_configure_document(res/debian/changelog.in ${debian_docs}/changelog.Debian)
configure_file(res/doorplate-settings.1.in ${debian_docs}/doorplate-settings.1 @ONLY)
# gzip -n: no name and no time in the header, as Debian's tools compress documents.
foreach(document changelog.Debian doorplate-settings.1)
  add_custom_command(OUTPUT ${debian_docs}/${document}.gz
    COMMAND gzip -9nkf ${debian_docs}/${document}
    DEPENDS ${debian_docs}/${document} VERBATIM)
  list(APPEND compressed_docs ${debian_docs}/${document}.gz)
endforeach()
add_custom_target(doorplate_documents ALL DEPENDS ${compressed_docs})
install(FILES ${debian_docs}/doorplate-settings.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${debian_docs}/copyright ${debian_docs}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME doorplate-settings)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# doorplate-settings_1.00-1~deb12u1_amd64.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DESCRIPTION "doorplate-settings is the settings tool of the door-plate indicator light, a
room door-number plate that signals with coloured light and has a buzzer.

Its one window holds a table with a row for each of the light's 17 functions:
power-on, service, cancel service, light off, and red, green, blue, yellow,
purple, cyan and white light, steady or flashing. On every row drop-down boxes
set the control command, the state step count, the process time, the buzzer
and four colour states, each a red, green and blue value. Every box offers its
full list and also takes any text typed into it.

The values live in the boxes while the window is open; nothing is read or
written, and closing the window ends the program.")
# The binary goes stripped into the package; its debug symbols stay in the build tree's
# build/doorplate-settings. (CPack 3.25's -dbgsym package of a package without components lists
# its files in md5sums by their paths in the build tree, which dpkg and lintian reject.)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The Qt libraries come from dpkg-shlibdeps; the font is needed to draw the table as laid out.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming")
# On a Wayland desktop the window is a native Wayland window only with Qt's Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

# The program's relative relocations packed (DT_RELR: binutils 2.38 and glibc 2.36 on): the
# table's constant data holds some 2,500 pointers, whose 60 KiB of relocation entries the
# loader would otherwise read, and keep resident, at every start.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" DOORPLATE_PACKED_RELOCATIONS)
if(DOORPLATE_PACKED_RELOCATIONS)
  target_link_options(doorplate-settings PRIVATE -Wl,-z,pack-relative-relocs)
endif()
