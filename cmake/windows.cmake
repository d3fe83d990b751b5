# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Windows: the program's resources, the folder it runs from, and what a Windows user downloads.

enable_language(RC)
target_sources(doorplate-settings PRIVATE res/app.rc)
set_source_files_properties(res/app.rc PROPERTIES
  INCLUDE_DIRECTORIES "${PROJECT_BINARY_DIR}/generated;${PROJECT_SOURCE_DIR}/res")
set_target_properties(doorplate-settings PROPERTIES WIN32_EXECUTABLE ON)
# The PE header gets no link time, so that two links of one commit are the same bytes.
target_link_options(doorplate-settings PRIVATE -Wl,--no-insert-timestamp)

# One folder holds the program, Qt's DLLs and the compiler's runtime; Qt looks for its plugins
# in folders beside the program.
install(TARGETS doorplate-settings RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin DESTINATION styles)
foreach(runtime libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT EXISTS "${runtime_path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${runtime}")
  endif()
  install(FILES "${runtime_path}" DESTINATION .)
endforeach()

# The portable zip and the installer, both made from that folder.
find_program(MAKENSIS makensis REQUIRED)
set(DOORPLATE_PACKAGE doorplate-settings-${PROJECT_VERSION}-windows-x64)
add_custom_target(windows_packages
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPACKAGE=${DOORPLATE_PACKAGE}
          -DVERSION=${PROJECT_VERSION} -DSTRIP=${CMAKE_STRIP} -DMAKENSIS=${MAKENSIS}
          -DINSTALLER_SCRIPT=${PROJECT_SOURCE_DIR}/res/installer.nsi
          -DICON=${PROJECT_SOURCE_DIR}/res/app.ico
          -P ${CMAKE_CURRENT_LIST_DIR}/windows-packages.cmake
  VERBATIM)
add_dependencies(windows_packages doorplate-settings)
