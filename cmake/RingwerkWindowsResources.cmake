# What Windows reads from a program file rather than from the program: the
# version resource (product, file version, description), the application
# manifest (per-monitor DPI awareness v2, common controls 6, UTF-8 as the
# active code page, Windows 10 and 11) and, for the window program, the icon.
#   ringwerk_windows_resources(<target> DESCRIPTION <text> [ICON <.ico>])
# The icon resource is named IDI_ICON1, the name Qt's windows take their
# class icon from.
enable_language(RC)
set(_ringwerk_windows_templates ${CMAKE_CURRENT_LIST_DIR}/windows)

function(ringwerk_windows_resources target)
  cmake_parse_arguments(R "" "DESCRIPTION;ICON" "" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(RINGWERK_RC_NAME ${target})
  set(RINGWERK_RC_DESCRIPTION "${R_DESCRIPTION}")
  set(RINGWERK_RC_MANIFEST ${dir}/${target}.manifest)
  set(RINGWERK_RC_ICON "")
  if(R_ICON)
    set(RINGWERK_RC_ICON "IDI_ICON1 ICON \"${R_ICON}\"")
  endif()
  configure_file(${_ringwerk_windows_templates}/app.manifest.in ${RINGWERK_RC_MANIFEST} @ONLY)
  configure_file(${_ringwerk_windows_templates}/version.rc.in ${dir}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/${target}.rc)
  set_source_files_properties(${dir}/${target}.rc PROPERTIES OBJECT_DEPENDS "${RINGWERK_RC_MANIFEST};${R_ICON}")
endfunction()
