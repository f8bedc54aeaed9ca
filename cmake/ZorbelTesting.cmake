# zorbel_test(NAME SOURCES ... [LIBS ...] [QT] [XVFB] [ENVIRONMENT ...])
#   QT    the test's main creates a QApplication (offscreen unless XVFB)
#   XVFB  the test runs inside its own virtual X server (OpenGL through Mesa)
function(zorbel_test name)
    cmake_parse_arguments(T "QT;XVFB" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${T_LIBS})
    if(T_QT OR T_XVFB)
        target_link_libraries(${name} PRIVATE zorbel_qt_test_main)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    if(T_XVFB)
        zorbel_test_run(${name} ${name} XVFB ENVIRONMENT ${T_ENVIRONMENT})
    else()
        zorbel_test_run(${name} ${name} ENVIRONMENT ${T_ENVIRONMENT})
    endif()
endfunction()

# zorbel_test_run(NAME PROGRAM [XVFB] [ENVIRONMENT ...]): runs the test program PROGRAM (made by
# zorbel_test) as the test NAME, with a home of its own; once more with other settings, such as
# QT_SCALE_FACTOR=2 for a screen that scales.
function(zorbel_test_run name program)
    cmake_parse_arguments(R "XVFB" "" "ENVIRONMENT" ${ARGN})
    set(env "SDL_AUDIODRIVER=dummy" "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/${name}/config"
            "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/${name}/data"
            "HOME=${CMAKE_BINARY_DIR}/test-home/${name}" ${R_ENVIRONMENT})
    if(R_XVFB)
        add_test(NAME ${name}
                 COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${program}>
                 WORKING_DIRECTORY ${ZORBEL_PROGRAM_DIR})
        list(APPEND env "QT_QPA_PLATFORM=xcb" "LIBGL_ALWAYS_SOFTWARE=1")
        # Parallel xvfb-run instances can pick the same display number.
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
    else()
        add_test(NAME ${name} COMMAND ${program} WORKING_DIRECTORY ${ZORBEL_PROGRAM_DIR})
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()

# zorbel_benchmark(NAME SOURCES ... [LIBS ...]): built with the rest, run by hand
# (scripts/bench), never as a test.
function(zorbel_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark_main ${B_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
