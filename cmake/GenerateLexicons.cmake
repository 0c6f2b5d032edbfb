# Turns every word list under engine/frontend/data/*.txt into a constant array of
# UTF-8 strings with an accessor `lexicon_<file name>(std::size_t& count)`.
#
# Run in script mode: cmake -DDATA_DIR=<dir> -DOUTPUT=<file.cpp> -P GenerateLexicons.cmake
#
# One entry per line; lines whose first character is '#' and blank lines are
# skipped; trailing spaces and carriage returns are dropped. Each array ends with
# a null pointer so that an empty list still has a valid first element.

if(NOT DATA_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "GenerateLexicons.cmake needs DATA_DIR and OUTPUT")
endif()

file(GLOB lists "${DATA_DIR}/*.txt")
list(SORT lists)

set(body "")
foreach(path IN LISTS lists)
  get_filename_component(name "${path}" NAME_WE)
  if(NOT name MATCHES "^[a-z][a-z0-9_]*$")
    message(FATAL_ERROR "word list ${path}: the file name must be a lower-case identifier")
  endif()
  file(READ "${path}" text)
  # Protect the characters that CMake lists or C string literals would misread
  # before cutting the text into lines at the line feeds.
  string(REPLACE "\\" "\\134" text "${text}")
  string(REPLACE "\"" "\\042" text "${text}")
  string(REPLACE ";" "\\073" text "${text}")
  string(REPLACE "[" "\\133" text "${text}")
  string(REPLACE "]" "\\135" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(items "")
  set(count 0)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+$" "" line "${line}")
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(APPEND items "    \"${line}\",\n")
    math(EXPR count "${count} + 1")
  endforeach()

  string(APPEND body
    "namespace {\n"
    "const char* const ${name}_entries[] = {\n"
    "${items}"
    "    nullptr,\n"
    "};\n"
    "}  // namespace\n\n"
    "const char* const* lexicon_${name}(std::size_t& count) {\n"
    "    count = ${count};\n"
    "    return ${name}_entries;\n"
    "}\n\n")
endforeach()

string(CONCAT source
  "// Generated from engine/frontend/data/*.txt at build time; do not edit.\n"
  "#include <cstddef>\n\n"
  "#include \"frontend/lexicon_data.h\"\n\n"
  "namespace tralmek::formant {\n\n"
  "${body}"
  "}  // namespace tralmek::formant\n")
file(WRITE "${OUTPUT}" "${source}")
