# cmake -DBUNDLE=<LV2 bundle folder> -P DropEmptyIris.cmake
# Leaves out of the bundle's Turtle files every property whose value is the
# empty IRI `<>`. JUCE writes the maker's web address and e-mail as IRIs even
# when they are empty, and `<>` resolves to the file itself: hosts would show
# the bundle's own path as both.
if(NOT IS_DIRECTORY "${BUNDLE}")
    message(FATAL_ERROR "no LV2 bundle at '${BUNDLE}'")
endif()

file(GLOB turtle_files "${BUNDLE}/*.ttl")
foreach(turtle IN LISTS turtle_files)
    file(READ "${turtle}" text)
    string(REGEX REPLACE "\n[ \t]*[A-Za-z][A-Za-z0-9_-]*:[A-Za-z][A-Za-z0-9_-]*[ \t]+<>[ \t]*;" "" kept "${text}")
    if(NOT kept STREQUAL text)
        file(WRITE "${turtle}" "${kept}")
    endif()
endforeach()
