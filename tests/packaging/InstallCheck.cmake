# Installs the build into a fresh prefix the way a user does ("cmake --install") and checks what
# lands where, then lets the desktop's own validators judge the desktop entry and the metadata.
#   cmake -DBUILD_DIR=... -DROOT=... -DDESKTOP_ID=... -P InstallCheck.cmake
# The prefix is ROOT/usr, so that ROOT looks like the root of an installed system.
foreach(variable BUILD_DIR ROOT DESKTOP_ID)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "InstallCheck.cmake needs -D${variable}=...")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
    endif()
endfunction()

function(expect_file path)
    if(NOT EXISTS ${prefix}/${path} OR IS_DIRECTORY ${prefix}/${path})
        message(SEND_ERROR "not installed: ${path}")
    endif()
endfunction()

set(prefix ${ROOT}/usr)
file(REMOVE_RECURSE ${ROOT})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The program folder, and bin/plimp a link into it that works for any prefix.
foreach(file plimp texturmondstein.jpg textur_simpel.jpg textureinfarbig.jpg fliese1.jpg
             fliese2.jpg sounds/wuerfeln.wav help/inhalt.html help/bild-zorbel.png)
    expect_file(lib/zorbel/${file})
endforeach()
if(NOT IS_SYMLINK ${prefix}/bin/plimp)
    message(SEND_ERROR "bin/plimp is not a link")
endif()
file(READ_SYMLINK ${prefix}/bin/plimp link)
if(NOT link STREQUAL "../lib/zorbel/plimp")
    message(SEND_ERROR "bin/plimp links to ${link}")
endif()
foreach(program installer kospack plimp-sim)
    expect_file(bin/${program})
endforeach()

# The desktop: entry, metadata and the icon at every size, each as big as its folder says.
expect_file(share/applications/${DESKTOP_ID}.desktop)
expect_file(share/metainfo/${DESKTOP_ID}.metainfo.xml)
foreach(size 16 32 48 64 128 256)
    set(icon share/icons/hicolor/${size}x${size}/apps/${DESKTOP_ID}.png)
    expect_file(${icon})
    if(EXISTS ${prefix}/${icon})
        # PNG: width and height as big-endian 32-bit numbers at offset 16.
        file(READ ${prefix}/${icon} header OFFSET 16 LIMIT 8 HEX)
        math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${expected}" 2 -1 digits)
        string(LENGTH "${digits}" length)
        math(EXPR padding "8 - ${length}")
        string(REPEAT "0" ${padding} zeros)
        if(NOT header STREQUAL "${zeros}${digits}${zeros}${digits}")
            message(SEND_ERROR "${icon} is not ${size} x ${size}: ${header}")
        endif()
    endif()
endforeach()

run(desktop-file-validate ${prefix}/share/applications/${DESKTOP_ID}.desktop)
run(appstreamcli validate --pedantic --no-net ${prefix}/share/metainfo/${DESKTOP_ID}.metainfo.xml)
# The metadata together with the entry and the icons it refers to.
run(appstreamcli validate-tree --pedantic --no-net ${ROOT})
