#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives a program that runs from there: it finds its
# data under the prefix, and, since it may not write there, keeps its settings in the user's
# data folder. It runs until SIGTERM and then ends normally with 0.
set -u
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install failed"; exit 1; }
app=org.oruvek.OruVek
for file in bin/oru-vek share/oru-vek/data/gfx/mouse.tga share/applications/$app.desktop \
    share/metainfo/$app.metainfo.xml share/icons/hicolor/48x48/apps/$app.png \
    share/icons/hicolor/256x256/apps/$app.png share/man/man6/oru-vek.6.gz \
    share/doc/oru-vek/copyright share/doc/oru-vek/changelog.gz; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
# The manual page reads as one, with the options and the files.
manual=$(MANWIDTH=80 man -l "$prefix/share/man/man6/oru-vek.6.gz" 2>&1)
for text in "ORU-VEK(6)" "--no-vsync" "settings.ini" "ORUVEK_DISPLAY" "Oru-Vek [0-9]"; do
    grep -q -- "$text" <<<"$manual" || { echo "the manual page lacks $text"; exit 1; }
done

# The player is someone who may not write to the prefix: root may write anywhere, so a root
# run plays as nobody, with the display's key copied where nobody can read it.
chmod -R a+rX "$root"
chmod -R a-w "$prefix"
mkdir -m 777 "$root/home"
run=()
if [ "$(id -u)" -eq 0 ]; then
    if [ -n "${XAUTHORITY:-}" ]; then
        cp "$XAUTHORITY" "$root/Xauthority" && chmod 644 "$root/Xauthority"
        export XAUTHORITY=$root/Xauthority
    fi
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
(cd / && HOME=$root/home XDG_DATA_HOME= exec "${run[@]}" "$prefix/bin/oru-vek") & pid=$!
sleep 2
kill -0 "$pid" || { echo "the installed game ended on its own"; exit 1; }
kill -TERM "$pid"
wait "$pid"
code=$?
echo "exit code $code"
[ "$code" -eq 0 ] || exit 1
# The start-up dialog wrote its settings on the way out, into the user's data folder.
for file in fullscreen.stt gamepad.stt; do
    [ -s "$root/home/.local/share/oru-vek/data/$file" ] || { echo "no user $file"; exit 1; }
done
