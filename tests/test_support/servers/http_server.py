"""A test HTTP server on 127.0.0.1 that serves a folder, with paths that
misbehave on purpose:
  /nolength/NAME   the file without a Content-Length header
  /dropped/NAME    the full Content-Length, half the file, then the
                   connection is closed
  /stalled/NAME    the headers, then nothing (the connection stays open)
  /page404/NAME    status 200 with a server error page saying 404
Every other path is served from the folder (a missing file gets the
server's own 404 page). Each request is appended to the log file as
"METHOD PATH|Accept header|Authorization header".

Usage: http_server.py PORT FOLDER LOGFILE
"""
import http.server
import os
import sys
import time
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, format, *args):
        pass

    def record(self):
        with open(self.server.log_file, "a") as log:
            log.write("%s %s|%s|%s\n" % (self.command, self.path, self.headers.get("Accept", ""),
                                         self.headers.get("Authorization", "")))

    def file_bytes(self, name):
        with open(os.path.join(self.server.folder, name), "rb") as f:
            return f.read()

    def do_GET(self):
        self.record()
        self.path_name = urllib.parse.unquote(self.path)
        for prefix in ("/nolength/", "/dropped/", "/stalled/", "/page404/"):
            if self.path_name.startswith(prefix):
                return self.misbehave(prefix, self.path_name[len(prefix):])
        return super().do_GET()

    def misbehave(self, prefix, name):
        if prefix == "/page404/":
            page = b"<HTML><HEAD><TITLE>404 Not Found</TITLE></HEAD><BODY>gone</BODY></HTML>"
            self.send_response(200)
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page)
            return
        data = self.file_bytes(name)
        self.send_response(200)
        if prefix != "/nolength/":
            self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if prefix == "/stalled/":
            self.wfile.flush()
            time.sleep(3600)
        elif prefix == "/dropped/":
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.connection.shutdown(2)
            self.close_connection = True
        else:
            self.wfile.write(data)

    def translate_path(self, path):
        path = urllib.parse.unquote(path.split("?", 1)[0].split("#", 1)[0])
        parts = [p for p in path.split("/") if p and p not in (".", "..")]
        return os.path.join(self.server.folder, *parts)


def main():
    port, folder, log_file = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.daemon_threads = True
    server.folder = folder
    server.log_file = log_file
    server.serve_forever()


if __name__ == "__main__":
    main()
