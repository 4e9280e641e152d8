# The interface is a Vite project; its built documents are compressed into the executable.
# Included from the directory that compresses them, so that Make sees the file dependency.
find_program(NPM npm REQUIRED)

set(BUILD_ID_FILE "${PROJECT_BINARY_DIR}/build-id.txt")

add_custom_target(zentrel_build_id
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${BUILD_ID_FILE}
          -P ${PROJECT_SOURCE_DIR}/cmake/BuildId.cmake
  BYPRODUCTS ${BUILD_ID_FILE}
  COMMENT "Reading the build identifier")

add_custom_command(
  OUTPUT "${INTERFACE_DIR}/node_modules/.package-lock.json"
  COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
  DEPENDS "${INTERFACE_DIR}/package.json" "${INTERFACE_DIR}/package-lock.json"
  WORKING_DIRECTORY "${INTERFACE_DIR}"
  COMMENT "Installing the interface's npm packages")

# Only what ships: tests, tools and installed packages do not rebuild the documents.
file(GLOB_RECURSE INTERFACE_SOURCES CONFIGURE_DEPENDS
  "${INTERFACE_DIR}/*.ts" "${INTERFACE_DIR}/*.tsx" "${INTERFACE_DIR}/*.css"
  "${INTERFACE_DIR}/*.json" "${INTERFACE_DIR}/*.html" "${INTERFACE_DIR}/public/*")
list(FILTER INTERFACE_SOURCES EXCLUDE REGEX "/interface/(node_modules|dist|tests|tools)/")
list(FILTER INTERFACE_SOURCES EXCLUDE REGEX "/interface/vitest[^/]*$")

# Rewritten only when the version changes, so a new version rebuilds the interface.
set(VERSION_FILE "${PROJECT_BINARY_DIR}/app-version.txt")
file(CONFIGURE OUTPUT "${VERSION_FILE}" CONTENT "${ZENTREL_VERSION}")

add_custom_command(
  OUTPUT "${INTERFACE_STAMP}"
  COMMAND ${CMAKE_COMMAND} -E env
          ZENTREL_VERSION=${ZENTREL_VERSION}
          ZENTREL_BUILD_ID_FILE=${BUILD_ID_FILE}
          ZENTREL_OUT_DIR=${INTERFACE_DIST}
          ${NPM} exec --no -- vite build --logLevel warn
  COMMAND ${CMAKE_COMMAND} -E touch "${INTERFACE_STAMP}"
  DEPENDS ${INTERFACE_SOURCES} "${BUILD_ID_FILE}" "${VERSION_FILE}" "${INTERFACE_DIR}/node_modules/.package-lock.json"
  WORKING_DIRECTORY "${INTERFACE_DIR}"
  COMMENT "Building the interface")
add_custom_target(zentrel_interface DEPENDS "${INTERFACE_STAMP}")
add_dependencies(zentrel_interface zentrel_build_id)
