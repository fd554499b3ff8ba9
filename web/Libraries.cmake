# The browser build's stand-ins for the system libraries the native build finds with
# pkg-config: the archives web/libraries.sh built to WebAssembly, under the same target names,
# so that engine/ and game/ build unchanged.
set(ORUVEK_WEB_LIBRARIES "" CACHE PATH "The prefix web/libraries.sh built the libraries into")
if(NOT EXISTS ${ORUVEK_WEB_LIBRARIES}/lib/libSDL2.a)
    message(FATAL_ERROR "ORUVEK_WEB_LIBRARIES must name the prefix of web/libraries.sh")
endif()

function(web_library target)
    add_library(${target} INTERFACE IMPORTED)
    set(archives)
    foreach(name ${ARGN})
        list(APPEND archives ${ORUVEK_WEB_LIBRARIES}/lib/lib${name}.a)
    endforeach()
    set_target_properties(${target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES
            "${ORUVEK_WEB_LIBRARIES}/include;${ORUVEK_WEB_LIBRARIES}/include/SDL2"
        INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

web_library(PkgConfig::SDL2 SDL2)
web_library(PkgConfig::SDL2_IMAGE SDL2_image SDL2)
web_library(PkgConfig::VORBIS vorbisfile vorbis ogg)
web_library(PkgConfig::ZLIB z)
# OpenGL is the browser's WebGL under the emulation of the fixed-function pipeline; the page
# has no X server and one thread.
add_library(OpenGL::GL INTERFACE IMPORTED)
set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_OPTIONS "-sLEGACY_GL_EMULATION=1")
add_library(X11::X11 INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
