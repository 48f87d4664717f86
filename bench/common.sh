# Shared by the benchmark scripts (sourced, after "here" names the source folder).

# bench_setup SCRIPT NAME MINIMUM DEFAULT VALUE TARGET...: sets count to VALUE (DEFAULT when
# empty), or stops with the script's usage when it is not a whole number of at least MINIMUM;
# unless already there, builds the targets and runs the script again with that count on a
# virtual X server of its own. Sets build to the build folder.
bench_setup() {
    local script="$1" name="$2" minimum="$3"
    count="${5:-$4}"
    shift 5
    if ! [[ "$count" =~ ^[0-9]+$ ]] || [ "$count" -lt "$minimum" ]; then
        echo "usage: $script [$name]   ($name: a whole number, at least $minimum)" >&2
        exit 2
    fi
    build="$here/build/default"
    [ -z "${QORVANE_BENCH_INSIDE_XVFB:-}" ] || return 0
    command -v xvfb-run >/dev/null || { echo "$script needs Xvfb (xvfb-run)" >&2; exit 1; }
    "$here/scripts/build" --target "$@" >/dev/null
    export QORVANE_BENCH_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$here/$script" "$count"
}
