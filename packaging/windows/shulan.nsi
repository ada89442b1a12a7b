; The Windows installer: shulan.exe and shulan-stats.exe in a folder of their
; own, a Start-menu entry, an entry in the list of installed programs with an
; uninstaller, and shulan.exe offered under "Open with" for text files without
; becoming their default program.
;
; Per user (no administrator rights; the silent default) or for every user of
; the computer (Program Files, administrator rights):
;   shulan-setup-VERSION.exe [/S] [/CurrentUser | /AllUsers] [/D=FOLDER]
; The uninstaller takes the same switches; the list of installed programs
; calls it with the one of its installation.
;
; The build names the files and the version (packaging/windows/CMakeLists.txt):
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DVERSION_QUAD=1.0.0.0
;            -DPUBLISHER=... -DWINDOW_EXE=... -DSTATS_EXE=... -DLICENSE_TXT=...
;            -DICON=shulan.ico -DOUTFILE=shulan-setup-1.0.exe shulan.nsi

Unicode true
; A 64-bit installer, as the programs are: it sees the 64-bit Program Files
; and registry, and runs where Windows has no 32-bit side.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
; The files keep no build times, so the same programs give the same installer.
SetDateSave off

!define NAME "数览"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Shulan"
; "Open with": the program's own entry.
!define APPLICATION_KEY "Software\Classes\Applications\shulan.exe"

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "${NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}, MIT License"
VIAddVersionKey /LANG=0 "FileDescription" "${NAME} ${VERSION} Setup"

; Per user by default, also for an administrator; /AllUsers (or the choice
; page an administrator sees) installs for everyone. A second run updates
; the installation that it finds, in its mode and folder (InstallLocation).
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Shulan"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\shulan.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE_TXT}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the one shown on systems in neither language.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ; The mode's folder replaces the one that /D=FOLDER gave; FOLDER wins.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; Tells the shell that file types changed, so "Open with" shows the change
; without a new log-on.
!macro AssociationsChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)' ; SHCNE_ASSOCCHANGED
!macroend

; "Open with" for these types: the program's entry names them, and each
; type's list of other programs names the program.
!macro ForEachOpenWithType MACRO
  !insertmacro ${MACRO} .txt
  !insertmacro ${MACRO} .csv
  !insertmacro ${MACRO} .dat
!macroend
!macro WriteOpenWith TYPE
  WriteRegStr SHCTX "${APPLICATION_KEY}\SupportedTypes" "${TYPE}" ""
  WriteRegStr SHCTX "Software\Classes\${TYPE}\OpenWithList\shulan.exe" "" ""
!macroend
; A key above goes only when nothing at all is left in it, neither keys nor
; values (/ifempty), as when this installation made it: the type's own key
; keeps its default program.
!macro RemoveOpenWith TYPE
  DeleteRegKey SHCTX "Software\Classes\${TYPE}\OpenWithList\shulan.exe"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${TYPE}\OpenWithList"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${TYPE}"
!macroend

Section
  SetOutPath "$INSTDIR"
  File "/oname=shulan.exe" "${WINDOW_EXE}"
  File "/oname=shulan-stats.exe" "${STATS_EXE}"
  File "/oname=LICENSE.txt" "${LICENSE_TXT}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The shortcut shows shulan.exe's own icon.
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\shulan.exe" "" "$INSTDIR\shulan.exe" 0

  ; The uninstaller is called with the switch of this installation, so that
  ; it removes what this one wrote whichever other one there is.
  StrCpy $0 '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\shulan.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$0 /S"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1 ; in KiB

  ; "Open with": shulan.exe FILE names FILE in the file box. The types'
  ; default programs are left as they are.
  WriteRegStr SHCTX "${APPLICATION_KEY}" "FriendlyAppName" "${NAME}"
  WriteRegStr SHCTX "${APPLICATION_KEY}\DefaultIcon" "" "$INSTDIR\shulan.exe,0"
  WriteRegStr SHCTX "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\shulan.exe" "%1"'
  !insertmacro ForEachOpenWithType WriteOpenWith
  !insertmacro AssociationsChanged
SectionEnd

Section "Uninstall"
  ; File by file: the folder may have been chosen with other files in it.
  Delete "$INSTDIR\shulan.exe"
  Delete "$INSTDIR\shulan-stats.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}.lnk"

  !insertmacro ForEachOpenWithType RemoveOpenWith
  DeleteRegKey SHCTX "${APPLICATION_KEY}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  !insertmacro AssociationsChanged
SectionEnd
