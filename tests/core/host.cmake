almanook_test(NAME core_tool_registry
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tool_registry_test.cpp ${CMAKE_CURRENT_LIST_DIR}/fake_tool.cpp
  LIBRARIES almanook_core)
almanook_test(NAME core_tool_host_table TIMEOUT 600
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tool_host_table_test.cpp ${CMAKE_CURRENT_LIST_DIR}/fake_tool.cpp
  LIBRARIES almanook_core)
almanook_test(NAME core_main_window_tools SERIAL
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window_tools_test.cpp ${CMAKE_CURRENT_LIST_DIR}/fake_tool.cpp
          ${ALMANOOK_RESOURCES}
  LIBRARIES almanook_core)
almanook_test(NAME core_tool_lifetime SERIAL TIMEOUT 400
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tool_lifetime_test.cpp ${CMAKE_CURRENT_LIST_DIR}/plugin_folder.cpp
          ${ALMANOOK_RESOURCES}
  LIBRARIES almanook_core)
add_dependencies(core_tool_lifetime testtool)
