# How Ringwerk counts, in German, written once (app/window/counting.de.txt):
# "Über Ringwerk…" shows it and ringwerk(1) prints it, so the two cannot say
# different things. Paragraphs are separated by an empty line; the lines of
# a paragraph are joined.
set(RINGWERK_COUNTING_TEXT_FILE ${CMAKE_CURRENT_LIST_DIR}/../app/window/counting.de.txt)

# The text with each paragraph on one line and `separator` between them.
function(ringwerk_counting_text out separator)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RINGWERK_COUNTING_TEXT_FILE})
  file(READ ${RINGWERK_COUNTING_TEXT_FILE} text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "\n\n+" "<paragraph>" text "${text}")
  string(REPLACE "\n" " " text "${text}")
  string(REPLACE "<paragraph>" "${separator}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text as mdoc lines for the manual page: paragraphs split by .Pp, one
# sentence a line (as groff wants it), every letter beyond ASCII as groff's
# own escape, as the rest of the page writes them.
function(ringwerk_counting_text_mdoc out)
  ringwerk_counting_text(text "\n<paragraph>\n")
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE ". " ".\n" text "${text}")
  # An equation is not broken at its sign.
  string(REPLACE " = " "\\~=\\~" text "${text}")
  foreach(pair IN ITEMS "ä:\\(:a" "ö:\\(:o" "ü:\\(:u" "Ä:\\(:A" "Ö:\\(:O" "Ü:\\(:U" "ß:\\(ss" "×:\\(mu" "π:\\(*p"
                        "²:\\(S2" "³:\\(S3" "√:\\(sr" "÷:\\(di" "−:\\(mi" "„:\\(Bq" "“:\\(lq" "–:\\(en")
    string(FIND "${pair}" ":" colon)
    string(SUBSTRING "${pair}" 0 ${colon} letter)
    math(EXPR after "${colon} + 1")
    string(SUBSTRING "${pair}" ${after} -1 escape)
    string(REPLACE "${letter}" "${escape}" text "${text}")
  endforeach()
  # A line that began with a dot or quote would be read as a request.
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(REPLACE "<paragraph>" ".Pp" text "${text}")
  if(text MATCHES "[^\t\n -~]")
    message(FATAL_ERROR "${RINGWERK_COUNTING_TEXT_FILE}: a character without an escape in ringwerk_counting_text_mdoc")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
