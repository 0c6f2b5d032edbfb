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
