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
; Both end with exit code 3 while the program runs.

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
; The names the program uses (userdata/data_folder_place.h): the marker of a
; portable copy, which an installed copy must not have, and the record in a
; data folder of the user lists that registered a user into it.
!define PORTABLE_MARKER "portable.txt"
!define USER_LISTS_FILE "userlists.ini"
!define USER_LISTS_SECTION "UserLists"
; The length of a list shown in a page or a question; the lines beyond it
; are counted. Two lists and the question's own words stay within the
; installer's longest text (NSIS_MAX_STRLEN).
!define MAX_LIST_CHARS 400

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
!include "WordFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

; What the pages show, set before they are made.
Var Upgrading          ; 1 when setup runs over an installed copy
Var PreviousVersion    ; that copy's version, "" when unknown
Var WelcomeTitle
Var WelcomeText
Var FinishTitle
Var FinishText
Var OwnUserList        ; the uninstalled copy's "user.ini", long form
Var RemoveText         ; what removing the user data deletes, one a line
Var RemoveMore         ; lines left out of it
Var KeepText           ; what stays, one a line
Var KeepMore
Var UnFinishText

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The program's own picture on the welcome and finish pages, drawn at the
; size of their picture control (resources/art/make_installer_art.sh).
!define MUI_WELCOMEFINISHPAGE_BITMAP "${__FILEDIR__}\wizard.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${__FILEDIR__}\wizard.bmp"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC

!define MUI_WELCOMEPAGE_TITLE "$WelcomeTitle"
!define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
!insertmacro MUI_PAGE_WELCOME
; An upgrade goes into the installed copy's folder.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenUpgrading
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$FinishTitle"
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(FinishRunText)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH

!define MUI_WELCOMEPAGE_TITLE "$(UnWelcomeTitle)"
!define MUI_WELCOMEPAGE_TEXT "$(UnWelcomeText)"
!insertmacro MUI_UNPAGE_WELCOME
!define MUI_COMPONENTSPAGE_TEXT_TOP "$(UnComponentsTop)"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.ConfirmUserDataRemoval
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
; The details stay in view: the finish page refers to them for long lists.
!define MUI_UNFINISHPAGE_NOAUTOCLOSE
!define MUI_FINISHPAGE_TITLE "$(UnFinishTitle)"
!define MUI_FINISHPAGE_TEXT "$UnFinishText"
!define MUI_FINISHPAGE_TEXT_LARGE
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "Japanese"
!include "${__FILEDIR__}\strings_ja.nsh"
; The button that starts the removal: the language file's own text is in
; half-width katakana, and the full-width word does not fit the button.
UninstallButtonText "$(UninstallButtonText)"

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
  ${If} $Upgrading == 1
    DetailPrint "$(MsgUpgrading)"
  ${EndIf}
  !include "${FILE_LIST}"
  ; Installed over an unpacked portable copy, the folder is an installed copy
  ; from now on: new users get their data folders in the documents folder.
  ; Users registered before keep the folders their entries name.
  Delete "$INSTDIR\${PORTABLE_MARKER}"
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

; Selects a section when the file exists and clears it otherwise.
!macro SECTION_FROM_FILE section file
  ${If} ${FileExists} "${file}"
    !insertmacro SelectSection ${section}
  ${Else}
    !insertmacro UnselectSection ${section}
  ${EndIf}
!macroend

; Whether $INSTDIR holds an installed copy, and its version: the uninstall
; entry's when the entry is that folder's, else the program file's.
Function DetectInstalledCopy
  StrCpy $Upgrading 0
  StrCpy $PreviousVersion ""
  ${IfNot} ${FileExists} "$INSTDIR\Almanook.exe"
    Return
  ${EndIf}
  StrCpy $Upgrading 1
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    ReadRegStr $PreviousVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ${EndIf}
  ${If} $PreviousVersion == ""
    ClearErrors
    ${GetFileVersion} "$INSTDIR\Almanook.exe" $0
    ${IfNot} ${Errors}
      ; Four parts in the file, three in the release's name.
      StrCpy $PreviousVersion $0
      StrCpy $1 $0 2 -2
      ${If} $1 == ".0"
        StrCpy $PreviousVersion $0 -2
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

; The texts of the welcome and finish pages for a new installation or an
; upgrade.
Function ChoosePageTexts
  ${If} $Upgrading != 1
    StrCpy $WelcomeTitle "$(WelcomeTitleInstall)"
    StrCpy $WelcomeText "$(WelcomeTextInstall)"
    StrCpy $FinishTitle "$(FinishTitleInstall)"
    StrCpy $FinishText "$(FinishTextInstall)"
    Return
  ${EndIf}
  ${If} $PreviousVersion == ""
    StrCpy $0 "$(UpgradeFromUnknown)"
  ${Else}
    ${VersionCompare} $PreviousVersion ${VERSION} $1
    ${If} $1 == 2
      StrCpy $0 "$(UpgradeFromOlder)"
    ${ElseIf} $1 == 0
      StrCpy $0 "$(UpgradeSameVersion)"
    ${Else}
      StrCpy $0 "$(UpgradeFromNewer)"
    ${EndIf}
  ${EndIf}
  StrCpy $WelcomeTitle "$(WelcomeTitleUpgrade)"
  StrCpy $WelcomeText "$0$(WelcomeTextUpgrade)"
  StrCpy $FinishTitle "$(FinishTitleUpgrade)"
  StrCpy $FinishText "$(FinishTextUpgrade)"
FunctionEnd

Function .onInit
  SetShellVarContext current
  ${GetParameters} $R0
  Call DetectInstalledCopy
  ; An upgrade keeps the shortcuts the copy has unless told otherwise.
  ${If} $Upgrading == 1
    !insertmacro SECTION_FROM_FILE ${SecDesktop} "$DESKTOP\${PRODUCT}.lnk"
    !insertmacro SECTION_FROM_FILE ${SecAutostart} "$SMSTARTUP\${PRODUCT}.lnk"
  ${EndIf}
  !insertmacro OPTION_SECTION "" DESKTOP ${SecDesktop}
  !insertmacro OPTION_SECTION "" AUTOSTART ${SecAutostart}
  Call ChoosePageTexts
  Call WaitUntilNotRunning
FunctionEnd

Function SkipWhenUpgrading
  ${If} $Upgrading == 1
    Abort
  ${EndIf}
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
  StrCpy $R8 "remove"
  Call un.WalkUsers
  Delete "$INSTDIR\user.ini"
  Delete "$INSTDIR\lastuser.mem"
  ; The parent of the installed copy's data folders, once it is empty.
  RMDir "$DOCUMENTS\Almanook"
SectionEnd

; Runs last: says what was kept and where, in the details and on the finish
; page.
Section "-un.Finish"
  SetShellVarContext current
  ${IfNot} ${SectionIsSelected} ${UnSecUserData}
    StrCpy $R8 "keep"
    Call un.WalkUsers
  ${EndIf}
  ; Removed only when empty: plug-ins the user added and user data that is
  ; kept stay where they are.
  SetOutPath "$TEMP"
  RMDir "$INSTDIR"
  ${If} ${FileExists} "$INSTDIR\*.*"
    Push "$(KeptProgramFolder)$INSTDIR"
    Call un.AddKeepLine
  ${EndIf}
  Call un.CloseLists
  ${If} $KeepText == ""
    StrCpy $UnFinishText "$(UnFinishNothingKept)"
  ${ElseIf} ${SectionIsSelected} ${UnSecUserData}
    StrCpy $UnFinishText "$(UnFinishKept)$KeepText"
  ${Else}
    StrCpy $UnFinishText "$(UnFinishKept)$KeepText$(UnFinishUserDataKept)"
  ${EndIf}
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecProgram} "$(UnSecProgramText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecUserData} "$(UnSecUserDataText)"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  SetShellVarContext current
  ${un.GetParameters} $R0
  !insertmacro OPTION_SECTION "un." REMOVEUSERDATA ${UnSecUserData}
  Push "$INSTDIR\user.ini"
  Call un.LongPath
  Pop $OwnUserList
  Call un.WaitUntilNotRunning
FunctionEnd

; Leaving the components page with the user data chosen: says what will be
; deleted and what stays, and goes on only when the user agrees. Silent runs
; were told so by /REMOVEUSERDATA=1.
Function un.ConfirmUserDataRemoval
  ${IfNot} ${SectionIsSelected} ${UnSecUserData}
    Return
  ${EndIf}
  StrCpy $R8 "plan"
  Call un.WalkUsers
  Call un.CloseLists
  ${If} $RemoveText == ""
    Return
  ${EndIf}
  StrCpy $0 "$(ConfirmRemoveUserData)$RemoveText"
  ${If} $KeepText != ""
    StrCpy $0 "$0$(ConfirmKeptToo)$KeepText"
  ${EndIf}
  MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$0$(ConfirmRemoveQuestion)" /SD IDYES IDYES agreed
  Abort
  agreed:
FunctionEnd

; Replaces the path on top of the stack by its long form without a trailing
; "\" (as it is when it does not exist), so that two spellings of one folder
; compare equal (StrCmp ignores case).
Function un.LongPath
  Exch $0
  Push $1
  Push $2
  System::Call 'kernel32::GetLongPathNameW(w r0, w .r1, i ${NSIS_MAX_STRLEN}) i .r2'
  ${If} $2 <> 0
  ${AndIf} $2 < ${NSIS_MAX_STRLEN}
    StrCpy $0 $1
  ${EndIf}
  StrCpy $1 $0 1 -1
  ${If} $1 == "\"
    StrCpy $0 $0 -1
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Whether a user list names a folder as some user's "DataPath".
; In: the list, then the folder's long path on top. Out: 1 or 0.
Function un.UserListNamesFolder
  Exch $1
  Exch
  Exch $0
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  StrCpy $6 0
  ; The section names, one after the other, each ended by a null, the list
  ; ended by an empty name.
  System::Alloc 65536
  Pop $2
  System::Call 'kernel32::GetPrivateProfileSectionNamesW(p r2, i 32767, w r0) i'
  StrCpy $3 $2
  ${Do}
    System::Call '*$3(&w${NSIS_MAX_STRLEN} .r4)'
    ${If} $4 == ""
      ${ExitDo}
    ${EndIf}
    ReadINIStr $5 $0 $4 "DataPath"
    ${If} $5 != ""
      Push $5
      Call un.LongPath
      Pop $5
      ${If} $5 == $1
        StrCpy $6 1
        ${ExitDo}
      ${EndIf}
    ${EndIf}
    StrLen $5 $4
    IntOp $5 $5 + 1
    IntOp $5 $5 * 2
    IntPtrOp $3 $3 + $5
  ${Loop}
  System::Free $2
  StrCpy $0 $6
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Exch $0
  Exch
  Pop $1
FunctionEnd

; The first user list other than this copy's that still names the data
; folder, among those its record lists (every copy that registered a user
; into it); "" when none does.
; In: the folder's long path on top. Out: the list's path or "".
Function un.OtherUserListNaming
  Exch $0
  Push $1
  Push $2
  Push $3
  StrCpy $3 ""
  StrCpy $1 1
  ${Do}
    IntFmt $2 "File%02d" $1
    ReadINIStr $2 "$0\${USER_LISTS_FILE}" "${USER_LISTS_SECTION}" $2
    ${If} $2 == ""
      ${ExitDo}
    ${EndIf}
    Push $2
    Call un.LongPath
    Pop $2
    ${If} $2 != $OwnUserList
    ${AndIf} ${FileExists} $2
      Push $2
      Push $0
      Call un.UserListNamesFolder
      Pop $3
      ${If} $3 == 1
        StrCpy $3 $2
        ${ExitDo}
      ${EndIf}
      StrCpy $3 ""
    ${EndIf}
    IntOp $1 $1 + 1
  ${LoopUntil} $1 > 99
  StrCpy $0 $3
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Decides about one user's data folder ($R3 the user's name, $R4 its
; "DataPath"). $R6 becomes:
;   "remove"  a folder the installed copy made for this user: directly inside
;             the documents "Almanook" folder, named as the user, with the
;             user's settings file, and named by no other copy's user list;
;   "missing" no such folder;
;   "outside" anywhere else (a portable copy's, a moved or shared folder);
;   "unsure"  in the right place but not plainly the program's own;
;   "shared"  another copy's user list ($R7) names it too.
Function un.ClassifyDataFolder
  StrCpy $R7 ""
  ${If} $R4 == ""
    StrCpy $R6 "missing"
    Return
  ${EndIf}
  Push $R4
  Call un.LongPath
  Pop $R4
  ${IfNot} ${FileExists} "$R4\*.*"
    StrCpy $R6 "missing"
    Return
  ${EndIf}
  ${un.GetParent} $R4 $R5
  Push $R5
  Call un.LongPath
  Pop $R5
  Push "$DOCUMENTS\Almanook"
  Call un.LongPath
  Pop $R6
  ${If} $R5 != $R6
    StrCpy $R6 "outside"
    Return
  ${EndIf}
  ${un.GetFileName} $R4 $R5
  ${If} $R5 != $R3
  ${OrIfNot} ${FileExists} "$R4\Almanook.ini"
    StrCpy $R6 "unsure"
    Return
  ${EndIf}
  Push $R4
  Call un.OtherUserListNaming
  Pop $R7
  ${If} $R7 != ""
    StrCpy $R6 "shared"
    Return
  ${EndIf}
  StrCpy $R6 "remove"
FunctionEnd

; Appends the line on top of the stack to the list of what is deleted, or
; counts it when the list is long already.
Function un.AddRemoveLine
  Exch $0
  Push $1
  Push $2
  StrLen $1 $RemoveText
  StrLen $2 $0
  IntOp $1 $1 + $2
  ${If} $RemoveText == ""
    StrCpy $RemoveText "$0"
  ${ElseIf} $1 < ${MAX_LIST_CHARS}
  ${AndIf} $RemoveMore == 0
    StrCpy $RemoveText "$RemoveText$\r$\n$0"
  ${Else}
    IntOp $RemoveMore $RemoveMore + 1
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; The same for the list of what stays; every kept thing is also named in the
; details.
Function un.AddKeepLine
  Exch $0
  Push $1
  Push $2
  DetailPrint "$0"
  StrLen $1 $KeepText
  StrLen $2 $0
  IntOp $1 $1 + $2
  ${If} $KeepText == ""
    StrCpy $KeepText "$0"
  ${ElseIf} $1 < ${MAX_LIST_CHARS}
  ${AndIf} $KeepMore == 0
    StrCpy $KeepText "$KeepText$\r$\n$0"
  ${Else}
    IntOp $KeepMore $KeepMore + 1
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Ends both lists with the number of lines left out; after the work, the
; details name them all.
Function un.CloseLists
  ${If} $R8 == "plan"
    StrCpy $1 "$(ListMoreLines)"
  ${Else}
    StrCpy $1 "$(ListMoreLinesInDetails)"
  ${EndIf}
  ${If} $RemoveMore > 0
    IntFmt $0 $1 $RemoveMore
    StrCpy $RemoveText "$RemoveText$\r$\n$0"
    StrCpy $RemoveMore 0
  ${EndIf}
  ${If} $KeepMore > 0
    IntFmt $0 $1 $KeepMore
    StrCpy $KeepText "$KeepText$\r$\n$0"
    StrCpy $KeepMore 0
  ${EndIf}
FunctionEnd

; Goes through every user that "user.ini" names. $R8 says what for:
;   "plan"    lists what removing the user data would delete and keep;
;   "remove"  deletes the data folders it may and lists what it keeps;
;   "keep"    lists "user.ini" and every existing data folder as kept.
; Uses $R0 to $R7.
Function un.WalkUsers
  StrCpy $RemoveText ""
  StrCpy $RemoveMore 0
  StrCpy $KeepText ""
  StrCpy $KeepMore 0
  StrCpy $R0 "$INSTDIR\user.ini"
  ${IfNot} ${FileExists} $R0
    Return
  ${EndIf}
  ${If} $R8 == "keep"
    Push "$(KeptUserList)$R0"
    Call un.AddKeepLine
  ${ElseIf} $R8 == "plan"
    Push "$(RemovedUserList)$R0"
    Call un.AddRemoveLine
  ${EndIf}
  System::Alloc 65536
  Pop $R1
  System::Call 'kernel32::GetPrivateProfileSectionNamesW(p R1, i 32767, w R0) i'
  StrCpy $R2 $R1
  ${Do}
    System::Call '*$R2(&w${NSIS_MAX_STRLEN} .R3)'
    ${If} $R3 == ""
      ${ExitDo}
    ${EndIf}
    ReadINIStr $R4 $R0 $R3 "DataPath"
    Call un.ClassifyDataFolder
    ${If} $R8 == "keep"
      ${If} $R6 != "missing"
        Push "・$R3$(DataFolderOf)$R4"
        Call un.AddKeepLine
      ${EndIf}
    ${ElseIf} $R6 == "remove"
      ${If} $R8 == "remove"
        RMDir /r "$R4"
        DetailPrint "$(MsgDataFolderRemoved)$R4"
      ${Else}
        Push "・$R3$(DataFolderOf)$R4"
        Call un.AddRemoveLine
      ${EndIf}
    ${ElseIf} $R6 == "shared"
      Push "・$R3$(DataFolderOf)$R4$(KeptBecauseShared)"
      Call un.AddKeepLine
      ${If} $R8 == "remove"
        DetailPrint "$(MsgSharedWith)$R7"
      ${EndIf}
    ${ElseIf} $R6 == "outside"
      Push "・$R3$(DataFolderOf)$R4$(KeptBecauseOutside)"
      Call un.AddKeepLine
    ${ElseIf} $R6 == "unsure"
      Push "・$R3$(DataFolderOf)$R4$(KeptBecauseUnsure)"
      Call un.AddKeepLine
    ${EndIf}
    StrLen $R5 $R3
    IntOp $R5 $R5 + 1
    IntOp $R5 $R5 * 2
    IntPtrOp $R2 $R2 + $R5
  ${Loop}
  System::Free $R1
FunctionEnd
