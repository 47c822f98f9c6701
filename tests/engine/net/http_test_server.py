#!/usr/bin/env python3
"""Local HTTP or HTTPS server for the engine's network tests.

Listens on 127.0.0.1 on a free port, prints "PORT <n>" once ready, and exits when its standard
input closes (so a crashed test leaves no server behind).
"""
import argparse
import http.server
import os
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    files_dir = None

    def log_message(self, *args):
        pass

    def reply(self, code, body, content_type="text/plain", length=True, extra=None):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        query = urllib.parse.parse_qs(url.query)
        try:
            if url.path == "/text":
                return self.reply(200, b"hello from the test server")
            if parts[0] == "status":
                code = int(parts[1])
                return self.reply(code, ("status %d" % code).encode())
            if parts[0] == "bytes":  # a body with a declared length
                n = int(parts[1])
                return self.reply(200, bytes(i % 251 for i in range(n)), "application/octet-stream")
            if parts[0] == "stream":  # no length: the body ends when the connection closes
                return self.reply(200, b"s" * int(parts[1]), length=False)
            if url.path == "/slow":  # 50 bytes, one every 0.1 s
                self.send_response(200)
                self.send_header("Content-Length", "50")
                self.end_headers()
                for _ in range(50):
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(0.1)
                return
            if parts[0] == "redirect":  # a chain of n redirects ending in "landed"
                n = int(parts[1])
                if n <= 0:
                    return self.reply(200, b"landed")
                return self.reply(302, b"", extra={"Location": "/redirect/%d" % (n - 1)})
            if url.path == "/redirect-to":
                return self.reply(302, b"", extra={"Location": query["url"][0]})
            if parts[0] == "files" and self.files_dir and len(parts) == 2:
                path = os.path.join(self.files_dir, os.path.basename(parts[1]))
                if os.path.isfile(path):
                    with open(path, "rb") as f:
                        return self.reply(200, f.read(), "application/json")
            return self.reply(404, b"not found")
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # clients that hang up or fail the handshake are part of the tests


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--files")
    args = parser.parse_args()
    Handler.files_dir = args.files
    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    def watch_parent():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_parent, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
