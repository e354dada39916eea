# Warnings for the project's own targets. CI turns them into errors with
# -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
set(BRANTHOLM_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough -Wcast-qual -Wformat=2 -Wundef)

# GCC 12 reports false overlaps (-Wrestrict) inside std::string concatenation once inlined at -O2 and above.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND BRANTHOLM_WARNINGS -Wno-restrict)
endif()
# GCC 12 also reports members of a moved std::optional payload as "maybe used uninitialized" once inlined at -O3
# (std::optional<long long>, optional records inside sorted vectors); -Wuninitialized still catches the certain cases.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND BRANTHOLM_WARNINGS -Wno-maybe-uninitialized)
endif()

function(brantholm_target_defaults target)
    target_compile_options(${target} PRIVATE ${BRANTHOLM_WARNINGS})
endfunction()
