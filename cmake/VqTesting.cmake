# vq_add_test(NAME SOURCES a.cpp b.cpp LIBS lib... LABEL unit|gui [FULL_STACKS])
# One Qt Test program per test class, run offscreen with a UTF-8 locale.
function(vq_add_test name)
    cmake_parse_arguments(T "FULL_STACKS" "LABEL" "SOURCES;LIBS" ${ARGN})
    if(NOT T_LABEL)
        set(T_LABEL unit)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE vq_compile_settings Qt6::Test ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set(_env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_LOGGING_RULES=*.debug=false")
    if(VQ_SANITIZE)
        # Leaks inside Qt and the desktop libraries are not ours: tests/sanitize/lsan.supp.
        # FULL_STACKS: full allocation stacks (slow; Qt has no frame pointers), for a test whose
        # suppressed leaks are known only by a library deep in the stack.
        set(_supp ${PROJECT_SOURCE_DIR}/tests/sanitize)
        # intercept_tls_get_addr=0: with it on, the leak checker's own tracer at times crashed
        # at a test's end (on threads with a loaded library's TLS), a fault of the checker.
        set(_asan detect_leaks=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0)
        if(T_FULL_STACKS)
            string(APPEND _asan :fast_unwind_on_malloc=0)
        endif()
        list(APPEND _env
            "ASAN_OPTIONS=${_asan}"
            "LSAN_OPTIONS=suppressions=${_supp}/lsan.supp:print_suppressions=0"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${_supp}/ubsan.supp")
    endif()
    set(_timeout 300)
    if(VQ_SANITIZE)
        # Everything runs several times slower, building a bounds test's 100,000-record replies
        # most of all: Qt Test's own limit per test function follows.
        set(_timeout 1800)
        list(APPEND _env "QTEST_FUNCTION_TIMEOUT=1500000")
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS ${T_LABEL}
        TIMEOUT ${_timeout}
        ENVIRONMENT "${_env}")
endfunction()
