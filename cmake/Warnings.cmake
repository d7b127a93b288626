# Every target of ours compiles with the same warnings. GREETING_WERROR
# makes them errors (CI sets it: a warning never lands).
option(GREETING_WERROR "Treat compiler warnings as errors" OFF)

function(greeting_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(GREETING_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
