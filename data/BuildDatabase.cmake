# Builds one catalogue database from its SQL files:
#   cmake -DSQLITE3=<shell> -DEXTENSION=<kvaccess.so> -DOUTPUT=<file.mdb> -DSOURCES=<a.sql|b.sql>
#         [-DPRELOAD=<sanitizer runtime>] [-DBASE=<Base source folder>] -P BuildDatabase.cmake
# With BASE the SQL runs in that folder, so a file may take the tables of a catalogue's own SQL with
# ".read 'Schemes/...sql'" (the upgrade's catalogues take their layouts so).
# The file is written beside its final name and renamed at the end, so a
# failed build never leaves a half-filled database.
string(REPLACE "|" ";" sources "${SOURCES}")
get_filename_component(dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
set(tmp "${OUTPUT}.tmp")
file(REMOVE "${tmp}")
set(args ".load '${EXTENSION}'")
foreach(s IN LISTS sources)
  list(APPEND args ".read '${s}'")
endforeach()
set(launch)
if(PRELOAD)
  set(launch "${CMAKE_COMMAND}" -E env "LD_PRELOAD=${PRELOAD}" "ASAN_OPTIONS=detect_leaks=0")
endif()
set(cwd "${dir}")
if(BASE)
  set(cwd "${BASE}")
endif()
execute_process(COMMAND ${launch} "${SQLITE3}" -bail -batch "${tmp}" ${args}
  WORKING_DIRECTORY "${cwd}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "Building ${OUTPUT} failed:\n${out}${err}")
endif()
file(RENAME "${tmp}" "${OUTPUT}")
