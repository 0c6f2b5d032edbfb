# The built-in Slovenian lexicon: a small host program packs the word list under
# engine/frontend/slovenian/data into front-coded tables in a generated source
# of the `tralmek` library. It shares the notation parser with the engine, so a
# reading the engine would refuse stops the build.
set(TRALMEK_SL_DATA ${CMAKE_SOURCE_DIR}/engine/frontend/slovenian/data)
add_executable(tralmek_pack_slovenian_lexicon
  ${CMAKE_SOURCE_DIR}/cmake/pack_slovenian_lexicon.cpp
  ${CMAKE_SOURCE_DIR}/engine/frontend/slovenian/notation.cpp)
target_include_directories(tralmek_pack_slovenian_lexicon PRIVATE ${CMAKE_SOURCE_DIR}/engine)

set(TRALMEK_SL_LEXICON_SOURCE ${CMAKE_BINARY_DIR}/generated/slovenian_lexicon_tables.cpp)
add_custom_command(
  OUTPUT ${TRALMEK_SL_LEXICON_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND tralmek_pack_slovenian_lexicon
    ${TRALMEK_SL_DATA}/lexicon_words.txt
    ${TRALMEK_SL_DATA}/lexicon_additions.txt
    ${TRALMEK_SL_LEXICON_SOURCE}
  DEPENDS tralmek_pack_slovenian_lexicon
    ${TRALMEK_SL_DATA}/lexicon_words.txt
    ${TRALMEK_SL_DATA}/lexicon_additions.txt
  COMMENT "Packing the built-in Slovenian lexicon"
  VERBATIM)
target_sources(tralmek PRIVATE ${TRALMEK_SL_LEXICON_SOURCE})
