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

# A Ninja job pool that runs one job for every `megabytes_per_job` of the machine's memory, at least one.
function(brantholm_add_memory_pool name megabytes_per_job)
    cmake_host_system_information(RESULT memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
    math(EXPR jobs "${memory_mb} / ${megabytes_per_job}")
    if(jobs LESS 1)
        set(jobs 1)
    endif()
    set_property(GLOBAL APPEND PROPERTY JOB_POOLS ${name}=${jobs})
endfunction()

# One link at a time for every 3 GB of memory.
brantholm_add_memory_pool(brantholm_link 3072)
set(CMAKE_JOB_POOL_LINK brantholm_link)
