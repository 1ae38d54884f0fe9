# Renders the SVG at the sizes Windows asks an icon for (16 to 256 pixels,
# small, shell and high-DPI sizes) and packs them into one .ico.
#   cmake -DRSVG=... -DCONVERT=... -DSVG=... -DDIR=... -DICO=... -P make_ico.cmake
file(MAKE_DIRECTORY ${DIR})
set(pngs)
foreach(size IN ITEMS 16 20 24 32 40 48 64 128 256)
  set(png ${DIR}/${size}.png)
  execute_process(COMMAND ${RSVG} --width=${size} --height=${size} --format=png --output=${png} ${SVG}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "rsvg-convert failed for ${size} pixels")
  endif()
  list(APPEND pngs ${png})
endforeach()
execute_process(COMMAND ${CONVERT} ${pngs} ${ICO} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "convert could not write ${ICO}")
endif()
