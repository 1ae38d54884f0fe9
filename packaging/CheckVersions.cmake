# The changelog's newest entry and the metainfo's newest release must name
# the project's version, or the package and software centres would show an
# old one.
file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^ringwerk \\(([^)]+)\\)")
  message(FATAL_ERROR "${CHANGELOG}: first line is not a changelog entry: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL "${VERSION}-${RELEASE}")
  message(FATAL_ERROR "${CHANGELOG}: newest entry is ${CMAKE_MATCH_1}, the package is ${VERSION}-${RELEASE}")
endif()
file(READ "${METAINFO}" metainfo)
if(NOT metainfo MATCHES "<release [^>]*version=\"([^\"]+)\"")
  message(FATAL_ERROR "${METAINFO}: no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL "${VERSION}")
  message(FATAL_ERROR "${METAINFO}: newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
message("changelog ${VERSION}-${RELEASE} and metainfo ${VERSION} match the project")
