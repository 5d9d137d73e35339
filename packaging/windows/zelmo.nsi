; The Windows installer: Zelmo into Program Files\Zelmo for every user of the machine, a Start
; menu shortcut, a desktop shortcut when asked for, and its entry under Uninstall. Built by
; packaging/windows/CMakeLists.txt:
;   makensis -INPUTCHARSET UTF8 -DVERSION=x.y.z -DSTAGE=dir -DOUTFILE=file [-DWITH_WINDOW] [-DICON=file]
; /S installs silently; /S /DESKTOP adds the desktop shortcut too. The uninstaller takes /S.

Unicode true
; The programs are 64-bit; a 64-bit installer writes the 64-bit Program Files and registry
; without redirection.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define PRODUCT "Zelmo 评估费计算器"
!define PUBLISHER "The Zelmo developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelmo"
!define SHORTCUT "Zelmo 评估费计算器.lnk"
!ifdef WITH_WINDOW
    !define MAIN_EXE "zelmo.exe"
!else
    !define MAIN_EXE "zelmo-calc.exe"
!endif

Name "${PRODUCT}"
BrandingText "Zelmo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zelmo"
; An installed version's folder is the default, so that a new version replaces it in place.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

!ifdef ICON
    !define MUI_ICON "${ICON}"
    !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "Zelmo"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

; An installed version is removed by its own uninstaller first, so that nothing it made and
; this version does not make is left behind. It runs in place (_?=) so that this waits for it.
Function RemovePrevious
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        DetailPrint "卸载旧版本：$0"
        ExecWait '"$0\uninstall.exe" /S _?=$0'
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}
FunctionEnd

Section "Zelmo" SectionProgram
    SectionIn RO
    Call RemovePrevious
    SetOutPath "$INSTDIR"
!ifdef WITH_WINDOW
    File "${STAGE}/zelmo.exe"
!endif
    File "${STAGE}/zelmo-calc.exe"
    File "${STAGE}/LICENSE.txt"
    File "${STAGE}/README.txt"
    File "${STAGE}/自述.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
!ifdef WITH_WINDOW
    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\zelmo.exe"
!endif

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${MAIN_EXE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

!ifdef WITH_WINDOW
Section /o "桌面快捷方式" SectionDesktop
    CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\zelmo.exe"
SectionEnd
!endif

Function .onInit
    ; Shortcuts for every user, as the program is installed for every user.
    SetShellVarContext all
!ifdef WITH_WINDOW
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/DESKTOP" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SectionDesktop}
    ${EndIf}
!endif
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

; Exactly what the installer made; a file the user put in the folder keeps it.
Section "Uninstall"
!ifdef WITH_WINDOW
    Delete "$INSTDIR\zelmo.exe"
    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$DESKTOP\${SHORTCUT}"
!endif
    Delete "$INSTDIR\zelmo-calc.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\自述.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
