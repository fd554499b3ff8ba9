# Run by the levels target: compiles the laid-out levels (SOURCES) and the dive paths
# (KAMIKAZE) into DATA with the level tool, copies the level lists and draws a preview of
# each file into PREVIEWS, replacing whatever an earlier run left.
file(REMOVE_RECURSE ${DATA}/levels ${DATA}/kamikaze ${PREVIEWS})
file(MAKE_DIRECTORY ${DATA}/kamikaze ${PREVIEWS})

function(run_level_tool)
    execute_process(COMMAND ${LEVEL_TOOL} ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "oru-vek-level ${ARGN}: failed")
    endif()
endfunction()

# scene1/eagle/level3.txt becomes levels/scene1/eagle/level3.lvl and scene1-eagle-3.png.
file(GLOB_RECURSE level_sources RELATIVE ${SOURCES} ${SOURCES}/*.txt)
foreach(source ${level_sources})
    string(REGEX REPLACE "\\.txt$" ".lvl" binary ${DATA}/levels/${source})
    get_filename_component(folder ${binary} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    run_level_tool(compile ${SOURCES}/${source} ${binary})
    string(REGEX REPLACE "/level([0-9]+)\\.txt$" "-\\1.png" preview ${source})
    string(REPLACE "/" "-" preview ${preview})
    run_level_tool(preview ${SOURCES}/${source} ${PREVIEWS}/${preview})
endforeach()

file(GLOB_RECURSE level_lists RELATIVE ${SOURCES} ${SOURCES}/levels.ini)
foreach(list ${level_lists})
    get_filename_component(folder ${DATA}/levels/${list} DIRECTORY)
    file(COPY ${SOURCES}/${list} DESTINATION ${folder})
endforeach()

file(GLOB paths ${KAMIKAZE}/kami*.txt)
foreach(path ${paths})
    get_filename_component(name ${path} NAME_WE)
    run_level_tool(compile ${path} ${DATA}/kamikaze/${name}.spl)
    run_level_tool(preview ${path} ${PREVIEWS}/${name}.png)
endforeach()
