# Reading the key line of a minisign public key, from a setting or from a file.

# The key line (the second line) of a minisign public-key file given as base64; empty when the text
# does not decode to such a file.
function(zentrel_key_line_of_setting setting out_var)
  string(RANDOM LENGTH 8 _suffix)
  set(_file "${CMAKE_CURRENT_BINARY_DIR}/update-key-setting-${_suffix}.b64")
  file(WRITE "${_file}" "${setting}")
  execute_process(COMMAND base64 -d "${_file}" OUTPUT_VARIABLE _decoded RESULT_VARIABLE _status
                  ERROR_QUIET)
  file(REMOVE "${_file}")
  set(_line "")
  if(_status EQUAL 0)
    string(REGEX MATCH "\n([A-Za-z0-9+/=]+)" _match "${_decoded}")
    set(_line "${CMAKE_MATCH_1}")
  endif()
  set(${out_var} "${_line}" PARENT_SCOPE)
endfunction()

function(zentrel_key_line_of_file path out_var)
  file(STRINGS "${path}" _lines REGEX "^[A-Za-z0-9+/=]+$")
  list(GET _lines 0 _line)
  set(${out_var} "${_line}" PARENT_SCOPE)
endfunction()
