# Warnings for the project's own targets. CI turns them into errors with
# -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
set(BRANTHOLM_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough -Wcast-qual -Wformat=2 -Wundef)

function(brantholm_target_defaults target)
    target_compile_options(${target} PRIVATE ${BRANTHOLM_WARNINGS})
endfunction()
