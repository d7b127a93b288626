# The installed program:
#
#   PREFIX/bin/greeting           the program
#   PREFIX/lib/greeting/          its own libraries, loaded by name at run time
#   PREFIX/share/greeting/        the data the build puts beside the program
#
# The program finds the other two folders from its own place (platform/
# ProgramFolder.cpp), so an installed tree runs from any working folder and
# can be moved as a whole.

# GREETING_INSTALL_BINDIR, _LIBDIR and _DATADIR are set at the top, before
# the program folder's lookup is compiled with them.

install(TARGETS greeting RUNTIME DESTINATION ${GREETING_INSTALL_BINDIR})
install(TARGETS pagewell LIBRARY DESTINATION ${GREETING_INSTALL_LIBDIR})

# The data is installed from the build folder, not from data/, so that what
# the build generates there (templates, previews, dictionaries) goes along.
# An entry is named here once; the sources' own entries are found by
# themselves. Names missing from a build are skipped.
set(GREETING_DATA_NAMES Templates Greetings Graphics Backgrounds LDB help verse.dat htmltpl.dat)
file(GLOB _greeting_source_data RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
list(APPEND GREETING_DATA_NAMES ${_greeting_source_data})
list(REMOVE_DUPLICATES GREETING_DATA_NAMES)
foreach(_name IN LISTS GREETING_DATA_NAMES)
  install(CODE "
    set(_entry \"${GREETING_OUTPUT_DIR}/${_name}\")
    if(EXISTS \"\${_entry}\")
      file(INSTALL \"\${_entry}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${GREETING_INSTALL_DATADIR}\"
           FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
           DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                 WORLD_READ WORLD_EXECUTE)
    endif()")
endforeach()
