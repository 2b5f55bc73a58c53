# Lays out the installation medium: MEDIUM becomes a copy of IMAGE with the programs FILES (a list
# separated by "|") at its root, LAUNCHER as System/KVStart64.exe and LAUNCHER_MESSAGE beside it.
file(REMOVE_RECURSE ${MEDIUM})
file(COPY ${IMAGE}/ DESTINATION ${MEDIUM})
string(REPLACE "|" ";" files "${FILES}")
foreach(f IN LISTS files)
  file(COPY ${f} DESTINATION ${MEDIUM})
endforeach()
file(COPY_FILE ${LAUNCHER} ${MEDIUM}/System/KVStart64.exe)
file(COPY ${LAUNCHER_MESSAGE} DESTINATION ${MEDIUM}/System)
# Every folder the setup program copies from, so that an installation from the medium finds them all
# (the image's own photometric series stay its only series folders).
foreach(folder System/FONTS "Base/View/Электроприемники/Светильники" "Base/LDT/Световые технологии"
               "Base/IES/Светотехника Лихославль" "Base/IES/Индустрия Гагарин")
  file(MAKE_DIRECTORY "${MEDIUM}/${folder}")
endforeach()
