# The core library must stay free of widgets: fail the configuration if
# anything made it link Qt Widgets or Print Support.
get_target_property(_core_libs greeting_core LINK_LIBRARIES)
get_target_property(_core_ilibs greeting_core INTERFACE_LINK_LIBRARIES)
foreach(_lib IN LISTS _core_libs _core_ilibs)
  if(_lib MATCHES "Widgets|PrintSupport|greeting_ui")
    message(FATAL_ERROR "greeting_core must not link ${_lib}: the core never needs widgets")
  endif()
endforeach()
