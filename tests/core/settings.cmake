almanook_test(NAME core_settings_store
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_store_test.cpp
  LIBRARIES almanook_core)
almanook_test(NAME core_tool_host_login
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tool_host_login_test.cpp
  LIBRARIES almanook_core)
almanook_test(NAME core_login_dialog SERIAL
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_dialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/startup_dialog_test.cpp
          ${ALMANOOK_RESOURCES}
  LIBRARIES almanook_core)
