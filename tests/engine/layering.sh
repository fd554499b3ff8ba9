#!/bin/sh
# The engine's layers as docs/architecture.md maps them: SDL and OpenGL headers only under
# engine/platform, nothing at its top but the back end and the test seams, every engine folder
# including only the folders its line below allows (so no platform service includes another,
# and the engine never includes the game or the tools).
# Usage: layering.sh <source tree>
cd "${1:?usage: layering.sh <source tree>}" || exit 2
status=0
fail() {
    echo "layering: $*" >&2
    status=1
}

# What each engine folder may include besides itself. Keep docs/architecture.md's map the same.
allowed() {
    case $1 in
    engine/platform) echo "" ;;
    engine/platform/*) echo "engine/platform" ;;
    engine/system) echo "engine/platform engine/platform/system" ;;
    engine/audio) echo "engine/system engine/platform engine/platform/audio" ;;
    engine/input) echo "engine/platform engine/platform/input engine/platform/video" ;;
    engine/graphics) echo "engine/display engine/system engine/platform engine/platform/video" ;;
    engine/display)
        echo "engine/graphics engine/input engine/system engine/platform engine/platform/audio" \
            "engine/platform/system engine/platform/video"
        ;;
    *) echo "unmapped" ;;
    esac
}

sources() {
    find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) | sort
}

hits=$(grep -rEn --include='*.h' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|GL/)' \
    engine game tools tests benchmarks fuzz content | grep -v '^engine/platform/')
if [ -n "$hits" ]; then
    printf '%s\n' "$hits" | sed 's|$|: SDL and OpenGL are for engine/platform only|' |
        while IFS= read -r hit; do fail "$hit"; done
    status=1
fi

for file in engine/platform/*; do
    case ${file##*/} in Backend.* | TestSeams.* | audio | dialog | input | system | video) ;;
    *) fail "$file: the top of engine/platform holds only Backend and TestSeams" ;;
    esac
done

for file in $(sources engine); do
    # A folder's web/ holds the browser build's versions of its files, under its own rules.
    folder=${file%/*}
    folder=${folder%/web}
    permitted=$(allowed "$folder")
    [ "$permitted" = unmapped ] && fail "$folder is not on the map of engine folders"
    # Include paths hold no spaces, so words are lines here.
    # shellcheck disable=SC2013
    for included in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' \
        "$file"); do
        target=${included%/*}
        [ "$target" = "$folder" ] && continue
        case " $permitted " in *" $target "*) continue ;; esac
        fail "$file includes $included, which $folder may not"
    done
done

[ $status = 0 ] || echo "layering: see the map at the top of docs/architecture.md" >&2
exit $status
