# The program folder that `cmake --install` makes runs from where it lands: the launcher
# writes its settings files there and shows its start menu, the reciprocating and screw
# programs start on them, and the default point of each program calculates from the
# installed libraries, registry and data.
#   cmake -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder> -DFOLDER=<program folder name>
#         -DPOINTS=<installed_points program> -P installed_folder_test.cmake
set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${prefix}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(folder "${prefix}/${FOLDER}")
foreach(file verkon tarvel halvik verko_library_probe OviVelmicus150.so Ovirilous160.so EngUtil.so classes.reg edition.dat mcapjp.dat MaiWordJ.txt)
  if(NOT EXISTS "${folder}/${file}")
    message(FATAL_ERROR "${file} is not installed")
  endif()
endforeach()
file(READ "${folder}/classes.reg" registry)
string(FIND "${registry}" "${BUILD_DIR}/bin/" buildPath)
if(NOT buildPath EQUAL -1)
  message(FATAL_ERROR "the installed class registry names the build tree")
endif()

file(WRITE "${folder}/datafont.dat" "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n")
foreach(program verkon tarvel halvik)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen VERKO_SPLASH_MS=0 VERKO_EXIT_WHEN_SHOWN=1
                          "${folder}/${program}"
                  WORKING_DIRECTORY "${WORK_DIR}" TIMEOUT 60 RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed ${program} did not start: ${result}")
  endif()
endforeach()
file(READ "${folder}/dataenv.dat" environment HEX)
if(NOT environment STREQUAL "456a706e5f576a706e5f506a706e5f557063675f4c6661630d0a5645524b4f4e20342e3131700d0a")
  message(FATAL_ERROR "dataenv.dat of the installed folder holds ${environment}")
endif()

# Each program's default point as its single-stage screen shows it.
execute_process(COMMAND "${POINTS}" "${folder}" TIMEOUT 60 RESULT_VARIABLE result OUTPUT_VARIABLE points
                ERROR_VARIABLE why)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the default points do not calculate in the installed folder (${result}): ${why}")
endif()
set(expected "tarvel N2HA 27.9 kW 9.06 kW\nhalvik N160VL*-M 309.6 kW 98.9 kW\n")
if(NOT points STREQUAL expected)
  message(FATAL_ERROR "the installed folder calculates\n${points}instead of\n${expected}")
endif()
file(REMOVE_RECURSE "${prefix}")
file(MAKE_DIRECTORY "${WORK_DIR}")
