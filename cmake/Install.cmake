# `cmake --install` puts the whole program folder under the prefix: the programs, the
# automation libraries, the installation data and a class registry of the installed
# libraries. The programs write their settings files into that folder, so it is to be
# writable by its users.
# VERKO_INSTALL_FOLDER (the top CMakeLists.txt) names that folder under the prefix.

set(verko_installed_programs verkon tarvel)
if(TARGET halvik)
  list(APPEND verko_installed_programs halvik)
endif()
set(verko_installed_libraries OviVelmicus150 Ovirilous160 EngUtil)

install(TARGETS ${verko_installed_programs} RUNTIME DESTINATION ${VERKO_INSTALL_FOLDER})
# An installation sets its own service passwords with this tool.
install(TARGETS tarvel_set_password RUNTIME DESTINATION ${VERKO_INSTALL_FOLDER})
# The programs try each library in this one before loading it.
install(TARGETS verko_library_probe RUNTIME DESTINATION ${VERKO_INSTALL_FOLDER})
install(TARGETS ${verko_installed_libraries} LIBRARY DESTINATION ${VERKO_INSTALL_FOLDER})

# The registry is made afresh in the installed folder by each library's own registration,
# so that it names the installed libraries and not those of the build.
set(verko_library_files "")
foreach(library ${verko_installed_libraries})
  list(APPEND verko_library_files "$<TARGET_FILE_NAME:${library}>")
endforeach()
install(CODE "
  set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VERKO_INSTALL_FOLDER}\")
  file(REMOVE \"\${folder}/classes.reg\")
  foreach(library ${verko_library_files})
    execute_process(COMMAND \"$<TARGET_FILE:verko_regserver>\" \"\${folder}/\${library}\" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR \"Registering \${library} in \${folder} failed\")
    endif()
  endforeach()
")
