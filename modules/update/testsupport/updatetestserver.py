#!/usr/bin/python3
"""A local HTTPS update service for the update tests.

Options: --port N (0: a free one), --cert CERT KEY, --root DIR (files served by DownLoad.php
?file=<path>, UpdateFileList.php answers the file "list.txt" of DIR), --key HEX (the 16-byte key
of the connection list), --slow SECONDS (DownLoad.php of "slow.dll" waits that long).
ConnSave.php stores the decrypted text in DIR/conn.txt and answers " OK "; ConnLoad.php answers
the stored entries joined by ";". Prints READY and the port once it listens on 127.0.0.1.
"""
import argparse
import base64
import http.server
import os
import ssl
import sys
import time
import urllib.parse

from cryptography.hazmat.primitives.ciphers.aead import AESGCM


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--port', type=int, default=0)
    ap.add_argument('--cert', nargs=2, required=True)
    ap.add_argument('--root', required=True)
    ap.add_argument('--key', default='')
    ap.add_argument('--slow', type=float, default=0)
    a = ap.parse_args()
    key = bytes.fromhex(a.key) if a.key else b''

    def opened(cb):
        raw = base64.b64decode(cb)
        return AESGCM(key).decrypt(raw[:12], raw[12:], None).decode('utf-8')

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def answer(self, status, body, length=True):
            self.send_response(status)
            if length:
                self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            if self.command != 'HEAD':
                self.wfile.write(body)

        def do_HEAD(self):
            self.do_GET()

        def do_POST(self):
            n = int(self.headers.get('Content-Length', '0'))
            body = self.rfile.read(n)
            self.answer(200, b'POST:' + body)

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            q = urllib.parse.parse_qs(url.query)
            name = url.path.rsplit('/', 1)[-1]
            if name == 'UpdateFileList.php':
                with open(os.path.join(a.root, 'list.txt'), 'rb') as f:
                    return self.answer(200, f.read())
            if name == 'DownLoad.php':
                rel = q.get('file', [''])[0]
                if rel.endswith('slow.dll') and a.slow:
                    time.sleep(a.slow)
                path = os.path.normpath(os.path.join(a.root, rel))
                if not path.startswith(os.path.abspath(a.root)) or not os.path.isfile(path):
                    return self.answer(404, b'')
                with open(path, 'rb') as f:
                    return self.answer(200, f.read())
            if name == 'ConnSave.php':
                text = opened(q['cb'][0])
                with open(os.path.join(a.root, 'conn.txt'), 'w') as f:
                    f.write(text)
                return self.answer(200, b'  OK \r\n')
            if name == 'ConnLoad.php':
                ws = opened(q['cb'][0]).rstrip('\r\n')
                try:
                    with open(os.path.join(a.root, 'conn.txt')) as f:
                        parts = f.read().rstrip('\r\n').split(',')
                except FileNotFoundError:
                    parts = []
                body = ';'.join(parts[1:]) if parts and parts[0] == ws else ''
                return self.answer(200, body.encode())
            if name == 'nolength':
                self.send_response(200)
                self.end_headers()
                self.wfile.write(b'x' * 10000)
                self.close_connection = True
                return
            if name == 'big':
                return self.answer(200, b'y' * 20000)
            if name == 'missing':
                return self.answer(404, b'<html>nema</html>')
            return self.answer(200, b'')

    server = http.server.ThreadingHTTPServer(('127.0.0.1', a.port), Handler)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(a.cert[0], a.cert[1])
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print('READY', server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    sys.exit(main())
