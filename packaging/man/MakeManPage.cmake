# Turns a Markdown manual page into the installed, compressed page:
#   cmake -DSOURCE=shulan.1.md -DREADME=README.md -DVERSION=1.0
#         -DRELEASE_DATE=2026-12-15 -DMD2MAN=/usr/bin/go-md2man -DOUTPUT=shulan.1.gz
#         -P MakeManPage.cmake
# The README's "The data file" section replaces @DATA_FILE_SECTION@, so the
# pages describe the format in the README's own words; @PROJECT_VERSION@
# becomes VERSION, and @DATE@ RELEASE_DATE (the release's, YYYY-MM-DD). The
# page is compressed without a name or time stamp, so the same sources give
# the same bytes.
foreach(name SOURCE README VERSION RELEASE_DATE MD2MAN OUTPUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "MakeManPage: ${name} not given")
  endif()
endforeach()

file(READ "${README}" readme)
string(FIND "${readme}" "\n## The data file\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "MakeManPage: ${README} has no '## The data file' section")
endif()
string(SUBSTRING "${readme}" ${start} -1 section)
string(REPLACE "\n## The data file\n" "" section "${section}")
string(FIND "${section}" "\n## " end)
if(NOT end EQUAL -1)
  string(SUBSTRING "${section}" 0 ${end} section)
endif()
string(STRIP "${section}" section)

file(READ "${SOURCE}" page)
# go-md2man drops the blanks at the edges of a code span (`==> ` followed by
# *FILE* becomes "==>FILE"), so a blank that the reader must see has to stand
# outside the span.
string(REGEX MATCHALL "`[^`]*`" code_spans "${page}")
foreach(span IN LISTS code_spans)
  if(span MATCHES "^` " OR span MATCHES " `$")
    message(FATAL_ERROR "MakeManPage: ${SOURCE}: the code span ${span} begins or ends with a "
                        "blank, which the page would lose; put the blank outside the span")
  endif()
endforeach()
string(REPLACE "@DATA_FILE_SECTION@" "${section}" page "${page}")
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@DATE@" "${RELEASE_DATE}" page "${page}")
string(REGEX REPLACE "\\.gz$" "" roff "${OUTPUT}")
file(WRITE "${roff}.md" "${page}")

execute_process(COMMAND "${MD2MAN}" -in "${roff}.md" -out "${roff}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nf "${roff}" COMMAND_ERROR_IS_FATAL ANY)
