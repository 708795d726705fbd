; The installer of the Windows build, made by tools/windows/package.sh with
; makensis -DVERSION=... -DSTAGE=<program folder> -DICON=<.ico> -DFILES=<uninstall list>
; -DPUBLISHER_DEFINES=<the build tree's publisher.nsh> -DOUTFILE=...
; It installs for the user alone, so it needs no administrator: the program's folder under the
; user's programs, a Start-menu entry and an entry in the system's list of programs, from which
; the uninstaller removes all three. /S installs and uninstalls without a question.
; A 64-bit installer, as the program is: it runs where the program runs, with no 32-bit layer.
Target amd64-unicode
!include /CHARSET=UTF8 "${PUBLISHER_DEFINES}"
!include "FileFunc.nsh"
SetCompressor /SOLID lzma
RequestExecutionLevel user
Name "Tarvelle"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Tarvelle"
InstallDirRegKey HKCU "Software\Tarvelle" "InstallDir"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\French.nlf"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Tarvelle"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Tarvelle"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "${COPYRIGHT}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelle"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Tarvelle.lnk" "$INSTDIR\Tarvelle.exe" "" "$INSTDIR\Tarvelle.exe" 0
    WriteRegStr HKCU "Software\Tarvelle" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tarvelle"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tarvelle.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
!ifdef HOMEPAGE
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
!endif
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; The size that the list of programs shows, in KiB: the installed files', the uninstaller's
    ; among them.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Tarvelle.lnk"
!include "${FILES}"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    ; The user's programs folder, when the install made it and nothing else is in it.
    RMDir "$LOCALAPPDATA\Programs"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\Tarvelle"
SectionEnd
