# Turns every word list under engine/frontend/data/*.txt into a constant array of
# UTF-8 strings with an accessor `lexicon_<file name>(std::size_t& count)`.
#
# Run in script mode: cmake -DDATA_DIR=<dir> -DOUTPUT=<file.cpp> -P GenerateLexicons.cmake
#
# One entry per line; lines whose first character is '#' and blank lines are
# skipped; trailing spaces and carriage returns are dropped. Each array ends with
# a null pointer so that an empty list still has a valid first element.

cmake_policy(VERSION 3.20)

if(NOT DATA_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "GenerateLexicons.cmake needs DATA_DIR and OUTPUT")
endif()

# A malformed entry stops the build: the front end would skip it without a word.
# The letters of the notation; the non-ASCII ones are matched byte by byte.
set(letter "a-zA-ZčćđšžČĆĐŠŽ")
function(check_entry name line out)
  set(fault "")
  if(name STREQUAL "english")
    if(NOT line MATCHES "^[a-z']+( [a-z']+)*$")
      set(fault "not lower-case words separated by single spaces")
    endif()
  elseif(name STREQUAL "verbs")
    if(NOT line MATCHES "^[${letter}]*['/^][${letter}]:?[${letter}]*=[iatuenpP<!]+$")
      set(fault "not a verb entry st'e:m=classes")
    endif()
  elseif(name STREQUAL "ije_verbs")
    if(NOT line MATCHES "^[${letter}]*ije[${letter}]*:[iatuenpP<!]+(:[${letter} ]+)?$")
      set(fault "not an ije verb root:classes[:prefixes]")
    endif()
  else()
    set(body "${line}")
    if(name MATCHES "^(places|persons)_")
      string(REGEX REPLACE "^=" "" body "${body}")
    endif()
    string(REPLACE "|" ";" parts "${body}")
    list(GET parts 0 stem)
    list(LENGTH parts n)
    if(n EQUAL 1)
      set(forms "${stem}")
    else()
      list(REMOVE_AT parts 0)
      set(forms "")
      foreach(ending IN LISTS parts)
        list(APPEND forms "${stem}${ending}")
      endforeach()
    endif()
    foreach(form IN LISTS forms)
      if(NOT form MATCHES "^[${letter}'/^:]+\\*?[:'/^]*$")
        set(fault "a character outside the notation, or letters after the stem mark")
      elseif(form MATCHES "['/^].*['/^]")
        set(fault "two stress marks in one form")
      elseif(NOT form MATCHES "['/^:]")
        set(fault "a form without a stress or length mark")
      elseif(form MATCHES "(^|[^aeiouAEIOUrR]):")
        set(fault "a length mark not after a vowel")
      elseif(form MATCHES "['/^]$")
        set(fault "a stress mark after the last letter")
      endif()
      if(fault)
        break()
      endif()
    endforeach()
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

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
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "[ \t]+$" "" line "${line}")
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    check_entry("${name}" "${line}" fault)
    if(fault)
      message(FATAL_ERROR "word list ${path}:${number}: ${fault}: ${line}")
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
