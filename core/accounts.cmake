add_library(accounts STATIC
  ${CMAKE_CURRENT_LIST_DIR}/password_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_name_rules.cpp
)
target_include_directories(accounts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(accounts PUBLIC platform)
