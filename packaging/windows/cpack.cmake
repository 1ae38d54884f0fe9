# CPack settings of the Windows installer (NSIS) and zip. Expects the icon at
# ${PROJECT_BINARY_DIR}/app/ringwerk.ico, the installer's pictures in
# ringwerk_installer_welcome and ringwerk_installer_header, and the programs
# installed at the top of the install tree.
# The installer script is Ringwerk's own (NSIS.template.in beside this file):
# it installs for the user who runs it, under %LOCALAPPDATA%\Programs\Ringwerk,
# with its Start-menu folder and its entry in Apps (HKCU), and never asks for
# elevation.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Ringwerk)
set(CPACK_PACKAGE_VENDOR "${RINGWERK_PUBLISHER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rings, wire and weight of a chain-mail shirt")
set(CPACK_PACKAGE_FILE_NAME ringwerk-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Ringwerk)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Ringwerk)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME Ringwerk)
set(CPACK_NSIS_DISPLAY_NAME Ringwerk)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_URL_INFO_ABOUT https://github.com/ringwerk/ringwerk)
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_INSTALLED_ICON_NAME ringwerk.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/app/ringwerk.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/app/ringwerk.ico)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit installer for a 64-bit program (and for 64-bit-only Wine).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# What the script itself needs beyond CPack's own fields.
set(CPACK_RINGWERK_WELCOME_BITMAP ${ringwerk_installer_welcome})
set(CPACK_RINGWERK_HEADER_BITMAP ${ringwerk_installer_header})
set(CPACK_RINGWERK_RUNNING_MUTEX "${RINGWERK_RUNNING_MUTEX}")
set(CPACK_RINGWERK_VERSION4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
set(CPACK_RINGWERK_SETUP_DESCRIPTION "Ringwerk ${PROJECT_VERSION} Setup")
set(CPACK_RINGWERK_COPYRIGHT "2026 ${RINGWERK_PUBLISHER}, GPL-3.0-or-later")
# The installer's name says what it is; the zip keeps the plain name.
file(WRITE ${PROJECT_BINARY_DIR}/packaging/windows/CPackProjectConfig.cmake
  "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n  set(CPACK_PACKAGE_FILE_NAME \"${CPACK_PACKAGE_FILE_NAME}-setup\")\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/windows/CPackProjectConfig.cmake)
include(CPack)
