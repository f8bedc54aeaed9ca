# Makes the .deb with CPack as "cpack -G DEB" in the build folder does, into a folder of its own,
# and checks its contents and its dependencies.
#   cmake -DBUILD_DIR=... -DOUTPUT=... -DDESKTOP_ID=... -DCPACK=... -P DebCheck.cmake
foreach(variable BUILD_DIR OUTPUT DESKTOP_ID CPACK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "DebCheck.cmake needs -D${variable}=...")
    endif()
endforeach()

function(run output_variable)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}${errors}")
    endif()
    set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${OUTPUT})
run(ignored ${CPACK} -G DEB -B ${OUTPUT} --config ${BUILD_DIR}/CPackConfig.cmake)
file(GLOB packages ${OUTPUT}/zorbel_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one zorbel_*.deb in ${OUTPUT}, found: ${packages}")
endif()

run(contents dpkg-deb --contents ${packages})
foreach(entry "./usr/bin/plimp -> ../lib/zorbel/plimp" ./usr/lib/zorbel/plimp
              ./usr/lib/zorbel/sounds/wuerfeln.wav ./usr/lib/zorbel/help/inhalt.html
              ./usr/bin/installer ./usr/bin/kospack ./usr/bin/plimp-sim
              ./usr/share/applications/${DESKTOP_ID}.desktop
              ./usr/share/metainfo/${DESKTOP_ID}.metainfo.xml
              ./usr/share/icons/hicolor/256x256/apps/${DESKTOP_ID}.png)
    string(FIND "${contents}" " ${entry}\n" at)
    if(at EQUAL -1)
        message(SEND_ERROR "the package lacks ${entry}:\n${contents}")
    endif()
endforeach()

run(name dpkg-deb --field ${packages} Package)
if(NOT name STREQUAL "zorbel\n")
    message(SEND_ERROR "package name ${name}")
endif()
# Found by dpkg-shlibdeps, and what the programs load at run time besides.
run(depends dpkg-deb --field ${packages} Depends)
foreach(package libqt6widgets6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libjpeg62-turbo libgif7
                libgl1-mesa-dri fonts-dejavu-core qt6-translations-l10n)
    if(NOT depends MATCHES "(^|, )${package}( |,|\n)")
        message(SEND_ERROR "the package does not depend on ${package}: ${depends}")
    endif()
endforeach()
