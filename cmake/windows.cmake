# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Windows: the program's resources, the folder it runs from, and what a Windows user downloads.

enable_language(RC)
target_sources(doorplate-settings PRIVATE res/app.rc)
set_source_files_properties(res/app.rc PROPERTIES
  INCLUDE_DIRECTORIES "${PROJECT_BINARY_DIR}/generated;${PROJECT_SOURCE_DIR}/res"
  OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/res/app.ico;${PROJECT_SOURCE_DIR}/res/app.manifest")
set_target_properties(doorplate-settings PROPERTIES WIN32_EXECUTABLE ON)
# Qt 6 runs on Windows 10 and later: the PE header says so, and older Windows refuses the
# program at once instead of failing on a missing function in a DLL.
target_link_options(doorplate-settings PRIVATE
  -Wl,--major-os-version,10,--minor-os-version,0
  -Wl,--major-subsystem-version,10,--minor-subsystem-version,0)
# The PE header gets no link time, so that two links of one commit are the same bytes.
target_link_options(doorplate-settings PRIVATE -Wl,--no-insert-timestamp)

# One folder holds the program, Qt's DLLs and the compiler's runtime; Qt looks for its plugins
# in folders beside the program.
install(TARGETS doorplate-settings RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin DESTINATION styles)
set(DOORPLATE_RUNTIME_DLLS "")
foreach(runtime libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT EXISTS "${runtime_path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${runtime}")
  endif()
  install(FILES "${runtime_path}" DESTINATION .)
  list(APPEND DOORPLATE_RUNTIME_DLLS "${runtime_path}")
endforeach()
# Beside them, their licences and where their source is.
include(${CMAKE_CURRENT_LIST_DIR}/windows-notices.cmake)

# The portable zip and the installer, both made from that folder.
find_program(MAKENSIS makensis REQUIRED)
# Debian's Python, with Debian's python3-pefile, whatever python3 comes first in PATH.
find_program(DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(DOORPLATE_PACKAGE doorplate-settings-${PROJECT_VERSION}-windows-x64)
add_custom_target(windows_packages
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPACKAGE=${DOORPLATE_PACKAGE}
          -DVERSION=${PROJECT_VERSION} -DSTRIP=${CMAKE_STRIP} -DMAKENSIS=${MAKENSIS}
          -DINSTALLER_SCRIPT=${PROJECT_SOURCE_DIR}/res/installer.nsi
          -DICON=${PROJECT_SOURCE_DIR}/res/app.ico
          "-DSET_LANGUAGE=${DEBIAN_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/pe-resource-language.py"
          -P ${CMAKE_CURRENT_LIST_DIR}/windows-packages.cmake
  VERBATIM)
add_dependencies(windows_packages doorplate-settings)
