# The update key, given as the base64 of a minisign public-key file: the release key by default.
# The throwaway key of the end-to-end tests has its secret beside it in the repository, so only the
# WebDriver test variant may be built to trust it.

include(${CMAKE_CURRENT_LIST_DIR}/UpdateKeyLines.cmake)

# The default: the release key, the file that stands in the repository.
set(ZENTREL_RELEASE_KEY_FILE "${PROJECT_SOURCE_DIR}/packaging/release-key.pub")
execute_process(COMMAND base64 -w0 "${ZENTREL_RELEASE_KEY_FILE}" OUTPUT_VARIABLE _release_key_setting
                RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "cannot read the release key ${ZENTREL_RELEASE_KEY_FILE}")
endif()
set(ZENTREL_UPDATE_PUBLIC_KEY "${_release_key_setting}" CACHE STRING
    "Base64 of the minisign public-key file that signs updates")

zentrel_key_line_of_setting("${ZENTREL_UPDATE_PUBLIC_KEY}" _configured_key_line)
if(_configured_key_line STREQUAL "")
  message(FATAL_ERROR "ZENTREL_UPDATE_PUBLIC_KEY is not the base64 of a minisign public-key file")
endif()
zentrel_key_line_of_file("${PROJECT_SOURCE_DIR}/interface/tests/desktop/fixtures/update-test.pub"
                         _test_key_line)
if(NOT ZENTREL_AUTOMATION AND _configured_key_line STREQUAL _test_key_line)
  message(FATAL_ERROR "ZENTREL_UPDATE_PUBLIC_KEY is the end-to-end tests' throwaway key, whose secret "
                      "is public; only the WebDriver test variant (-DZENTREL_AUTOMATION=ON) may trust it")
endif()
