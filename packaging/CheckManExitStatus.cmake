# Every exit status that `PROGRAM --help` names after "Exit status" must have
# an entry in the EXIT STATUS section of the manual page PAGE, whose entries
# are written by hand (ringwerk-estimate.h2m and its system part).
if(NOT EXISTS "${PAGE}")
  message("skipped: ${PAGE} was not generated (help2man missing?)")
  return()
endif()
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()
# The paragraph from "Exit status" to the next empty line.
if(NOT help MATCHES "[Ee]xit status([^\n]|\n[^\n])*")
  message(FATAL_ERROR "--help names no exit status")
endif()
string(REGEX MATCHALL "[0-9]+" statuses "${CMAKE_MATCH_0}")
list(REMOVE_DUPLICATES statuses)

file(READ "${PAGE}" page)
if(NOT page MATCHES "\n\\.SH \"?EXIT STATUS\"?\n(([^\n]|\n[^.]|\n\\.[^S]|\n\\.S[^H])*)")
  message(FATAL_ERROR "${PAGE} has no EXIT STATUS section")
endif()
set(section "\n${CMAKE_MATCH_1}")
set(missing)
foreach(s IN LISTS statuses)
  if(NOT section MATCHES "\n\\.B ${s}[ \n]")
    list(APPEND missing ${s})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "--help names exit status ${missing} that the manual page's EXIT STATUS section "
                      "(packaging/ringwerk-estimate.h2m) does not describe")
endif()
message("exit statuses ${statuses}: each described in the manual page")
