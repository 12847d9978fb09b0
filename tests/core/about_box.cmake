almanook_test(NAME core_about_box SERIAL
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/about_box_test.cpp ${CMAKE_CURRENT_LIST_DIR}/fake_tool.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plugin_folder.cpp ${ALMANOOK_RESOURCES}
  LIBRARIES almanook_core)
add_dependencies(core_about_box testtool)
