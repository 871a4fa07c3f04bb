# The initialization-file reader and writer, without Qt: the fuzz build takes it alone.
add_library(vostel_profile_file STATIC ${CMAKE_CURRENT_LIST_DIR}/profile_file.cpp)
target_include_directories(vostel_profile_file PUBLIC ${CMAKE_CURRENT_LIST_DIR})
