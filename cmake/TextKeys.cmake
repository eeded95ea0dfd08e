# The English texts are the one list of text keys. This turns their names into the members of LocKey, each worth the
# first four bytes of its name's MD5 digest, read little-endian.
function(lumara_text_keys english output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${english})
    file(READ ${english} texts)
    string(REGEX MATCHALL "\n  [A-Z][A-Z0-9_]*:" names "${texts}")
    list(TRANSFORM names REPLACE "[\n :]" "")
    list(SORT names)
    foreach(name IN LISTS names)
        string(MD5 digest ${name})
        string(REGEX REPLACE "^(..)(..)(..)(..).*" "0x\\4\\3\\2\\1" value ${digest})
        string(APPEND members "LOC_KEY(${name}, ${value})\n")
    endforeach()
    # Written only when a name changes, so that rewording a text recompiles nothing.
    file(CONFIGURE OUTPUT ${output} CONTENT "${members}")
endfunction()

lumara_text_keys(${CMAKE_SOURCE_DIR}/assets/texts/en.yaml ${CMAKE_BINARY_DIR}/generated/LocKeys.def)
include_directories(${CMAKE_BINARY_DIR}/generated)
