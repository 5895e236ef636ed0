# The browser build: compiled by emscripten against the SDL stack that scripts/build-web.sh
# builds for wasm (TEZRIN_WEB_PREFIX), with the assets of a native build (TEZRIN_WEB_ASSETS)
# packed into the page's data file.
set(TEZRIN_WEB_PREFIX "" CACHE PATH "Where the SDL stack for wasm is installed")
set(TEZRIN_WEB_ASSETS "" CACHE PATH "The assets folder of a native build, packed into the page's data")
if(NOT EXISTS "${TEZRIN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL stack for wasm in TEZRIN_WEB_PREFIX='${TEZRIN_WEB_PREFIX}': build with scripts/build-web.sh")
endif()
if(NOT EXISTS "${TEZRIN_WEB_ASSETS}/icon.png")
  message(FATAL_ERROR "No built assets in TEZRIN_WEB_ASSETS='${TEZRIN_WEB_ASSETS}': build the native game first")
endif()
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(TEZRIN_BENCH OFF CACHE BOOL "" FORCE)
# The page's data file holds the assets at /assets; the game looks there as if installed.
set(TEZRIN_DATA_DIR "/assets" CACHE PATH "" FORCE)

# Exceptions are on in the native build; emscripten turns them off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# No pkg-config files come with the static libraries: the same names, declared here.
set(web_lib ${TEZRIN_WEB_PREFIX}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${TEZRIN_WEB_PREFIX}/include/SDL2 ${TEZRIN_WEB_PREFIX}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_mixer.a
  ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2.a ${web_lib}/libharfbuzz.a ${web_lib}/libfreetype.a)
add_library(PkgConfig::PNG INTERFACE IMPORTED)
target_include_directories(PkgConfig::PNG INTERFACE ${TEZRIN_WEB_PREFIX}/include)
target_link_libraries(PkgConfig::PNG INTERFACE ${web_lib}/libpng16.a ${web_lib}/libz.a)

# The two header-only libraries come from the build machine's packages, copied out of
# /usr/include so that nothing else there is seen by the wasm compiler.
set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh")
  endif()
  file(COPY /usr/include/${dir} DESTINATION ${web_headers})
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${web_headers})

function(tezrin_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    # What emscripten's own SDL port would ask for: SDL's audio and main loop call these (kept in
    # a file: their names start with a dollar sign, which no build tool passes on unharmed).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-functions.json
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
    --preload-file "${TEZRIN_WEB_ASSETS}@/assets")
  # A changed asset packs the data file anew.
  file(GLOB_RECURSE web_asset_files CONFIGURE_DEPENDS ${TEZRIN_WEB_ASSETS}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_asset_files})
endfunction()
