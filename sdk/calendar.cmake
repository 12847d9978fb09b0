# Japan's national holidays and eras (the program's own table, built once in
# calendar/) and the calendar helpers go into libalmanook_sdk.a, so that
# Almanook::SDK brings them; their headers install as include/calendar/.
target_sources(almanook_sdk PRIVATE src/calendar_calls.cpp)
target_link_libraries(almanook_sdk PRIVATE japanese_calendar)
install(FILES
  ${PROJECT_SOURCE_DIR}/calendar/national_holidays.h
  ${PROJECT_SOURCE_DIR}/calendar/japanese_era.h
  DESTINATION include/calendar COMPONENT sdk)
