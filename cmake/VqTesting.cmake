# vq_add_test(NAME SOURCES a.cpp b.cpp LIBS lib... LABEL unit|gui)
# One Qt Test program per test class, run offscreen with a UTF-8 locale.
function(vq_add_test name)
    cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
    if(NOT T_LABEL)
        set(T_LABEL unit)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE vq_compile_settings Qt6::Test ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set(_env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_LOGGING_RULES=*.debug=false")
    if(VQ_SANITIZE)
        # Leaks inside Qt, fontconfig and the desktop libraries are not ours: tests/sanitize/lsan.supp.
        set(_supp ${PROJECT_SOURCE_DIR}/tests/sanitize)
        list(APPEND _env
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
            "LSAN_OPTIONS=suppressions=${_supp}/lsan.supp:print_suppressions=0"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${_supp}/ubsan.supp")
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS ${T_LABEL}
        TIMEOUT 300
        ENVIRONMENT "${_env}")
endfunction()
