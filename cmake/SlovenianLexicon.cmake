# The Slovenian word tables: a small host program checks every text file under
# engine/frontend/slovenian/data, sorts it into its lookup order and writes the
# tables into a generated source of the `tralmek` library (one accessor per
# file, declared in engine/frontend/slovenian/word_table_data.h). It shares the notation parser and the front
# coder with the engine, so a reading the engine would refuse stops the build.
set(TRALMEK_SL_DATA ${CMAKE_SOURCE_DIR}/engine/frontend/slovenian/data)
add_executable(tralmek_pack_slovenian_lexicon
  ${CMAKE_SOURCE_DIR}/cmake/pack_slovenian_lexicon.cpp
  ${CMAKE_SOURCE_DIR}/engine/frontend/slovenian/front_coding.cpp
  ${CMAKE_SOURCE_DIR}/engine/frontend/slovenian/notation.cpp)
target_include_directories(tralmek_pack_slovenian_lexicon PRIVATE ${CMAKE_SOURCE_DIR}/engine)

file(GLOB TRALMEK_SL_DATA_FILES CONFIGURE_DEPENDS ${TRALMEK_SL_DATA}/*.txt)
list(SORT TRALMEK_SL_DATA_FILES)
set(TRALMEK_SL_GENERATED ${CMAKE_BINARY_DIR}/generated)
set(TRALMEK_SL_TABLES_SOURCE ${TRALMEK_SL_GENERATED}/slovenian_word_tables.cpp)
add_custom_command(
  OUTPUT ${TRALMEK_SL_TABLES_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TRALMEK_SL_GENERATED}
  COMMAND tralmek_pack_slovenian_lexicon ${TRALMEK_SL_TABLES_SOURCE} ${TRALMEK_SL_DATA_FILES}
  DEPENDS tralmek_pack_slovenian_lexicon ${TRALMEK_SL_DATA_FILES}
  COMMENT "Packing the Slovenian word tables"
  VERBATIM)
target_sources(tralmek PRIVATE ${TRALMEK_SL_TABLES_SOURCE})
