"""A test FTP server on 127.0.0.1 (pyftpdlib) serving one folder read-only
to one user with a password (which may be empty), or to anonymous users when
the user is "anonymous".

Usage: ftp_server.py PORT FOLDER USER PASSWORD
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    port, folder, user, password = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    if user == "anonymous":
        authorizer.add_anonymous(folder)
    else:
        authorizer.add_user(user, password, folder, perm="elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.banner = "Quillery test server ready."
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", port), handler)
    server.serve_forever()


if __name__ == "__main__":
    main()
