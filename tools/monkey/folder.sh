# Sourced by the monkey's scripts. A program folder of its own for one run: the monkey's
# program copied, the build's data folder hard-linked file by file (the start-up settings
# left out, since the game rewrites them in place), so that runs side by side share no file
# the game writes, and a file can be broken by replacing it without touching the build's.
#   program_folder BUILD DIR
program_folder() {
    local build=$1 dir=$2
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$build/oru-vek-monkey" "$dir/"
    cp -al "$build/data" "$dir/data"
    rm -f "$dir"/data/*.stt
}

# The environment every run gets: no sound device, the leak checker's suppressions.
monkey_environment() {
    local source=$1
    export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
    export LSAN_OPTIONS=suppressions=$source/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
}
