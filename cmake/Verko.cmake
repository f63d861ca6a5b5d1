# verko_add_test(<name> SOURCES ... LIBS ...)
# A GoogleTest executable kept out of the program folder, registered with CTest.
function(verko_add_test name)
  if(NOT VERKO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# verko_automation_library(<target> <output name> SOURCES ... LIBS ...)
# A shared automation library in the program folder, registered there after every build.
function(verko_automation_library target output)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE verko_automation ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${output})
  # With clang's sanitizers the runtime sits in the program, not in the library.
  if(NOT VERKO_BUILD_FUZZ AND NOT (VERKO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND verko_regserver $<TARGET_FILE:${target}>
    COMMENT "Registering ${output}")
endfunction()
