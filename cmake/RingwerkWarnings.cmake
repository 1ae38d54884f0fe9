# Every target of ours gets the same warnings and the same floating-point rules:
# the estimate must round each step on its own, so nothing may fuse or reorder
# floating-point operations.
function(ringwerk_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off -fno-fast-math)
  if(RINGWERK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
