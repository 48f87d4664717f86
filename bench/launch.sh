#!/usr/bin/env bash
# How long a click on "Launch Half-Life" takes to start the game, against its floor measured in
# the same run on the same virtual X server (Xvfb): from the click in Qorvane's real main window
# to the first instruction of the game (a native Linux installation whose game program records
# the moment it starts: bench/launch/launch_game.cpp), and the same launch done by one plain
# process (bench/launch/launch_floor.cpp) that reads the same files, writes the same bytes the
# same safe way (a temporary, flushed to disk, renamed over the file, the folder flushed) and
# starts the same program with the same arguments, in a session of its own as Qorvane does.
# The two take turns, round after round (bench/launch/launch_driver.cpp); the medians of ROUNDS
# launches of each and the median of the rounds' ratios are printed, for two setups:
#   - Counter-Strike with P.O.D.Bot: 32 bots, 5,000 maps, a listenserver.cfg of 300 lines;
#   - The Opera with Akimbot: 4 bots, 12 maps.
#
#     bench/launch.sh [ROUNDS]      (ROUNDS: at least 5, 21 when not given)
#
# Each setup is an installation made for the run, in $TMPDIR (a disk weighs the flushes, a tmpfs
# such as /dev/shm the program's own work), with a registry file of its own and a copy of the
# program folder: nothing of the user's settings is read or written. QORVANE_LAUNCH_KEEP=1 keeps
# them for a look afterwards.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/bench/common.sh"
bench_setup bench/launch.sh ROUNDS 5 21 "${1:-}" qorvane launch_driver launch_floor launch_game
work="$(mktemp -d)"
[ -n "${QORVANE_LAUNCH_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

crlf() { sed 's/$/\r/'; }

# setup NAME: a fresh installation and program folder in $work/NAME; sets $hl, $program, $store.
setup() {
    local root="$work/$1"
    hl="$root/hl"
    program="$root/program"
    mkdir -p "$hl/valve/maps" "$hl/valve/models/player/gordon" "$root/run"
    touch "$hl/valve/models/player/gordon/gordon.mdl"
    cp "$build/bench/launch_game" "$hl/hl_linux"
    cp -r "$build/qorvane" "$program"
    cp "$build/bench/launch_driver" "$program/"
    export QORVANE_REGISTRY="$root/registry.ini"
    printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kovu Inc.\\QOR]\nHLPath=%s\nHLExe=hl.exe\nAutoStart=O\nCloseQOR=N\nDedicated=N\nHLKeyFr=N\n' \
        "$hl" > "$QORVANE_REGISTRY"
}

# run NAME MOD BOT READS...: the rounds of one setup, one "qorvane_ms floor_ms" line each.
run() {
    local name="$1" mod="$2" bot="$3"
    shift 3
    local reads=()
    for file in "$@"; do reads+=(--read "$file"); done
    "$program/launch_driver" --mod "$mod" --bot "$bot" --rounds "$count" --work "$work/$name/run" \
        --floor "$build/bench/launch_floor" --watch "$hl" --watch "$program" "${reads[@]}" \
        > "$work/$name/rounds.txt" 2> "$work/$name/errors.txt" ||
        { grep -v XDG_RUNTIME_DIR "$work/$name/errors.txt" >&2; exit 1; }
}

# Counter-Strike with P.O.D.Bot.
setup cstrike
mkdir -p "$hl/cstrike/maps" "$hl/cstrike/PODBot/wptcs10"
touch "$hl/cstrike/PODBot/podbot.dll"
for i in $(seq -w 1 5000); do
    case $((10#$i % 3)) in
        0) touch "$hl/cstrike/maps/de_map$i.bsp" ;;
        1) touch "$hl/cstrike/maps/CS_Map$i.bsp" ;;
        2) touch "$hl/cstrike/maps/as_map$i.bsp" ;;
    esac
    [ $((10#$i % 2)) = 0 ] && touch "$hl/cstrike/PODBot/wptcs10/de_map$i.pwf"
done
{
    echo "// listenserver.cfg"
    for i in $(seq 1 299); do
        case $((i % 4)) in
            0) echo "// a comment on line $i" ;;
            1) echo "sv_gravity 800" ;;
            2) echo "echo \"line $i\"" ;;
            3) echo "mp_footsteps 1" ;;
        esac
    done
} | crlf > "$hl/cstrike/listenserver.cfg"
{
    echo "[Default]"
    echo "numbot=32"
    echo "skill100=60"
    echo "spawnbot=1"
    echo "botchat=1"
    for b in $(seq 1 32); do
        echo "[Bot $b]"
        echo "nom=Bot_$b"
        echo "team=$((b % 3))"
        echo "modele=$((b % 5))"
        echo "skill100=$((b * 3))"
    done
} | crlf > "$program/Bots/CS_Bots.ini"
printf '[CStrike]\r\nFirst Map=de_map0003\r\n' > "$program/QOR.ini"
run cstrike CStrike "P.O.D.Bot" "$program/Bots/CS_Bots.ini" "$program/QOR.ini" "$program/Mods/CStrike.ini" \
    "$hl/cstrike/listenserver.cfg" "$QORVANE_REGISTRY"

# The Opera with Akimbot.
setup opera
mkdir -p "$hl/opera/maps" "$hl/opera/dlls"
touch "$hl/opera/dlls/akimbot.dll"
for map in op_opera op_hall op_stage op_foyer op_roof op_cellar op_box op_pit op_organ op_bar op_lift op_yard; do
    touch "$hl/opera/maps/$map.bsp"
done
{
    echo "[Default]"
    echo "numbot=4"
    echo "skill=2"
    for b in 1 2 3 4; do
        echo "[Bot $b]"
        echo "nom=Singer$b"
        echo "skill=$b"
    done
} | crlf > "$program/Bots/OP_Bots.ini"
run opera Opera "Akimbot" "$program/Bots/OP_Bots.ini" "$program/Mods/Opera.ini" "$QORVANE_REGISTRY"

median() {   # median of column $1 of file $2
    awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 }
        END { if (NR % 2) printf "%.2f", v[(NR + 1) / 2]; else printf "%.2f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio_median() {   # median over the rounds of column 1 divided by column 2 of file $1
    awk '{ print $1 / $2 }' "$1" | sort -g | awk '{ v[NR] = $1 }
        END { printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf 'Launch on Xvfb, click on "Launch Half-Life" to the game'"'"'s first instruction, median of %s rounds\n' "$count"
for name in cstrike opera; do
    case $name in
        cstrike) label="Counter-Strike, P.O.D.Bot, 32 bots, 5,000 maps" ;;
        opera) label="The Opera, Akimbot, 4 bots, 12 maps" ;;
    esac
    q=$(median 1 "$work/$name/rounds.txt")
    f=$(median 2 "$work/$name/rounds.txt")
    printf '  %-48s Qorvane %6.2f ms   floor %6.2f ms   %sx the floor (median of the rounds: %sx)\n' \
        "$label:" "$q" "$f" "$(awk -v q="$q" -v f="$f" 'BEGIN { printf "%.2f", q / f }')" \
        "$(ratio_median "$work/$name/rounds.txt")"
done
