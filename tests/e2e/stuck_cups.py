#!/usr/bin/env python3
"""A CUPS server that stops answering, for the printing fault runs.

    stuck_cups.py PORT_FILE [--upstream SOCKET] PLAN...

Listens on 127.0.0.1 (a free port, written to PORT_FILE once it listens)
and treats the Nth connection by the Nth word of the plan, the last word
standing for all later ones:

    hang     accept it, then never read from it and never answer
    pass     forward it both ways to the real server at SOCKET (a unix
             socket, as tests/e2e/cups.sh starts one)
    pass:N   forward it until the client has sent N bytes, then hang

A hung connection stays open until the client closes it. Runs until killed.
"""
import argparse
import os
import selectors
import socket
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port_file")
    parser.add_argument("--upstream")
    parser.add_argument("plan", nargs="+")
    args = parser.parse_args()
    if any(word != "hang" for word in args.plan) and not args.upstream:
        sys.exit("stuck_cups.py: pass needs --upstream")

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    temp = args.port_file + ".new"
    with open(temp, "w") as out:
        out.write("%d\n" % listener.getsockname()[1])
    os.rename(temp, args.port_file)

    sel = selectors.DefaultSelector()
    sel.register(listener, selectors.EVENT_READ, None)
    # For each forwarded socket: its peer, and how many more bytes the
    # client may send before the connection hangs (None: no limit).
    peer = {}
    budget = {}
    held = []  # hung connections, kept open so that the client waits
    count = 0

    def hang(client, server):
        for s in (client, server):
            if s is not None:
                sel.unregister(s)
        if server is not None:
            server.close()
            del peer[server]
        del peer[client]
        held.append(client)

    def close_pair(a):
        b = peer.pop(a)
        peer.pop(b, None)
        for s in (a, b):
            sel.unregister(s)
            s.close()

    while True:
        for key, _ in sel.select():
            sock = key.fileobj
            if sock is listener:
                client, _ = listener.accept()
                word = args.plan[min(count, len(args.plan) - 1)]
                count += 1
                if word == "hang":
                    held.append(client)
                    continue
                server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                server.connect(args.upstream)
                peer[client], peer[server] = server, client
                budget[client] = int(word.split(":")[1]) if ":" in word else None
                sel.register(client, selectors.EVENT_READ, "client")
                sel.register(server, selectors.EVENT_READ, "server")
                continue
            if sock not in peer:
                continue
            data = sock.recv(65536)
            if not data:
                close_pair(sock)
                continue
            if key.data == "client" and budget[sock] is not None:
                allowed = budget[sock]
                if len(data) >= allowed:
                    peer[sock].sendall(data[:allowed])
                    hang(sock, peer[sock])
                    continue
                budget[sock] = allowed - len(data)
            peer[sock].sendall(data)


if __name__ == "__main__":
    main()
