# Brings a program folder up to date with data/: run as
#   cmake -DSRC=<data folder> -DDST=<program folder> -DNOTES=<notes folder> -P CopyData.cmake
# The program writes into its own folder (the mods' and bots' settings, map comments, bot
# names), so the copy must never overwrite what was saved there. A file follows data/ while
# its copy is still the one put there (its hash is noted in NOTES); a copy changed in the
# program folder is kept and named. NOTES belongs to the folder it describes: a build folder's
# notes lie in the build tree, the user's program folder keeps its own inside it.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SRC}" "${SRC}/*")
foreach(rel IN LISTS files)
    set(src "${SRC}/${rel}")
    set(dst "${DST}/${rel}")
    set(note "${NOTES}/${rel}.sha256")
    file(SHA256 "${src}" want)
    set(have "")
    set(copy FALSE)
    if(NOT EXISTS "${dst}")
        set(copy TRUE)
    else()
        file(SHA256 "${dst}" have)
        if(NOT have STREQUAL want)
            set(last "")
            if(EXISTS "${note}")
                file(READ "${note}" last)
                if(have STREQUAL last)
                    set(copy TRUE)
                endif()
            elseif("${src}" IS_NEWER_THAN "${dst}")
                # Copied before copies were noted: an older copy is the build's own.
                set(copy TRUE)
            endif()
            if(NOT copy)
                message(STATUS "Keeping ${dst}: it was changed in the program folder")
            endif()
        endif()
    endif()
    if(copy)
        get_filename_component(dir "${dst}" DIRECTORY)
        file(MAKE_DIRECTORY "${dir}")
        file(COPY_FILE "${src}" "${dst}")
    endif()
    if(copy OR have STREQUAL want)
        file(WRITE "${note}" "${want}")
    endif()
endforeach()
