# A configure and a `cmake --install` again over a program folder whose edition and service
# passwords its user changed keep both as they are, put back a missing one, and refresh the
# shipped data the user does not edit.
#   cmake -DSOURCE_DIR=<source tree> -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder>
#         -DFOLDER=<installed folder name> -DGENERATOR=<generator> -DCXX=<compiler>
#         -DPREFIX_PATH=<prefix path> -P installation_files_kept_test.cmake
# Contents are compared as hexadecimal: a plain read drops the carriage returns.
set(english "Ejpn_Wusa_Pjpn_Uvrk_Lfac\r\n")
string(HEX "${english}" englishHex)
file(READ "${SOURCE_DIR}/data/edition.dat" shippedEdition HEX)
file(READ "${SOURCE_DIR}/data/tarvelpw.dat" shippedPasswords HEX)
file(READ "${SOURCE_DIR}/data/mcapjp.dat" shippedCaptions HEX)

function(expect_file path expected what)
  file(READ "${path}" content HEX)
  if(NOT content STREQUAL expected)
    file(READ "${path}" text)
    message(FATAL_ERROR "${what}: ${path} holds\n${text}")
  endif()
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# The build's program folder, as `tools/setup` configures it again and again.
set(build "${WORK_DIR}/build")
set(configure "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX}"
    "-DCMAKE_PREFIX_PATH=${PREFIX_PATH}" -DVERKO_BUILD_TESTS=OFF -DVERKO_BUILD_BENCH=OFF)
run(${configure})
set(bin "${build}/bin")
expect_file("${bin}/edition.dat" "${shippedEdition}" "the first configure puts the shipped edition")
expect_file("${bin}/tarvelpw.dat" "${shippedPasswords}" "the first configure puts the shipped passwords")
set(passwords "first=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\r\nsecond=\r\n")
string(HEX "${passwords}" passwordsHex)
file(WRITE "${bin}/edition.dat" "${english}")
file(WRITE "${bin}/tarvelpw.dat" "${passwords}")
file(WRITE "${bin}/mcapjp.dat" "stale\r\n")
file(REMOVE "${bin}/MaiWordJ.txt")
run(${configure})
expect_file("${bin}/edition.dat" "${englishHex}" "a configure again overwrote the changed edition")
expect_file("${bin}/tarvelpw.dat" "${passwordsHex}" "a configure again overwrote the set passwords")
expect_file("${bin}/mcapjp.dat" "${shippedCaptions}" "a configure again left stale shipped data")
if(NOT EXISTS "${bin}/MaiWordJ.txt")
  message(FATAL_ERROR "a configure again did not put back a missing words file")
endif()
file(REMOVE "${bin}/edition.dat")
run(${configure})
expect_file("${bin}/edition.dat" "${shippedEdition}" "a configure did not put back the deleted edition")

# An installation, installed over again after its user set the edition and a password.
set(prefix "${WORK_DIR}/prefix")
set(folder "${prefix}/${FOLDER}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
expect_file("${folder}/edition.dat" "${shippedEdition}" "the first install puts the shipped edition")
expect_file("${folder}/tarvelpw.dat" "${shippedPasswords}" "the first install puts the shipped passwords")
file(WRITE "${folder}/edition.dat" "${english}")
file(WRITE "${WORK_DIR}/word" "Kaiten\n")
execute_process(COMMAND "${BUILD_DIR}/tools/tarvel_set_password" first "${folder}/tarvelpw.dat"
                INPUT_FILE "${WORK_DIR}/word" RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tarvel_set_password failed: ${result}")
endif()
file(READ "${folder}/tarvelpw.dat" setPasswords HEX)
if(setPasswords STREQUAL shippedPasswords)
  message(FATAL_ERROR "tarvel_set_password left the passwords as shipped")
endif()
file(WRITE "${folder}/mcapjp.dat" "stale\r\n")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
expect_file("${folder}/edition.dat" "${englishHex}" "an install again overwrote the changed edition")
expect_file("${folder}/tarvelpw.dat" "${setPasswords}" "an install again overwrote the set passwords")
expect_file("${folder}/mcapjp.dat" "${shippedCaptions}" "an install again left stale shipped data")
string(FIND "${output}" "Kept: ${folder}/edition.dat" said)
if(said EQUAL -1)
  message(FATAL_ERROR "an install again did not say that it kept the edition:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
