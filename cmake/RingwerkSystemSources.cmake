# A library or program whose system-specific part is a file per system names
# both files here; the build takes the one of the system it builds for, so the
# shared files stay free of #ifdef.
#   ringwerk_system_sources(<target> POSIX <files>... WINDOWS <files>...)
function(ringwerk_system_sources target)
  cmake_parse_arguments(S "" "" "POSIX;WINDOWS" ${ARGN})
  if(NOT S_POSIX OR NOT S_WINDOWS OR S_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ringwerk_system_sources(${target} POSIX <files>... WINDOWS <files>...)")
  endif()
  if(WIN32)
    target_sources(${target} PRIVATE ${S_WINDOWS})
  else()
    target_sources(${target} PRIVATE ${S_POSIX})
  endif()
endfunction()
