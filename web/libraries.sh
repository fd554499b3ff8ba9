#!/usr/bin/env bash
# web/libraries.sh PREFIX: builds the libraries the browser build links (SDL2, SDL2_image,
# libogg, libvorbis with vorbisfile, zlib) to WebAssembly from Debian's own source
# packages, into PREFIX/include and PREFIX/lib. Each library is built once: a library whose
# archive is in PREFIX/lib is left alone. The sources are unpacked in PREFIX/src.
set -euo pipefail
prefix=$(realpath -m "$1")
jobs=${ORUVEK_WEB_JOBS:-$(nproc)}
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/src"
cd "$prefix/src"

# apt-get source needs source lines; this file of our own mirrors the system's binary ones.
source_list=/etc/apt/sources.list.d/oru-vek-web-sources.sources
ensure_source_lines() {
    [ -f "$source_list" ] && return
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$source_list"
    apt-get update -qq
}

# unpack PACKAGE: the unpacked source folder of a Debian source package, fetched once.
unpack() {
    local folder
    folder=$(find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1)
    if [ -z "$folder" ]; then
        ensure_source_lines
        apt-get source -qq "$1" >/dev/null 2>&1 || apt-get source "$1" >&2
        folder=$(find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1)
    fi
    [ -n "$folder" ] || { echo "web/libraries.sh: no source folder for $1" >&2; exit 1; }
    echo "$prefix/src/${folder#./}"
}

# archive NAME SOURCES...: compiles C sources with emcc into PREFIX/lib/libNAME.a.
archive() {
    local name=$1 objects=() object
    shift
    rm -rf "obj-$name"
    mkdir -p "obj-$name"
    for source in "$@"; do
        object="obj-$name/$(basename "${source%.c}").o"
        objects+=("$object")
        emcc -O2 "${cflags[@]}" -c "$source" -o "$object" &
        while [ "$(jobs -r | wc -l)" -ge "$jobs" ]; do wait -n; done
    done
    while [ "$(jobs -r | wc -l)" -gt 0 ]; do wait -n; done
    for object in "${objects[@]}"; do
        [ -f "$object" ] || { echo "web/libraries.sh: $object did not compile" >&2; exit 1; }
    done
    emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

if [ ! -f "$prefix/lib/libz.a" ]; then
    src=$(unpack zlib)
    cflags=(-I"$src" -DHAVE_UNISTD_H)
    archive z "$src"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
    cp "$src"/zlib.h "$src"/zconf.h "$prefix/include/"
fi

if [ ! -f "$prefix/lib/libogg.a" ]; then
    src=$(unpack libogg)
    mkdir -p "$prefix/include/ogg"
    cp "$src"/include/ogg/ogg.h "$src"/include/ogg/os_types.h "$prefix/include/ogg/"
    cat >"$prefix/include/ogg/config_types.h" <<'EOF'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
EOF
    cflags=(-I"$prefix/include")
    archive ogg "$src"/src/{bitwise,framing}.c
fi

if [ ! -f "$prefix/lib/libvorbisfile.a" ]; then
    src=$(unpack libvorbis)
    mkdir -p "$prefix/include/vorbis"
    cp "$src"/include/vorbis/{codec,vorbisfile}.h "$prefix/include/vorbis/"
    cflags=(-I"$prefix/include" -I"$src/lib" -w)
    archive vorbis "$src"/lib/{mdct,smallft,block,envelope,window,lsp,lpc,analysis,synthesis,psy,info,floor1,floor0,res0,mapping0,registry,codebook,sharedbook,lookup,bitrate}.c
    archive vorbisfile "$src"/lib/vorbisfile.c
fi

if [ ! -f "$prefix/lib/libSDL2.a" ]; then
    src=$(unpack libsdl2)
    emcmake cmake -S "$src" -B sdl2-build -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF \
        -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build sdl2-build -j "$jobs" >/dev/null
    cmake --install sdl2-build >/dev/null
fi

# SDL2_image reads TGA, BMP and PCX itself, and PNG and JPEG with the image reader it carries;
# the formats that need libraries of their own stay out.
if [ ! -f "$prefix/lib/libSDL2_image.a" ]; then
    src=$(unpack libsdl2-image)
    cflags=(-I"$prefix/include/SDL2" -DLOAD_BMP -DLOAD_TGA -DLOAD_PCX -DLOAD_PNG -DLOAD_JPG
        -DUSE_STBIMAGE -w)
    archive SDL2_image "$src"/IMG*.c
    cp "$src"/SDL_image.h "$prefix/include/SDL2/"
fi
