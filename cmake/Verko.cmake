# verko_add_test(<name> SOURCES ... LIBS ...)
# A GoogleTest executable kept out of the program folder, registered with CTest.
function(verko_add_test name)
  if(NOT VERKO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # No test declares a QObject class, so moc has nothing to do in a test program.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests VERKO_TEST_PROGRAM ON
                                           AUTOMOC OFF)
  target_compile_options(${name} PRIVATE ${VERKO_TEST_CODE_OPTIONS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  set_property(GLOBAL APPEND PROPERTY VERKO_TEST_PROGRAMS $<TARGET_FILE:${name}>)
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

# verko_precompile_headers(<folder>)
# Every target of <folder> and below with three or more sources of its own compiles the
# system headers (cmake/pch) once instead of once per file; a test program adds the test
# frameworks. Parsing those headers is much of a clang build's time (the sanitizer build
# takes 30 % less with them). A target of one or two files would spend more on its
# precompiled header than it saves.
# GCC before 13 forgets the diagnostic pragmas of a precompiled header: libstdc++ turns
# three warnings off around its own string code, and with the header precompiled GCC 12
# gives them at -O3 in some 170 places of correct code. There, and where GCC gains little
# (some 10 %), every file parses its headers itself.
function(verko_precompile_headers folder)
  if(NOT VERKO_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY" OR count LESS 3)
      continue()
    endif()
    get_target_property(test ${target} VERKO_TEST_PROGRAM)
    if(test)
      target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/verko_test_pch.h)
    else()
      target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/verko_pch.h)
    endif()
    # No time stamp in the header, so that ccache can take the files that use it from its
    # cache (with its sloppiness pch_defines,time_macros, which the scripts set).
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    verko_precompile_headers(${subfolder})
  endforeach()
endfunction()
