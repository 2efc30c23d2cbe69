# Warnings for our own targets only; third-party headers come in as SYSTEM.
function(trusswork_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wno-unused-parameter -Wno-missing-field-initializers)
  if(TRUSSWORK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
