almanook_test(NAME crypto SOURCES ${CMAKE_CURRENT_LIST_DIR}/crypto_test.cpp LIBRARIES platform)
almanook_test(NAME password_record SOURCES ${CMAKE_CURRENT_LIST_DIR}/password_record_test.cpp LIBRARIES userdata)
almanook_test(NAME user_name_rules SOURCES ${CMAKE_CURRENT_LIST_DIR}/user_name_rules_test.cpp LIBRARIES userdata)
