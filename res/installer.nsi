; SPDX-License-Identifier: MIT
; SPDX-FileCopyrightText: 2026 The doorplate-settings authors
; The Windows installer: the program's folder into Program Files, a Start-menu entry with the
; program's icon, an entry under the installed programs, and an uninstaller. "/S" installs
; (and uninstalls) silently. On Windows older than 10, where Qt 6 does not run, it says so and
; installs nothing (silently: exit code 1150, ERROR_OLD_WIN_VERSION). The build hands in STAGE
; (the program's folder), VERSION, ICON, REMOVALS (the uninstaller's list of files),
; INSTALLED_KIB (its size), SET_LANGUAGE (the command that sets a PE file's resource language)
; and OUTFILE.

; A 64-bit installer for the 64-bit program: it runs where the program runs, and sees the 64-bit
; Program Files and registry as they are.
Target amd64-unicode
!include "MUI2.nsh"
!include "WinVer.nsh"
!include "LogicLib.nsh"

!define PROGRAM "doorplate-settings"
!define TITLE "门牌灯设置"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PROGRAM}"
!define PUBLISHER "The doorplate-settings authors"

Name "${TITLE}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PROGRAM}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ManifestDPIAware true
; The footer names the program, not the tool that made the installer.
BrandingText "${TITLE} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; The installer's own version information, in Chinese (PRC) as its pages are. NSIS makes the
; dialogs, icons and manifest in English, so their language is set on the finished uninstaller
; and installer (scripts/pe-resource-language.py).
VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${TITLE}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${TITLE} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" \
  "Copyright © 2026 ${PUBLISHER}. MIT License."
!uninstfinalize '${SET_LANGUAGE} "%1" 2052' = 0
!finalize '${SET_LANGUAGE} "%1" 2052' = 0

Function .onInit
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_OK|MB_ICONSTOP "${TITLE}需要 Windows 10 或更高版本，无法在此版本的 Windows 上安装。" /SD IDOK
    SetErrorLevel 1150
    Quit
  ${EndIf}
FunctionEnd

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${TITLE}.lnk" "$INSTDIR\${PROGRAM}.exe" "" \
    "$INSTDIR\${PROGRAM}.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_KIB}
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${TITLE}.lnk"
  !include "${REMOVALS}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
