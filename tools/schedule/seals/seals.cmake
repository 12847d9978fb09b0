# The seals' sources, for the schedule's library and for the tests' seal
# library: include() this file and add ${SCHEDULE_SEAL_SOURCES} to the
# target; its resource script includes "schedule/seals/seals.rc". The table
# and the storage form are platform-free (SCHEDULE_SEAL_PORTABLE_SOURCES).
set(SCHEDULE_SEAL_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/seal_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seal_storage.cpp
)
set(SCHEDULE_SEAL_SOURCES ${SCHEDULE_SEAL_PORTABLE_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/seal_picker.cpp
)
