# CPack settings of the Windows installer (NSIS) and zip. Expects the icon at
# ${PROJECT_BINARY_DIR}/app/ringwerk.ico and the programs installed at the
# top of the install tree.
# CPack's NSIS template installs for all users when the account may; this
# installer installs for the user who runs it, under
# %LOCALAPPDATA%\Programs\Ringwerk, with its Start-menu entry and the
# uninstaller's entry in Apps (HKCU), and never asks for elevation.
set(template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
file(READ ${template} nsis)
foreach(change IN ITEMS
    "RequestExecutionLevel admin|RequestExecutionLevel user"
    "SetShellVarContext all|SetShellVarContext current"
    "StrCpy $INSTDIR \"$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\"|StrCpy $INSTDIR \"@CPACK_NSIS_INSTALL_ROOT@\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\""
    "ReadRegStr $0 HKLM \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall|ReadRegStr $0 HKCU \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")
  string(REPLACE "|" ";" pair "${change}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(FIND "${nsis}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "CPack's NSIS template has changed: '${from}' not found in ${template}")
  endif()
  string(REPLACE "${from}" "${to}" nsis "${nsis}")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/packaging/windows/nsis/NSIS.template.in "${nsis}")
list(APPEND CMAKE_MODULE_PATH ${PROJECT_BINARY_DIR}/packaging/windows/nsis)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Ringwerk)
set(CPACK_PACKAGE_VENDOR Ringwerk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rings, wire and weight of a chain-mail shirt")
set(CPACK_PACKAGE_FILE_NAME ringwerk-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Ringwerk)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Ringwerk)
set(CPACK_PACKAGE_EXECUTABLES ringwerk Ringwerk)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/packaging/copyright)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME Ringwerk)
set(CPACK_NSIS_DISPLAY_NAME Ringwerk)
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_INSTALLED_ICON_NAME ringwerk.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/app/ringwerk.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/app/ringwerk.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit installer for a 64-bit program (and for 64-bit-only Wine).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The installer's name says what it is; the zip keeps the plain name.
file(WRITE ${PROJECT_BINARY_DIR}/packaging/windows/CPackProjectConfig.cmake
  "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n  set(CPACK_PACKAGE_FILE_NAME \"${CPACK_PACKAGE_FILE_NAME}-setup\")\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/windows/CPackProjectConfig.cmake)
include(CPack)
