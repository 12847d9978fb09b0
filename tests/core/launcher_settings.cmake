# The launcher's settings button and version item with the real settings
# menu, main settings dialog and about box, driven by the dialog script.
almanook_test(NAME core_launcher_settings SERIAL TIMEOUT 600
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/launcher_settings_test.cpp ${CMAKE_CURRENT_LIST_DIR}/launcher_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plugin_folder.cpp ${PROJECT_SOURCE_DIR}/tests/dialogs/dialog_script.cpp
          ${ALMANOOK_RESOURCES}
  LIBRARIES almanook_core comctl32)
target_include_directories(core_launcher_settings PRIVATE ${PROJECT_SOURCE_DIR}/tests/dialogs)
add_dependencies(core_launcher_settings testtool)
