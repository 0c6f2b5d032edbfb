# Built-in word lists of the front end: each engine/frontend/data/*.txt becomes a
# constant array in a generated source of the `tralmek` library.
file(GLOB TRALMEK_LEXICON_LISTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/frontend/data/*.txt)
set(TRALMEK_LEXICON_SOURCE ${CMAKE_BINARY_DIR}/generated/lexicon_lists.cpp)
add_custom_command(
  OUTPUT ${TRALMEK_LEXICON_SOURCE}
  COMMAND ${CMAKE_COMMAND}
    -DDATA_DIR=${CMAKE_SOURCE_DIR}/engine/frontend/data
    -DOUTPUT=${TRALMEK_LEXICON_SOURCE}
    -P ${CMAKE_SOURCE_DIR}/cmake/GenerateLexicons.cmake
  DEPENDS ${TRALMEK_LEXICON_LISTS} ${CMAKE_SOURCE_DIR}/cmake/GenerateLexicons.cmake
  COMMENT "Generating the built-in word lists"
  VERBATIM)
target_sources(tralmek PRIVATE ${TRALMEK_LEXICON_SOURCE})

# Their tables: a small host program reads the lists with the engine's own
# reader and writes the filled tables into a second generated source, so that
# a front end starts without reading the lists.
add_executable(tralmek_pack_lexicons
  ${CMAKE_SOURCE_DIR}/cmake/pack_lexicons.cpp
  ${CMAKE_SOURCE_DIR}/engine/frontend/list_reader.cpp
  ${CMAKE_SOURCE_DIR}/engine/frontend/accent_entry.cpp
  ${CMAKE_SOURCE_DIR}/engine/frontend/lexicon_table.cpp
  ${CMAKE_SOURCE_DIR}/engine/frontend/letters.cpp
  ${CMAKE_SOURCE_DIR}/engine/frontend/slovenian/names.cpp
  ${CMAKE_SOURCE_DIR}/engine/text/cyrillic.cpp
  ${CMAKE_SOURCE_DIR}/engine/text/encoding.cpp
  ${TRALMEK_LEXICON_SOURCE})
target_include_directories(tralmek_pack_lexicons PRIVATE ${CMAKE_SOURCE_DIR}/engine)
set(TRALMEK_PACKED_LEXICON_SOURCE ${CMAKE_BINARY_DIR}/generated/packed_lexicon.cpp)
add_custom_command(
  OUTPUT ${TRALMEK_PACKED_LEXICON_SOURCE}
  COMMAND tralmek_pack_lexicons ${TRALMEK_PACKED_LEXICON_SOURCE}
  DEPENDS tralmek_pack_lexicons
  COMMENT "Packing the built-in word tables"
  VERBATIM)
target_sources(tralmek PRIVATE ${TRALMEK_PACKED_LEXICON_SOURCE})
