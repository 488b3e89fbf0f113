# The web build (scripts/web.sh configures it with emcmake): the same layers, compiled by
# emscripten against the SDL libraries and SQLite that scripts/web.sh built into
# POCKETLINE_WEB_PREFIX, linked into build-web/site/ with the page, the story and the fonts.

set(POCKETLINE_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the web builds of the libraries")
set(POCKETLINE_WEB_STORY ${CMAKE_SOURCE_DIR}/content/demo CACHE PATH
  "The story the page carries (scripts/web.sh passes the demo's copy with OGG sounds)")
set(POCKETLINE_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(POCKETLINE_WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/web)

# libc++ 13 has the coroutine types only under <experimental/>; exceptions are caught; EM_ASM's
# JavaScript names its arguments $0, $1, ...
include_directories(BEFORE SYSTEM ${POCKETLINE_WEB_SOURCES}/compat)
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fwasm-exceptions)

# nlohmann-json's headers alone (scripts/web.sh copies them): its CMake package would add the
# host's /usr/include, whose C library is not the browser's.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${POCKETLINE_WEB_PREFIX}/include)

# SDL2_image's installed package asks for targets of the image libraries its stb backend
# replaces: empty ones do.
foreach(target JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
  endif()
endforeach()

# The static builds name their targets NAME::NAME-static; the layers link NAME::NAME.
foreach(library SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  find_package(${library} REQUIRED CONFIG)
  if(NOT TARGET ${library}::${library})
    add_library(${library}::${library} INTERFACE IMPORTED)
    target_link_libraries(${library}::${library} INTERFACE ${library}::${library}-static)
  endif()
endforeach()

# Called once the executable `pocketline` exists: the page around it.
function(pocketline_web_site)
  set(fonts /usr/share/fonts/truetype/dejavu)
  # SDL's audio resumes the browser's audio context on the first tap through this helper,
  # which the linker leaves out unless asked.
  set(library_functions ${CMAKE_BINARY_DIR}/library_functions.json)
  file(WRITE ${library_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set_target_properties(pocketline PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${POCKETLINE_WEB_SITE})
  # The packaged paths are host::WebPaths (src/platform/core/host.h).
  target_link_options(pocketline PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[FS] -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions}
    "SHELL:--pre-js ${POCKETLINE_WEB_SOURCES}/pocketline_pre.js"
    "SHELL:--preload-file ${POCKETLINE_WEB_STORY}@/story"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
  set_property(TARGET pocketline APPEND PROPERTY LINK_DEPENDS ${POCKETLINE_WEB_SOURCES}/pocketline_pre.js)
  if(EXISTS ${POCKETLINE_WEB_STORY}.stamp)  # touched by scripts/web_story.py on each change
    set_property(TARGET pocketline APPEND PROPERTY LINK_DEPENDS ${POCKETLINE_WEB_STORY}.stamp)
  endif()
  add_custom_target(pocketline_web_site ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${POCKETLINE_WEB_SOURCES}/index.html ${POCKETLINE_WEB_SITE}/index.html
    DEPENDS pocketline ${POCKETLINE_WEB_SOURCES}/index.html
    COMMENT "The web site in ${POCKETLINE_WEB_SITE}")
endfunction()
