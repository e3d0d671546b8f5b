#!/usr/bin/python3
"""FTP peer for the foundation FTP tests: pyftpdlib on 127.0.0.1, ephemeral port.

usage: ftp_server.py ROOT PORTFILE COMMANDLOG [--masquerade ADDR] [--long-banner]
Writes the port to PORTFILE once listening and every command line it receives
to COMMANDLOG. Users: ftp (any password) and alice/s3cret, both with full rights on ROOT.
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, portfile, logpath = sys.argv[1:4]
    opts = sys.argv[4:]
    log = open(logpath, "a", buffering=1)

    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            log.write(line + "\n")
            return FTPHandler.pre_process_command(self, line, cmd, arg)

    class Authorizer(DummyAuthorizer):
        # "ftp" is the anonymous login: any password goes.
        def validate_authentication(self, username, password, handler):
            if username == "ftp" and self.has_user("ftp"):
                return
            DummyAuthorizer.validate_authentication(self, username, password, handler)

    auth = Authorizer()
    auth.add_user("ftp", "", root, perm="elradfmwMT")
    auth.add_user("alice", "s3cret", root, perm="elradfmwMT")
    Handler.authorizer = auth
    Handler.permit_foreign_addresses = False
    if "--masquerade" in opts:
        Handler.masquerade_address = opts[opts.index("--masquerade") + 1]
    if "--long-banner" in opts:
        Handler.banner = "Tintwerk test server " + "-" * 80
    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    with open(portfile + ".tmp", "w") as f:
        f.write(str(port))
    import os
    os.rename(portfile + ".tmp", portfile)
    server.serve_forever(timeout=0.5)


if __name__ == "__main__":
    main()
