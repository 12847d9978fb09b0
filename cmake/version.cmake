# The release's version, read from the VERSION file at the top of the tree:
# the version resources of the three shipped files, the installer and the
# archive names all take it from there.
file(STRINGS ${PROJECT_SOURCE_DIR}/VERSION ALMANOOK_VERSION LIMIT_COUNT 1)
if(NOT ALMANOOK_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "VERSION must hold MAJOR.MINOR.PATCH, not \"${ALMANOOK_VERSION}\"")
endif()
set(ALMANOOK_VERSION_MAJOR ${CMAKE_MATCH_1})
set(ALMANOOK_VERSION_MINOR ${CMAKE_MATCH_2})
set(ALMANOOK_VERSION_PATCH ${CMAKE_MATCH_3})
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/VERSION)

# almanook_version_resource(<target> <description>)
# Gives the target a version resource with the release's version, its own
# file name and a description, so Windows shows them in the file's properties.
function(almanook_version_resource target description)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(VERSION_FILE_TYPE VFT_APP)
    set(VERSION_FILE_NAME ${target}.exe)
  else()
    set(VERSION_FILE_TYPE VFT_DLL)
    set(VERSION_FILE_NAME ${target}.dll)
  endif()
  set(VERSION_DESCRIPTION "${description}")
  set(script ${CMAKE_BINARY_DIR}/version/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/version.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
endfunction()
