# Run as a script at every build: fails when two source files of one target
# define a function or a constant of the same name in their anonymous
# namespaces.
#
#   cmake -DUNITS=file -P CheckUnityNames.cmake
#
# Each line of the file is "target|source|source|...". The targets compile
# their sources in batches (unity builds), where the helpers of neighbouring
# files meet: two of one name either clash, which the compiler says, or
# overload each other, which it does not, and a call then quietly goes to
# the neighbour's helper. Which files share a batch changes as files come
# and go, so constants are checked across the whole target too: a clash that
# is harmless today would break the build of whoever adds the next file. So
# helpers and constants of one target have names of their own.
file(STRINGS "${UNITS}" _units)
set(_bad "")
foreach(_unit IN LISTS _units)
  string(REPLACE "|" ";" _parts "${_unit}")
  list(POP_FRONT _parts _target)
  set(_seen "")
  foreach(_source IN LISTS _parts)
    if(NOT _source MATCHES "\\.cpp$" OR NOT EXISTS "${_source}")
      continue()
    endif()
    file(STRINGS "${_source}" _lines)
    set(_inside FALSE)
    foreach(_line IN LISTS _lines)
      set(_name "")
      if(_line MATCHES "^namespace {")
        set(_inside TRUE)
      elseif(_line MATCHES "^} // namespace")
        set(_inside FALSE)
      elseif(NOT _inside)
      elseif(_line MATCHES
             "^(static |inline )*(constexpr|const) [A-Za-z_][A-Za-z0-9_:<>,*& ]*[*& ]([A-Za-z_][A-Za-z0-9_]*)(\\[[^]]*\\])* *[={]")
        set(_name "${CMAKE_MATCH_3}")
        set(_kind "")
      elseif(_line MATCHES
             "^(template <[^>]*> )?(static |inline |constexpr )*[A-Za-z_][A-Za-z0-9_:<>,*& ]*[*& ]([a-z_][A-Za-z0-9_]*)\\(")
        set(_name "${CMAKE_MATCH_3}")
        set(_kind "()")
        # Hash functions of different key types are meant to overload.
        if(_name MATCHES "^(if|for|while|switch|return|sizeof|operator|qHash)$")
          set(_name "")
        endif()
      endif()
      if(NOT _name)
        continue()
      endif()
      set(_found "${_seen}")
      list(FILTER _found INCLUDE REGEX "^${_name}@")
      foreach(_entry IN LISTS _found)
        string(REGEX REPLACE "^[^@]*@" "" _other "${_entry}")
        if(NOT _other STREQUAL _source)
          file(RELATIVE_PATH _a "${SOURCE_DIR}" "${_source}")
          file(RELATIVE_PATH _b "${SOURCE_DIR}" "${_other}")
          list(APPEND _bad "${_target}: ${_name}${_kind} in ${_a} and in ${_b}")
        endif()
      endforeach()
      list(APPEND _seen "${_name}@${_source}")
    endforeach()
  endforeach()
endforeach()
if(_bad)
  list(REMOVE_DUPLICATES _bad)
  list(JOIN _bad "\n  " _text)
  message(FATAL_ERROR "Helpers of one name in files compiled together (name them apart):\n  ${_text}")
endif()
