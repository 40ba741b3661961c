#!/usr/bin/env bash
# Plays a network match between three arena processes on 127.0.0.1: a host
# with its own player (level 2) and a level-3 computer seat, and two joined
# clients.
#   NetworkMatch.sh ARENA OUTDIR RANGE play [--team]
#       every process plays to the end (status 0) and the three logs share
#       their fill, move, over and result lines
#   NetworkMatch.sh ARENA OUTDIR RANGE kill
#       one client is killed with SIGKILL mid-match: within 25 s the host and
#       the other client leave the match and end with status 1 and one line
#       on stderr; the survivor's log holds the host's lines up to the last
#       move it saw
# The game port is chosen at random in the RANGE-th block of 2000 ports from
# 30000 on, so that the tests of one run never share a port (discovery uses
# the next one); another program holding it makes the test choose again.
# The clients start only once the host listens, so that they can never join
# some other program's game.
set -u
arena="$1"
out="$2"
range="$3"
mode="$4"
shift 4
rm -rf "$out"
mkdir -p "$out"
cd "$out" || exit 1

pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null
    done
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for f in host ann bob; do
        [ -f "$f.err" ] && sed "s/^/$f: /" "$f.err"
    done
    exit 1
}

think=0
[ "$mode" = kill ] && think=150

# Whether the host process holds a listening socket on the game port.
listening() {
    local hex inode
    hex=$(printf '%04X' "$port")
    for inode in $(awk -v p=":$hex" '$4 == "0A" && substr($2, length($2) - 4) == p { print $10 }' \
            /proc/net/tcp); do
        find "/proc/$host/fd" -lname "socket:\[$inode\]" 2>/dev/null | grep -q . && return 0
    done
    return 1
}

# Starts the host; false when it could not open its port.
start() {
    port=$(( 30000 + range * 2000 + (RANDOM % 1000) * 2 ))
    common=(--port "$port" --bind 127.0.0.1 --think "$think")
    "$arena" --host --seats 2,3,R,R "$@" --seed 11 --name Table --log host.log "${common[@]}" \
        >host.out 2>host.err &
    host=$!
    pids=("$host")
    until listening; do
        kill -0 "$host" 2>/dev/null || return 1
        sleep 0.05
    done
    "$arena" --join 127.0.0.1 --name Ann --level 2 --seed 12 --log ann.log "${common[@]}" \
        >ann.out 2>ann.err &
    ann=$!
    "$arena" --join 127.0.0.1 --name Bob --level 1 --seed 13 --log bob.log "${common[@]}" \
        >bob.out 2>bob.err &
    bob=$!
    pids=("$host" "$ann" "$bob")
}

# The lines every participant shares.
shared() {
    grep -E '^(fill|move|over|result) ' "$1"
}

started=no
for attempt in 1 2 3 4 5; do
    if start "$@"; then
        started=yes
        break
    fi
    wait "$host"
    grep -q 'cannot open game port' host.err || fail "the host ended before it listened"
    echo "port $port taken, trying another"
done
[ "$started" = yes ] || fail "no free game port"

if [ "$mode" = kill ]; then
    # Kill Bob once the host has logged some moves of the match.
    for _ in $(seq 1 600); do
        [ "$(grep -c '^move ' host.log 2>/dev/null)" -ge 4 ] && break
        kill -0 "$host" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$host" 2>/dev/null || fail "the match ended before Bob could be killed"
    kill -KILL "$bob"
    # The others leave at once or at the latest by the silence rule.
    killed_at=$SECONDS
    while kill -0 "$host" 2>/dev/null || kill -0 "$ann" 2>/dev/null; do
        [ $((SECONDS - killed_at)) -le 25 ] || fail "still playing 25 s after Bob was killed"
        sleep 0.1
    done
fi
wait "$host"; host_status=$?
wait "$ann"; ann_status=$?
wait "$bob"; bob_status=$?

if [ "$mode" = play ]; then
    [ "$host_status" = 0 ] || fail "host ended with $host_status"
    [ "$ann_status" = 0 ] || fail "Ann ended with $ann_status"
    [ "$bob_status" = 0 ] || fail "Bob ended with $bob_status"
    [ "$(grep -c '^over ' host.log)" = 1 ] || fail "the host's log has no end"
    [ "$(grep -c '^move ' host.log)" -gt 20 ] || fail "too few moves"
    for client in ann bob; do
        cmp -s <(shared host.log) <(shared "$client.log") || fail "$client's log differs from the host's"
        # The match line too: every side numbers and names the seats alike.
        [ "$(grep '^match ' host.log)" = "$(grep '^match ' "$client.log")" ] ||
            fail "$client's match line differs"
    done
    for p in host ann bob; do
        [ ! -s "$p.err" ] || fail "$p wrote to stderr"
        tail -n 1 "$p.out" | grep -Eq '^decisions [0-9]+ mean_ms' || fail "$p's summary"
    done
    if [ "${1:-}" = --team ]; then
        grep -q '^match 1 seats 4 mode 2 ' host.log || fail "not a team match"
    else
        grep -q '^match 1 seats 4 mode 0 ' host.log || fail "not a normal four-seat match"
    fi
    echo "played: $(grep -c '^move ' host.log) moves, logs agree"
    exit 0
fi

[ "$bob_status" = 137 ] || fail "Bob was not killed mid-match (status $bob_status)"
[ "$host_status" = 1 ] || fail "host ended with $host_status"
[ "$ann_status" = 1 ] || fail "Ann ended with $ann_status"
for p in host ann; do
    [ "$(wc -l <"$p.err")" = 1 ] || fail "$p: not exactly one line on stderr"
    ! grep -q '^over ' "$p.log" || fail "$p's log claims an end"
done
# Ann saw the host's lines up to some move: her shared lines begin the host's.
ann_lines=$(shared ann.log | wc -l)
[ "$(grep -c '^move ' ann.log)" -ge 4 ] || fail "Ann's log is missing moves"
cmp -s <(shared ann.log) <(shared host.log | head -n "$ann_lines") || fail "Ann's log is not the host's"
echo "killed mid-match: host '$(cat host.err)', Ann '$(cat ann.err)'"
