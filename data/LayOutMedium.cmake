# Lays out the installation medium: MEDIUM becomes a copy of IMAGE with the programs FILES (a list
# separated by "|") at its root and LAUNCHER as System/KVStart64.exe.
file(REMOVE_RECURSE ${MEDIUM})
file(COPY ${IMAGE}/ DESTINATION ${MEDIUM})
string(REPLACE "|" ";" files "${FILES}")
foreach(f IN LISTS files)
  file(COPY ${f} DESTINATION ${MEDIUM})
endforeach()
file(COPY_FILE ${LAUNCHER} ${MEDIUM}/System/KVStart64.exe)
