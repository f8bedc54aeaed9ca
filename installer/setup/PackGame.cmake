# Packs the game's program folder into the setup package, run at build time:
#   cmake -DKOSPACK=... -DPROGRAM_DIR=... -DSCRIPT=... -DINSTALLER=... -DREMOVER=...
#         -DOUTPUT=... -DICON=... -P PackGame.cmake
# The package carries plimp, its desktop entry and icon (which the launchers take up), the
# textures and everything in sounds/ and help/, as they lie in the program folder now, each under
# its path relative to that folder (backslashes, as the install script writes paths); and for
# removing the game again the installer itself and the small launcher script that runs it on the
# installation's uninstall list, with the script's desktop entry (its icon and menu section).
foreach(variable KOSPACK PROGRAM_DIR SCRIPT INSTALLER REMOVER OUTPUT ICON)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "PackGame.cmake needs -D${variable}=...")
    endif()
endforeach()

set(files plimp plimp.desktop ${ICON} texturmondstein.jpg textur_simpel.jpg textureinfarbig.jpg fliese1.jpg fliese2.jpg)
foreach(folder sounds help)
    file(GLOB_RECURSE found RELATIVE ${PROGRAM_DIR} ${PROGRAM_DIR}/${folder}/*)
    list(SORT found)
    list(APPEND files ${found})
endforeach()

set(arguments build ${OUTPUT} --script ${SCRIPT})
foreach(file IN LISTS files)
    if(NOT EXISTS ${PROGRAM_DIR}/${file})
        message(FATAL_ERROR "The program folder lacks ${file}; build plimp first.")
    endif()
    string(REPLACE "/" "\\" id ${file})
    list(APPEND arguments --file "${id}=${PROGRAM_DIR}/${file}")
endforeach()
list(APPEND arguments --file "installer=${INSTALLER}" --file "zorbel-entfernen=${REMOVER}"
     --file "zorbel-entfernen.desktop=${REMOVER}.desktop")

execute_process(COMMAND ${KOSPACK} ${arguments} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "kospack could not build ${OUTPUT}")
endif()
