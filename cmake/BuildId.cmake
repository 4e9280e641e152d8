# Writes the short commit id of the sources to OUT, touching the file only when it changes, so
# that a new commit rebuilds the interface and nothing else does.
execute_process(
  COMMAND git rev-parse --short=7 HEAD
  WORKING_DIRECTORY "${SOURCE_DIR}"
  OUTPUT_VARIABLE build_id
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR build_id STREQUAL "")
  set(build_id "unknown")
endif()
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL build_id)
  file(WRITE "${OUT}" "${build_id}")
endif()
