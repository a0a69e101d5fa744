; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Tavrin (NSIS 3). scripts/windows makes it with
;   makensis -DVERSION=... -DSTAGE=<folder of the program> -DFILES=<install list>
;            -DUNFILES=<uninstall list> -DOUTFILE=<setup.exe> tavrin.nsi
; The two lists name every file and folder of STAGE, so that the uninstaller removes exactly
; what the installer put there. A per-user install (no administrator rights asked for): the
; programs in %LOCALAPPDATA%\Programs\Tavrin, a Start-menu shortcut that runs the window in the
; user's own folder %APPDATA%\Tavrin (made and seeded with the sample catalogue by the program,
; never overwritten), and the uninstaller's entry in the list of installed programs. /S installs
; (and uninstalls) silently.
; A 64-bit installer for the 64-bit program: it also runs where only 64-bit programs do.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Tavrin"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrin"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tavrin"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
LicenseData "${STAGE}\doc\LICENSE.txt"
ShowInstDetails show
ShowUninstDetails show

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Tavrin"
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The shortcut starts the window in the user's own folder (--user-folder).
  CreateDirectory "$SMPROGRAMS\Tavrin"
  CreateShortcut "$SMPROGRAMS\Tavrin\Tavrin.lnk" "$INSTDIR\tavrin.exe" "--user-folder" "$INSTDIR\tavrin.exe" 0 \
    SW_SHOWNORMAL "" "Checks a cantilevered pipe: weights, tip force, bending stress"
  CreateShortcut "$SMPROGRAMS\Tavrin\Tavrin user guide.lnk" "$INSTDIR\doc\guide.html"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Tavrin developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavrin.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put in $INSTDIR, file by file, and the folders when they are left
; empty; the user's folder (%APPDATA%\Tavrin: entries, catalogue) is never touched.
Section "Uninstall"
  !include "${UNFILES}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Tavrin\Tavrin.lnk"
  Delete "$SMPROGRAMS\Tavrin\Tavrin user guide.lnk"
  RMDir "$SMPROGRAMS\Tavrin"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
