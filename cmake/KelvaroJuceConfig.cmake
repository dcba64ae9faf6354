# Module settings shared by every target that compiles JUCE.
set(KELVARO_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_OGGVORBIS=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# Lets a target that links a JUCE-carrying static library see the module
# headers and the same settings without compiling the modules a second time.
function(kelvaro_use_juce_library consumer library)
    target_include_directories(${consumer} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    set(defs $<TARGET_GENEX_EVAL:${library},$<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>>)
    target_compile_definitions(${consumer} PRIVATE $<FILTER:${defs},EXCLUDE,JucePlugin_Build_|JUCE_SHARED_CODE>)
    target_link_libraries(${consumer} PRIVATE ${library})
endfunction()

# Where the VST3 wrapper puts the built bundle.
set(KELVARO_VST3_BUNDLE
    "$<TARGET_GENEX_EVAL:Kelvaro_VST3,$<TARGET_PROPERTY:Kelvaro_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
