# The settings file and its initialization-file reader and writer: no Qt.
add_library(vostel_profile STATIC
    ${CMAKE_CURRENT_LIST_DIR}/profile_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
)
target_include_directories(vostel_profile PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vostel_profile PUBLIC vostel_calculator)

if(BUILD_TESTING)
    include(GoogleTest)
    add_executable(profile_tests
        ${CMAKE_CURRENT_LIST_DIR}/tests/profile/profile_file_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/profile/settings_test.cpp
    )
    target_link_libraries(profile_tests PRIVATE vostel_profile GTest::gtest_main)
    target_include_directories(profile_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    gtest_discover_tests(profile_tests)
endif()
