# A rebuild on the same machine (CI included) takes its objects from ccache when scripts/deps
# installed it. Paths are hashed relative to the source folder, so two clones share the cache.
option(VQ_CCACHE "Compile through ccache when it is installed" ON)
find_program(VQ_CCACHE_PROGRAM ccache)
if(VQ_CCACHE AND VQ_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${VQ_CCACHE_PROGRAM})
endif()
