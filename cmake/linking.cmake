# Linking: the debug programs carry a lot of debug information, and the default linker needs about a gigabyte and
# several seconds for each test program. lld links them in a fraction of the time and memory; it is used when the
# compiler can drive it. Links also share a small job pool, so that a wide parallel build does not run every link
# at once and run the machine out of memory (a linker killed by the kernel fails the whole build).
include(CheckLinkerFlag)

option(BRANTHOLM_LLD "Link with lld when the compiler can use it" ON)
if(BRANTHOLM_LLD)
    check_linker_flag(CXX "-fuse-ld=lld" BRANTHOLM_HAS_LLD)
    if(BRANTHOLM_HAS_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# One link at a time for every 3 GB of memory, at least one.
cmake_host_system_information(RESULT brantholm_memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR brantholm_link_jobs "${brantholm_memory_mb} / 3072")
if(brantholm_link_jobs LESS 1)
    set(brantholm_link_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS brantholm_link=${brantholm_link_jobs})
set(CMAKE_JOB_POOL_LINK brantholm_link)
