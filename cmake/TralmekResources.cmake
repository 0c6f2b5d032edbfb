# Where each installed binary finds the read-only resources: the path from the
# binary's install folder to <datadir>/tralmek is worked out here and compiled
# into the binary, so an install under any prefix, and one staged with
# DESTDIR, finds its data beside itself.
include(GNUInstallDirs)

set(TRALMEK_INSTALL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/tralmek)

# OUT := the path from FOLDER (absolute, or relative to the install prefix)
# to DATA_DIR.
function(tralmek_relative_resources out folder data_dir)
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  file(RELATIVE_PATH relative "${folder}" "${data_dir}")
  if(relative STREQUAL "")
    set(relative ".")
  endif()
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()

# Compiles into TARGET, to be installed in FOLDER, its own resource rule.
# KIND is PROGRAM or LIBRARY (a shared library finds itself by an address
# inside it, a program as the running executable).
function(tralmek_bind_resources target folder kind)
  tralmek_relative_resources(TRALMEK_BINARY_RESOURCES "${folder}" "${TRALMEK_INSTALL_DATA_DIR}")
  if(kind STREQUAL "LIBRARY")
    set(TRALMEK_BINARY_ANCHOR "&kAnchor")
  else()
    set(TRALMEK_BINARY_ANCHOR "nullptr")
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/binary_resources.cpp.in ${source} @ONLY)
  target_sources(${target} PRIVATE ${source})
  target_link_libraries(${target} PRIVATE tralmek_platform)
endfunction()
