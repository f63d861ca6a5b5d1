# Every GoogleTest program lists the same test names at every run, and no name carries the
# bytes of a test's parameter: GoogleTest prints a value it has no printer for as its bytes
# ("72-byte object <...>"), pointers among them, so such a name changes from one discovery
# to the next and CTest cannot find the test it listed before.
#
#   cmake -DPROGRAMS=<program;...> -P test_names_stable.cmake
set(failures "")
foreach(program IN LISTS PROGRAMS)
  set(lists "")
  foreach(run 1 2)
    execute_process(COMMAND "${program}" --gtest_list_tests
                    OUTPUT_VARIABLE listed RESULT_VARIABLE status TIMEOUT 30)
    if(NOT status EQUAL 0)
      string(APPEND failures "${program}: listing its tests ended with ${status}\n")
    endif()
    list(APPEND lists "${listed}")
  endforeach()
  list(GET lists 0 first)
  list(GET lists 1 second)
  if(NOT first STREQUAL second)
    string(APPEND failures "${program}: the names differ between two listings\n")
  endif()
  string(REGEX MATCHALL "[^\n]*-byte object[^\n]*" bytes "${first}")
  foreach(line IN LISTS bytes)
    string(SUBSTRING "${line}" 0 120 line)
    string(APPEND failures "${program}: a parameter shown as its bytes: ${line}\n")
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH PROGRAMS count)
message(STATUS "${count} test programs list stable names")
