; The Windows installer of Varimo (NSIS 3, Debian's nsis). scripts/package-windows
; passes VERSION, STAGE (the folder the zip holds) and OUTFILE.
; A 64-bit installer: it runs where the program runs (and under Debian's wine64).
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"

!define APPNAME "钢筋混凝土独立基础设计"
!define PROGID "Varimo.FDN"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Varimo"

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Varimo"
InstallDirRegKey HKLM "${UNINSTKEY}" "InstallLocation"
RequestExecutionLevel admin

!define MUI_ICON "${STAGE}/varimo.ico"
!define MUI_UNICON "${STAGE}/varimo.ico"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Varimo"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\varimo.exe" "" "$INSTDIR\varimo.ico" 0

  ; .FDN project files open with the program and show its icon.
  WriteRegStr HKCR ".FDN" "" "${PROGID}"
  WriteRegStr HKCR "${PROGID}" "" "${APPNAME}项目文件"
  WriteRegStr HKCR "${PROGID}\DefaultIcon" "" "$INSTDIR\varimo.ico,0"
  WriteRegStr HKCR "${PROGID}\shell\open\command" "" '"$INSTDIR\varimo.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\varimo.ico"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "Varimo"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  ; The extension is left to whatever program took it over since.
  ReadRegStr $0 HKCR ".FDN" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegKey HKCR ".FDN"
  DeleteRegKey HKCR "${PROGID}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKLM "${UNINSTKEY}"
  ; Only a folder that holds the program is removed whole.
  IfFileExists "$INSTDIR\varimo.exe" 0 +2
    RMDir /r "$INSTDIR"
SectionEnd
