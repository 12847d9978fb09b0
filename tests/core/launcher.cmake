almanook_test(NAME core_launcher SERIAL TIMEOUT 600
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/launcher_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/launcher_hiding_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launcher_quit_test.cpp ${CMAKE_CURRENT_LIST_DIR}/launcher_windows_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launcher_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plugin_folder.cpp ${ALMANOOK_RESOURCES}
  LIBRARIES almanook_core comctl32)
add_dependencies(core_launcher testtool)
