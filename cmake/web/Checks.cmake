# Unit tests that must also hold on the browser's C++ library, built as programs node runs.
add_library(tintrove_web_gtest INTERFACE)
target_link_libraries(tintrove_web_gtest INTERFACE ${TINTROVE_WEB_DEPS}/lib/libgtest_main.a ${TINTROVE_WEB_DEPS}/lib/libgtest.a)
target_include_directories(tintrove_web_gtest INTERFACE ${TINTROVE_WEB_DEPS}/include)

# tintrove_web_check(NAME LIBRARY SOURCE...): checks/NAME.js runs the tests in SOURCE.
function(tintrove_web_check name library)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${library} tintrove_web_gtest)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests) # the tests' shared support
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/checks)
  # One file with the wasm inside, for node to run as it is.
  target_link_options(${name} PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
endfunction()

tintrove_web_check(float_text_check tintrove_engine ${CMAKE_SOURCE_DIR}/tests/engine/FloatTextTest.cpp)
# The saved record, byte for byte as the desktop writes it.
tintrove_web_check(record_check tintrove_base ${CMAKE_SOURCE_DIR}/tests/progress/PreferenceTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/progress/DataGameTest.cpp)
# The numbers and times the interface shows.
tintrove_web_check(format_check tintrove_base ${CMAKE_SOURCE_DIR}/tests/format/FormatUtilTest.cpp)
