# Run as a script at every build: fails when a file includes a header of a
# folder its layer may not use.
#
#   cmake -DSOURCE_DIR=... -DUI_HEADER_DIRS=dir;dir -P CheckLayerIncludes.cmake
#
# The core (platform, elements, picture, document, export, in that order)
# uses only the folders below it and no header of Qt Widgets or Qt Print
# Support. Above it, view/ and dialogs/ never include each other: what the
# panel and the dialogs know of a view is in view/contracts/, which needs
# the core alone. commands/ opens dialogs on views; app/ puts it all together.
set(_core platform elements picture document export)
set(_rules
  "platform=platform"
  "elements=platform;elements"
  "picture=platform;elements;picture"
  "document=platform;elements;picture;document"
  "export=${_core}"
  "view/contracts=${_core};view/contracts"
  "view=${_core};view"
  "resources=${_core};resources"
  "dialogs=${_core};resources;dialogs;view/contracts"
  "commands=${_core};resources;view;dialogs;commands"
)
set(_our_folders "platform|elements|picture|document|export|view|dialogs|commands|resources|app")

set(_bad "")
# Each rule is "folder=allowed;allowed"; CMake lists split on ';', so the
# rules are read back with the folder names as markers.
set(_folder "")
set(_allowed_of "")
foreach(_part IN LISTS _rules)
  if(_part MATCHES "^([a-z/]+)=(.*)$")
    set(_folder "${CMAKE_MATCH_1}")
    list(APPEND _folders "${_folder}")
    set(_allowed_${_folder} "${CMAKE_MATCH_2}")
  else()
    list(APPEND _allowed_${_folder} "${_part}")
  endif()
endforeach()

foreach(_folder IN LISTS _folders)
  file(GLOB_RECURSE _files "${SOURCE_DIR}/${_folder}/*.h" "${SOURCE_DIR}/${_folder}/*.cpp")
  list(FIND _core "${_folder}" _core_index)
  foreach(_file IN LISTS _files)
    file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
    # A file of a subfolder with rules of its own is checked by those.
    if(_folder STREQUAL "view" AND _rel MATCHES "^view/contracts/")
      continue()
    endif()
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" _header "${_line}")
      set(_wrong FALSE)
      if(_header MATCHES "^(${_our_folders})/")
        set(_wrong TRUE)
        foreach(_allowed IN LISTS _allowed_${_folder})
          if(_header MATCHES "^${_allowed}/")
            set(_wrong FALSE)
          endif()
        endforeach()
      elseif(_core_index GREATER_EQUAL 0 OR _folder STREQUAL "view/contracts")
        # The core needs no widget: no header of Qt Widgets or Print Support.
        if(_header MATCHES "^(QtWidgets|QtPrintSupport)/")
          set(_wrong TRUE)
        else()
          foreach(_dir IN LISTS UI_HEADER_DIRS)
            if(NOT _header MATCHES "/" AND EXISTS "${_dir}/${_header}")
              set(_wrong TRUE)
            endif()
          endforeach()
        endif()
      endif()
      if(_wrong)
        list(APPEND _bad "${_rel} includes ${_header}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(_bad)
  list(JOIN _bad "\n  " _text)
  message(FATAL_ERROR "Includes across the layers:\n  ${_text}")
endif()
