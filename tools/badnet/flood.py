#!/usr/bin/env python3
"""The placement flood against a headless server on this machine: joins it with the join code,
stands a hero beside the first level's barricade spots, then sends 20 000 placements (code 4) in one
send and keeps the connection for a while. Only 127.0.0.1.

    holdout --offer --join-code 4321 --link-port 47830 --max-seconds 30 > server.out &
    tools/badnet/flood.py 47830 4321
"""
import socket, struct, sys, time

SERVICE = "054e7803-abdc-4d80-b1f6-28e9db94c4e5"
port, code = int(sys.argv[1]), sys.argv[2]

def frame(kind, body):
    return struct.pack(">I", len(body) + 1) + bytes([kind]) + body

s = socket.create_connection(("127.0.0.1", port), timeout=10)
s.sendall(frame(1, ("holdout-link 2\n" + SERVICE + "\n" + code).encode()))
s.settimeout(0.2)
def drain(seconds):
    end = time.time() + seconds
    while time.time() < end:
        try:
            if not s.recv(65536):
                sys.exit("the server closed the connection")
        except socket.timeout:
            pass
        s.sendall(frame(3, b""))  # keep-alive
drain(4)  # the server starts the level
hero = bytes([3, 0x00, 0x0E, 0x00, 0x07, 1, 0])  # the client's hero, as the client sends it
s.sendall(frame(2, hero))
drain(1)
placement = frame(2, bytes([4, 1, 0x20, 0x0E, 0x20, 0x07]))
flood = placement * 20000
s.settimeout(None)
s.sendall(flood)
print(f"sent {len(flood)} bytes of placements")
s.settimeout(0.2)
drain(20)
