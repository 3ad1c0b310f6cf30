; The Tidewrack installer: a per-machine install into Program Files (64-bit) with a Russian
; interface, an uninstaller and the folder context-menu command. scripts/package.sh builds it and
; passes VERSION ("1.61"), VERSION_QUAD ("1.61.0.0"), PROGRAM_DIR (the files to install), ICON,
; SHELLEXT_CLSID, OUT_FILE and, when the help file exists, HELP_FILE.

Target amd64-unicode
Unicode true
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

!define PRODUCT "Tidewrack"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tidewrack"
!define SHELLEXT_KEY "CLSID\${SHELLEXT_CLSID}\InprocServer32"
!define SETTINGS_FILE "Tidewrack.ini"
!define REGSVR32 '"$SYSDIR\regsvr32.exe"'

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "${PRODUCT}"

; --- Shared pieces ------------------------------------------------------------------------------

; Both programs must be able to write Program Files and HKLM.
!macro RequireAdministrator
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "admin"
        MessageBox MB_ICONSTOP "Для этого нужны права администратора." /SD IDOK
        SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
        Quit
    ${EndIf}
!macroend

; Sets $0 to 1 when the context-menu command is registered for the twshx.dll of $INSTDIR.
!macro ReadShellRegistration
    ReadRegStr $0 HKCR "${SHELLEXT_KEY}" ""
    ${If} $0 == "$INSTDIR\twshx.dll"
        StrCpy $0 1
    ${Else}
        StrCpy $0 0
    ${EndIf}
!macroend

; The Integrate setting (in $R0) goes into the starting settings beside the program, which every
; user's first start reads. A user's own settings are left to the program: the system's profile
; functions would rewrite that UTF-8 file in the ANSI code page.
Function WriteIntegrateSetting
    WriteINIStr "$INSTDIR\${SETTINGS_FILE}" "General" "Integrate" $R0
FunctionEnd

; --- Install ------------------------------------------------------------------------------------

Section "Tidewrack" SecProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    ; A twshx.dll loaded by Explorer cannot be overwritten but can be renamed: the new library
    ; takes its place and the old one goes at the next restart.
    Delete "$INSTDIR\twshx.dll.old"
    Delete "$INSTDIR\twshx.dll"
    ${If} ${FileExists} "$INSTDIR\twshx.dll"
        Rename "$INSTDIR\twshx.dll" "$INSTDIR\twshx.dll.old"
        Delete /REBOOTOK "$INSTDIR\twshx.dll.old"
    ${EndIf}
    File "${PROGRAM_DIR}/Tidewrack.exe"
    File "${PROGRAM_DIR}/twshx.dll"
    File "${PROGRAM_DIR}/tidewrack-scan.exe"
!ifdef HELP_FILE
    File "${HELP_FILE}"
!endif
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Tidewrack.exe"
SectionEnd

Section /o "Ярлык на рабочем столе" SecDesktop
    CreateShortCut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\Tidewrack.exe"
SectionEnd

Section "Встроить Tidewrack в оболочку" SecShell
    ; The same silent registration as the program's own shell integration.
    StrCpy $1 "-1" ; stays when the tool cannot be started
    ExecWait '${REGSVR32} /s "$INSTDIR\twshx.dll"' $1
    ${If} $1 == 0
        StrCpy $R0 1
    ${Else}
        StrCpy $R0 0
        DetailPrint "regsvr32: код $1"
        MessageBox MB_ICONEXCLAMATION "Не удалось встроить Tidewrack в оболочку (код $1). Это можно сделать позже в настройках программы." /SD IDOK
    ${EndIf}
    Call WriteIntegrateSetting
SectionEnd

; With the box cleared, an earlier registration of this copy is taken back.
Section "-Shell integration left out"
    ${IfNot} ${SectionIsSelected} ${SecShell}
        !insertmacro ReadShellRegistration
        ${If} $0 == 1
            ExecWait '${REGSVR32} /s /u "$INSTDIR\twshx.dll"'
        ${EndIf}
        ${If} ${FileExists} "$INSTDIR\${SETTINGS_FILE}"
            StrCpy $R0 0
            Call WriteIntegrateSetting
        ${EndIf}
    ${EndIf}
SectionEnd

Section "-Uninstall entry"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tidewrack.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "https://tidewrack.example/"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "Программа Tidewrack, расширение оболочки twshx.dll, консольная программа tidewrack-scan и ярлык в меню «Пуск»."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "Значок Tidewrack на рабочем столе."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecShell} "Команда «Tidewrack» в контекстном меню папок начинает поиск в выбранных папках."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    SetRegView 64
    SetShellVarContext all
    !insertmacro RequireAdministrator
    ; An upgrade keeps the shell integration as it was: the box starts cleared when an installed
    ; copy is not registered.
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 != ""
        !insertmacro ReadShellRegistration
        ${If} $0 == 0
            !insertmacro UnselectSection ${SecShell}
        ${EndIf}
    ${EndIf}
FunctionEnd

; --- Uninstall ----------------------------------------------------------------------------------

Section "un.Tidewrack" UnSecProgram
    SectionIn RO
    !insertmacro ReadShellRegistration
    ${If} $0 == 1
        ExecWait '${REGSVR32} /s /u "$INSTDIR\twshx.dll"'
    ${EndIf}
    Delete "$INSTDIR\Tidewrack.exe"
    Delete "$INSTDIR\tidewrack-scan.exe"
    Delete "$INSTDIR\tidewrack.chm"
    ; Explorer may still hold the library: then it goes at the next restart.
    Delete /REBOOTOK "$INSTDIR\twshx.dll"
    Delete /REBOOTOK "$INSTDIR\twshx.dll.old"
    Delete "$INSTDIR\uninstall.exe"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; Only when empty: the settings and any saved results stay.
    RMDir "$INSTDIR"
SectionEnd

Section /o "un.Удалить настройки" UnSecSettings
    Delete "$INSTDIR\${SETTINGS_FILE}"
    SetShellVarContext current
    Delete "$APPDATA\${PRODUCT}\${SETTINGS_FILE}"
    RMDir "$APPDATA\${PRODUCT}"
    SetShellVarContext all
    RMDir "$INSTDIR"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${UnSecProgram} "Файлы программы, ярлыки, запись в списке программ и команда в контекстном меню папок."
    !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSettings} "Файл настроек Tidewrack.ini. Сохранённые результаты поиска (.tws) не удаляются."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    !insertmacro RequireAdministrator
    ; /REMOVESETTINGS ticks the settings box, for a silent removal without a trace.
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/REMOVESETTINGS" $2
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${UnSecSettings}
    ${EndIf}
FunctionEnd
