# Programs find their assets in ../share/lumara. `data` links the folders that are read as they stand;
# `assets` also renders art and sound from their sources.
set(ASSET_DIR ${CMAKE_BINARY_DIR}/share/lumara)
set(PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that has the system's packages")
file(MAKE_DIRECTORY ${ASSET_DIR})

file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets assets/*)
list(REMOVE_ITEM entries art sound)
foreach(entry IN LISTS entries)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${entry} ${ASSET_DIR}/${entry} SYMBOLIC)
endforeach()
add_custom_target(data)
add_custom_target(assets ALL)

# assets/KIND/build.py OUTPUT renders the folder into OUTPUT.
foreach(kind art sound)
    if(EXISTS ${CMAKE_SOURCE_DIR}/assets/${kind}/build.py)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS assets/${kind}/*)
        add_custom_command(OUTPUT ${kind}.stamp
            COMMAND ${PYTHON} -B ${CMAKE_SOURCE_DIR}/assets/${kind}/build.py ${ASSET_DIR}/${kind}
            COMMAND ${CMAKE_COMMAND} -E touch ${kind}.stamp
            DEPENDS ${sources}
            COMMENT "Rendering ${kind}")
        add_custom_target(${kind} DEPENDS ${kind}.stamp)
        add_dependencies(assets ${kind})
    endif()
endforeach()
