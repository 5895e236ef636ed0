# Sound effects and music: our own synth renders every asset from the small
# parameter files in assets/sound/sfx and the scores in assets/music.

find_program(TEZRIN_OGGENC oggenc REQUIRED)

file(GLOB TEZRIN_SYNTH_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
list(FILTER TEZRIN_SYNTH_SRC EXCLUDE REGEX "/main\\.cpp$")
add_library(tezrin_synth_core STATIC ${TEZRIN_SYNTH_SRC})
target_include_directories(tezrin_synth_core PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(tezrin_synth_core PUBLIC nlohmann_json::nlohmann_json)
# Rendering is float DSP in tight loops; keep it fast even in debug builds.
target_compile_options(tezrin_synth_core PRIVATE -O2)

add_executable(tezrin_synth ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
target_link_libraries(tezrin_synth PRIVATE tezrin_synth_core)
target_compile_options(tezrin_synth PRIVATE -O2)

set(TEZRIN_SOUND_WORK ${CMAKE_BINARY_DIR}/sound-work)
file(MAKE_DIRECTORY ${TEZRIN_ASSET_DIR}/snd ${TEZRIN_ASSET_DIR}/music ${TEZRIN_SOUND_WORK})

set(TEZRIN_SOUND_OUTPUTS "")

file(GLOB TEZRIN_SFX_PATCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sound/sfx/*.json)
foreach(patch ${TEZRIN_SFX_PATCHES})
  get_filename_component(name ${patch} NAME_WE)
  set(out ${TEZRIN_ASSET_DIR}/snd/${name}.wav)
  add_custom_command(
    OUTPUT ${out}
    COMMAND tezrin_synth sfx ${patch} ${out}
    DEPENDS ${patch} tezrin_synth
    COMMENT "Sound ${name}"
    VERBATIM)
  list(APPEND TEZRIN_SOUND_OUTPUTS ${out})
endforeach()

# Music is rendered to WAV in the work folder, then encoded to Ogg Vorbis. oggenc would pick a
# random stream serial each time; a serial fixed by the file's name makes two builds byte-identical.
file(GLOB TEZRIN_SCORES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/music/*.score)
foreach(score ${TEZRIN_SCORES})
  get_filename_component(name ${score} NAME_WE)
  string(MD5 serial_hex "${name}")
  string(SUBSTRING "${serial_hex}" 0 7 serial_hex)
  math(EXPR serial "0x${serial_hex}")
  set(wav ${TEZRIN_SOUND_WORK}/${name}.wav)
  set(out ${TEZRIN_ASSET_DIR}/music/${name}.ogg)
  add_custom_command(
    OUTPUT ${out}
    COMMAND tezrin_synth music ${score} ${wav}
    COMMAND ${TEZRIN_OGGENC} --quiet -q 5 --serial ${serial} -o ${out} ${wav}
    DEPENDS ${score} tezrin_synth
    COMMENT "Music ${name}"
    VERBATIM)
  list(APPEND TEZRIN_SOUND_OUTPUTS ${out})
endforeach()

add_custom_target(sounds DEPENDS ${TEZRIN_SOUND_OUTPUTS})
add_dependencies(assets sounds)

# The test binary is defined after the asset families; link the synth's unit
# tests against its core once the whole directory has been read.
function(tezrin_link_synth_tests)
  if(TARGET tezrin_tests)
    target_link_libraries(tezrin_tests PRIVATE tezrin_synth_core)
  endif()
endfunction()
cmake_language(DEFER CALL tezrin_link_synth_tests)
