# Unit tests that must also hold on the browser's C++ library, built as programs node runs.
add_library(tintrove_web_gtest INTERFACE)
target_link_libraries(tintrove_web_gtest INTERFACE ${TINTROVE_WEB_DEPS}/lib/libgtest_main.a ${TINTROVE_WEB_DEPS}/lib/libgtest.a)
target_include_directories(tintrove_web_gtest INTERFACE ${TINTROVE_WEB_DEPS}/include)

add_executable(float_text_check ${CMAKE_SOURCE_DIR}/tests/engine/FloatTextTest.cpp)
target_link_libraries(float_text_check PRIVATE tintrove_engine tintrove_web_gtest)
set_target_properties(float_text_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/checks)
# One file with the wasm inside, for node to run as it is.
target_link_options(float_text_check PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
