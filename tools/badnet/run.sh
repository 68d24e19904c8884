#!/bin/bash
# Two headless games in two network namespaces of this machine, joined through a link with
# 100 ms +- 20 ms of delay and 2 % loss (vde_switch and wirefilter); the server plays level 1 for
# 120 s, then the client is killed. Prints the largest and the mean distance between a zombie and
# its mirror, the time the server needs to notice the killed partner, and the bytes per second
# each side sends. Nothing leaves the machine: the two tap devices live in the namespaces this
# script makes, which it removes again however it ends.
#
#   sudo tools/badnet/run.sh build/release/app/holdout [seconds]
set -u
GAME=$(readlink -f "${1:?the game binary}")
PLAY=${2:-120}
WORK=$(mktemp -d /tmp/holdout-badnet.XXXXXX)
NS_A=holdout-bn-a.$$
NS_B=holdout-bn-b.$$
TAP_A=hbna$$
TAP_B=hbnb$$
CODE=4321
PORT=47653

cleanup() {
    [ -n "${CLIENT:-}" ] && kill -9 "$CLIENT" 2>/dev/null
    [ -n "${SERVER:-}" ] && kill -9 "$SERVER" 2>/dev/null
    [ -f "$WORK/wf.pid" ] && kill -- -"$(cat "$WORK/wf.pid")" 2>/dev/null
    [ -f "$WORK/sw.pid" ] && kill "$(cat "$WORK/sw.pid")" 2>/dev/null
    ip netns del "$NS_A" 2>/dev/null
    ip netns del "$NS_B" 2>/dev/null
}
trap cleanup EXIT INT TERM

# The switch with tap A, and the filtered wire from it to tap B.
vde_switch --daemon --hub --tap "$TAP_A" --sock "$WORK/sw" --pidfile "$WORK/sw.pid" </dev/null >"$WORK/switch.log" 2>&1
setsid -f sh -c "echo \$\$ > '$WORK/wf.pid'; sleep infinity | wirefilter -v '$WORK/sw:tap://$TAP_B' -d 100+20 -l 2" \
    </dev/null >"$WORK/wirefilter.log" 2>&1
for _ in $(seq 50); do ip link show "$TAP_B" >/dev/null 2>&1 && ip link show "$TAP_A" >/dev/null 2>&1 && break; sleep 0.1; done
ip link show "$TAP_B" >/dev/null 2>&1 || { echo "badnet: the wire did not come up (see $WORK)"; exit 1; }

ip netns add "$NS_A"
ip netns add "$NS_B"
ip link set "$TAP_A" netns "$NS_A"
ip link set "$TAP_B" netns "$NS_B"
ip -n "$NS_A" addr add 10.77.0.1/24 dev "$TAP_A"
ip -n "$NS_B" addr add 10.77.0.2/24 dev "$TAP_B"
for ns in "$NS_A" "$NS_B"; do ip -n "$ns" link set lo up; done
ip -n "$NS_A" link set "$TAP_A" up
ip -n "$NS_B" link set "$TAP_B" up

ip netns exec "$NS_A" "$GAME" --offer --join-code "$CODE" --link-port "$PORT" --max-seconds $((PLAY + 60)) \
    --data-dir "$WORK/a" >"$WORK/server.out" 2>&1 &
SERVER=$!
sleep 3
ip netns exec "$NS_B" "$GAME" --connect "10.77.0.1:$PORT" --join-code "$CODE" --link-port "$PORT" \
    --max-seconds $((PLAY + 60)) --data-dir "$WORK/b" >"$WORK/client.out" 2>&1 &
CLIENT=$!
# Play: from the first line the client writes in the level, PLAY seconds.
for _ in $(seq 600); do grep -q '^{' "$WORK/client.out" 2>/dev/null && break; sleep 0.1; done
grep -q '^{' "$WORK/client.out" || { echo "badnet: the client never reached the level (see $WORK)"; exit 1; }
sleep "$PLAY"
KILLED=$(date +%s.%N)
kill -9 "$CLIENT"
CLIENT=
for _ in $(seq 300); do kill -0 "$SERVER" 2>/dev/null || break; sleep 0.1; done
python3 - "$WORK/server.out" "$WORK/client.out" "$KILLED" <<'PY'
import bisect, json, math, sys
def lines(path):
    out = []
    for line in open(path, errors="replace"):
        if line.startswith("{"):
            try: out.append(json.loads(line))
            except ValueError: pass
    return out
server, client, killed = lines(sys.argv[1]), lines(sys.argv[2]), float(sys.argv[3])
times = [s["t"] for s in server]
dist = []
for c in client:
    if c["scene"] != "Game_level" or not c["connected"]: continue
    i = bisect.bisect_left(times, c["t"])
    near = [server[j] for j in (i - 1, i) if 0 <= j < len(server)]
    if not near: continue
    s = min(near, key=lambda s: abs(s["t"] - c["t"]))
    at = {z[0]: (z[1], z[2]) for z in s["zombies"]}
    for z in c["zombies"]:
        if z[0] in at: dist.append(math.hypot(z[1] - at[z[0]][0], z[2] - at[z[0]][1]))
lost = [s["t"] for s in server if not s["connected"] and s["t"] >= killed]
def rate(side):
    up = [x for x in side if x["connected"] and x["scene"] == "Game_level"]
    return (up[-1]["sent"] - up[0]["sent"]) / (up[-1]["t"] - up[0]["t"]) if len(up) > 1 else 0
most = max((len(s["zombies"]) for s in server), default=0)
print(f"zombie and mirror: {len(dist)} pairs, largest {max(dist, default=0):.0f}, mean {sum(dist) / max(len(dist), 1):.1f} world units")
print(f"killed partner noticed after {lost[0] - killed:.2f} s" if lost else "killed partner: not noticed")
print(f"sent: server {rate(server):.0f} B/s, client {rate(client):.0f} B/s (most zombies at once: {most})")
PY
echo "logs: $WORK"
