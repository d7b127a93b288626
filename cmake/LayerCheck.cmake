# The core libraries must stay free of widgets: fail the configuration if
# anything made one link Qt Widgets or Print Support.
foreach(_core IN LISTS GREETING_CORE_LIBRARIES)
  get_target_property(_core_libs ${_core} LINK_LIBRARIES)
  get_target_property(_core_ilibs ${_core} INTERFACE_LINK_LIBRARIES)
  foreach(_lib IN LISTS _core_libs _core_ilibs)
    if(_lib MATCHES "Widgets|PrintSupport|greeting_ui")
      message(FATAL_ERROR "${_core} must not link ${_lib}: the core never needs widgets")
    endif()
  endforeach()
endforeach()

# Nor may a file of the core include a header of the user interface, nor
# view/ and dialogs/ include each other (cmake/CheckLayerIncludes.cmake):
# checked at every build, so a bad include fails before it compiles.
set(_ui_header_dirs "")
foreach(_module Widgets PrintSupport)
  get_target_property(_dirs Qt6::${_module} INTERFACE_INCLUDE_DIRECTORIES)
  foreach(_dir IN LISTS _dirs)
    if(_dir MATCHES "Qt${_module}$")
      list(APPEND _ui_header_dirs "${_dir}")
    endif()
  endforeach()
endforeach()
if(NOT _ui_header_dirs)
  message(FATAL_ERROR "Could not find the include folders of Qt Widgets and Qt Print Support")
endif()
add_custom_target(greeting_layer_include_check
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DUI_HEADER_DIRS=${_ui_header_dirs}"
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
  COMMENT "Checking the includes across the layers"
  VERBATIM)
add_dependencies(greeting_platform greeting_layer_include_check)
