# Lays out the user's program folder, which scripts/run starts Qorvane from: the program beside
# a copy of data/, outside the checkout, so that the settings saved there outlive the build
# tree and every clone finds the same ones. Run as
#   cmake -DSRC=<data folder> -DPROGRAM=<built qorvane> -DDST=<program folder> -P UserProgramFolder.cmake
foreach(var SRC PROGRAM DST)
    if("${${var}}" STREQUAL "")
        message(FATAL_ERROR "UserProgramFolder.cmake needs -D${var}=<path>")
    endif()
endforeach()
file(MAKE_DIRECTORY "${DST}")

# The folder follows data/ by the build folder's very rules. Its notes of what was copied lie
# inside it: another clone's data/ is newer than every copy here, and only the notes still tell
# a copy of data/ from a file the user saved.
set(NOTES "${DST}/.data-copies")
include("${CMAKE_CURRENT_LIST_DIR}/CopyData.cmake")

# The program finds its folder where its binary lies. A changed binary goes in under another
# name first and is renamed over the old one: a Qorvane still running from the folder keeps
# the file it runs, and no one ever starts a half-copied program.
get_filename_component(name "${PROGRAM}" NAME)
set(installed "${DST}/${name}")
file(SHA256 "${PROGRAM}" want)
set(have "")
if(EXISTS "${installed}")
    file(SHA256 "${installed}" have)
endif()
if(NOT have STREQUAL want)
    file(COPY_FILE "${PROGRAM}" "${DST}/.${name}.new")
    file(RENAME "${DST}/.${name}.new" "${installed}")
endif()
