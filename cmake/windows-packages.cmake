# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Makes the portable zip and the installer of the Windows program from its install tree.
# Run by the windows_packages target with BUILD_DIR, PACKAGE, VERSION, STRIP, MAKENSIS,
# INSTALLER_SCRIPT, ICON and SET_LANGUAGE (the command that sets a PE file's resource language).
set(stage ${BUILD_DIR}/packages/stage)
set(folder ${stage}/${PACKAGE})
file(REMOVE_RECURSE ${BUILD_DIR}/packages)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${folder}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# Symbol tables make no program run better: what a user downloads has none.
file(GLOB_RECURSE binaries ${folder}/*.exe ${folder}/*.dll)
execute_process(COMMAND ${STRIP} --strip-unneeded ${binaries} COMMAND_ERROR_IS_FATAL ANY)

# The zip and the installer keep file times: every file bears the commit's date
# (SOURCE_DATE_EPOCH), not the build's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  file(GLOB_RECURSE staged LIST_DIRECTORIES true ${folder}/*)
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${folder} ${staged}
    COMMAND_ERROR_IS_FATAL ANY)
endif()

# The zip unpacks into one folder named after the package, from which the program runs. It
# lists the files in one sorted order, not as the file system reads its folders, and no folder
# entries, whose modes would be the umask's; its MS-DOS file times, which are local times, are
# written for UTC.
file(GLOB_RECURSE members RELATIVE ${stage} ${folder}/*)
list(SORT members)
list(JOIN members "\n" members)
file(WRITE ${stage}/zip-members.txt "${members}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
  ${CMAKE_COMMAND} -E tar cf ${BUILD_DIR}/packages/${PACKAGE}.zip --format=zip --files-from=zip-members.txt
  WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)

# The uninstaller removes exactly the files the installer put there, then the folders if empty.
file(GLOB_RECURSE files RELATIVE ${folder} ${folder}/*)
file(GLOB_RECURSE dirs LIST_DIRECTORIES true RELATIVE ${folder} ${folder}/*)
list(REMOVE_ITEM dirs ${files})
list(SORT dirs ORDER DESCENDING)
set(removals "")
foreach(file IN LISTS files)
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND removals "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(dir IN LISTS dirs)
  string(REPLACE "/" "\\" dir "${dir}")
  string(APPEND removals "  RMDir \"$INSTDIR\\${dir}\"\n")
endforeach()
file(WRITE ${BUILD_DIR}/packages/removals.nsh "${removals}")

# What the installed programs list shows as the program's size, in KiB.
set(bytes 0)
foreach(file IN LISTS files)
  file(SIZE ${folder}/${file} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")

execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8
  -DSTAGE=${folder} -DVERSION=${VERSION} -DICON=${ICON}
  -DREMOVALS=${BUILD_DIR}/packages/removals.nsh -DINSTALLED_KIB=${kib}
  "-DSET_LANGUAGE=${SET_LANGUAGE}"
  -DOUTFILE=${BUILD_DIR}/packages/${PACKAGE}-setup.exe
  ${INSTALLER_SCRIPT}
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Packages: ${BUILD_DIR}/packages/${PACKAGE}.zip, ${PACKAGE}-setup.exe")
