; Per-user installer of Almanook: no administrator rights, installed into the
; user's own programs folder. package.sh gives the defines:
;   VERSION      e.g. 6.1.0
;   ARCH         x86_64 or i686
;   STAGE        the staged program folder (stripped outputs and help)
;   FILE_LIST    generated lines that install the staged files
;   UNFILE_LIST  generated lines that delete exactly those files
;   ICON         the program's icon
;   OUTFILE      the installer to write
;
; Silent use: Setup.exe /S [/DESKTOP=0|1] [/AUTOSTART=0|1] [/D=folder]
;             uninstall.exe /S [/REMOVEUSERDATA=1]

Unicode true
!ifndef VERSION | ARCH | STAGE | FILE_LIST | UNFILE_LIST | ICON | OUTFILE
  !error "package.sh passes VERSION, ARCH, STAGE, FILE_LIST, UNFILE_LIST, ICON and OUTFILE"
!endif

!if "${ARCH}" == "x86_64"
  Target amd64-unicode
!else if "${ARCH}" == "i686"
  Target x86-unicode
!else
  !error "ARCH must be x86_64 or i686"
!endif

!define PRODUCT "Almanook"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Almanook"
; The program takes this mutex while it runs.
!define RUNNING_MUTEX "Almanook"

SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
Name "${PRODUCT}"
OutFile "${OUTFILE}"
; The user's own programs folder; an earlier installation's folder wins.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION} (${ARCH})"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} ${VERSION} セットアップ"
VIAddVersionKey /LANG=1041 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "${PRODUCT}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"
!include "${__FILEDIR__}\strings_ja.nsh"

; Waits until no copy of the program runs: files in use could not be replaced
; or removed. Silent runs end with exit code 3 instead of asking.
!macro WAIT_UNTIL_NOT_RUNNING un
Function ${un}WaitUntilNotRunning
  retry:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
    StrCmp $0 0 done
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(MsgRunning)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 3
    Quit
  done:
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_NOT_RUNNING ""
!insertmacro WAIT_UNTIL_NOT_RUNNING "un."

; The shortcuts start the program in its own folder, where it keeps
; "lastuser.mem".
!macro PROGRAM_SHORTCUT path
  SetOutPath "$INSTDIR"
  CreateShortCut "${path}" "$INSTDIR\Almanook.exe" "" "$INSTDIR\Almanook.exe" 0
!macroend

Section "!$(SecProgramName)" SecProgram
  SectionIn RO
  SetShellVarContext current
  !include "${FILE_LIST}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  !insertmacro PROGRAM_SHORTCUT "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
!if /FileExists "${STAGE}\help\index.html"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\$(HelpShortcutName).lnk" "$INSTDIR\help\index.html"
!endif

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Almanook.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "$(SecDesktopName)" SecDesktop
  SetShellVarContext current
  !insertmacro PROGRAM_SHORTCUT "$DESKTOP\${PRODUCT}.lnk"
SectionEnd

Section /o "$(SecAutostartName)" SecAutostart
  SetShellVarContext current
  ; A shortcut in the Startup folder rather than a Run entry: a Run entry
  ; would start the program in the system folder.
  !insertmacro PROGRAM_SHORTCUT "$SMSTARTUP\${PRODUCT}.lnk"
SectionEnd

; Runs last: an option not chosen this time removes what an earlier
; installation made for it, and the size is recorded.
Section "-Finish"
  SetShellVarContext current
  ${IfNot} ${SectionIsSelected} ${SecDesktop}
    Delete "$DESKTOP\${PRODUCT}.lnk"
  ${EndIf}
  ${IfNot} ${SectionIsSelected} ${SecAutostart}
    Delete "$SMSTARTUP\${PRODUCT}.lnk"
  ${EndIf}
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  SetOutPath "$INSTDIR"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "$(SecProgramText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "$(SecDesktopText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecAutostart} "$(SecAutostartText)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; /NAME=1 selects a section, /NAME=0 clears it.
!macro OPTION_SECTION un option section
  ClearErrors
  ${${un}GetOptions} $R0 "/${option}=" $R1
  ${IfNot} ${Errors}
    ${If} $R1 == "1"
      !insertmacro SelectSection ${section}
    ${ElseIf} $R1 == "0"
      !insertmacro UnselectSection ${section}
    ${EndIf}
  ${EndIf}
!macroend

Function .onInit
  ${GetParameters} $R0
  !insertmacro OPTION_SECTION "" DESKTOP ${SecDesktop}
  !insertmacro OPTION_SECTION "" AUTOSTART ${SecAutostart}
  Call WaitUntilNotRunning
FunctionEnd

Function StartProgram
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\Almanook.exe"'
FunctionEnd

; ---------------------------------------------------------------- uninstall

Section "!un.$(UnSecProgramName)" UnSecProgram
  SectionIn RO
  SetShellVarContext current
  !include "${UNFILE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\$(HelpShortcutName).lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  Delete "$SMSTARTUP\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.$(UnSecUserDataName)" UnSecUserData
  SetShellVarContext current
  Call un.RemoveUserData
SectionEnd

Section "-un.Finish"
  ; Removed only when empty: plug-ins the user added and user data that is
  ; kept stay where they are.
  SetOutPath "$TEMP"
  RMDir "$INSTDIR"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecProgram} "$(UnSecProgramText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecUserData} "$(UnSecUserDataText)"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  ${un.GetParameters} $R0
  !insertmacro OPTION_SECTION "un." REMOVEUSERDATA ${UnSecUserData}
  Call un.WaitUntilNotRunning
FunctionEnd

; Removes one user's data folder ($R3 the user name, $R4 its "DataPath").
; Only a folder that is plainly the program's own is removed: its last part
; is the user's name and it holds the user's settings file. Any other path
; (a hand-edited or damaged entry, a drive, a shared folder) is left alone.
Function un.RemoveDataFolder
  StrCmp $R4 "" kept
  ${un.GetFileName} $R4 $R5
  StrCmp $R5 $R3 0 kept
  StrCmp $R5 "" kept
  IfFileExists "$R4\Almanook.ini" 0 kept
  RMDir /r "$R4"
  DetailPrint "$(MsgDataFolderRemoved)$R4"
  Return
  kept:
  DetailPrint "$(MsgDataFolderKept)$R4"
FunctionEnd

; Removes "user.ini", "lastuser.mem" and the data folder of every user that
; "user.ini" names.
Function un.RemoveUserData
  StrCpy $R9 "$INSTDIR\user.ini"
  IfFileExists $R9 0 accounts_done
  ; The section names: one after the other, each ended by a null, the list
  ; ended by an empty name.
  System::Alloc 65536
  Pop $R0
  System::Call 'kernel32::GetPrivateProfileSectionNamesW(p R0, i 32767, w R9) i .R1'
  StrCpy $R2 $R0
  next_user:
    System::Call '*$R2(&w${NSIS_MAX_STRLEN} .R3)'
    StrCmp $R3 "" users_done
    ReadINIStr $R4 $R9 $R3 "DataPath"
    Call un.RemoveDataFolder
    StrLen $R5 $R3
    IntOp $R5 $R5 + 1
    IntOp $R5 $R5 * 2
    IntPtrOp $R2 $R2 + $R5
    Goto next_user
  users_done:
  System::Free $R0
  Delete $R9
  accounts_done:
  Delete "$INSTDIR\lastuser.mem"
  ; The default parent of the data folders, once it is empty.
  RMDir "$DOCUMENTS\Almanook"
FunctionEnd
