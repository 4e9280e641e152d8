# ctest script: the release build's update key is the key of packaging/release-key.pub.
# -DSOURCE_DIR=<repository> -DKEY_SETTING=<ZENTREL_UPDATE_PUBLIC_KEY>
set(CMAKE_CURRENT_BINARY_DIR "$ENV{TMPDIR}")
if(CMAKE_CURRENT_BINARY_DIR STREQUAL "")
  set(CMAKE_CURRENT_BINARY_DIR /tmp)
endif()
set(PROJECT_SOURCE_DIR "${SOURCE_DIR}")
include("${SOURCE_DIR}/cmake/UpdateKeyLines.cmake")
zentrel_key_line_of_setting("${KEY_SETTING}" configured)
zentrel_key_line_of_file("${SOURCE_DIR}/packaging/release-key.pub" released)
if(NOT configured STREQUAL released OR released STREQUAL "")
  message(FATAL_ERROR "the build trusts ${configured}, not the release key ${released}")
endif()
