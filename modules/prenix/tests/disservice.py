#!/usr/bin/python3
"""A local HTTPS stand-in for the partners' services of the tests (DIS documents, MetaData token and data).

Options: --port N (0: a free one), --cert CERT KEY, --root DIR, --slow SECONDS.
A POST to /<name>/... answers the file DIR/<name>.xml (empty when missing) with the status
in DIR/<name>.status (default 200); "@DAT@" in the file becomes the day the request's <Dat>
names. The answer named "slow" waits --slow seconds first. Every request is appended to
DIR/requests.jsonl (method, path, headers, body). Prints READY and the port once it listens
on 127.0.0.1.
"""
import argparse
import http.server
import json
import os
import re
import ssl
import sys
import time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--port', type=int, default=0)
    ap.add_argument('--cert', nargs=2, required=True)
    ap.add_argument('--root', required=True)
    ap.add_argument('--slow', type=float, default=0)
    ap.add_argument('--key', default='')  # taken for the update tests' launcher, unused
    a = ap.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_POST(self):
            n = int(self.headers.get('Content-Length', '0'))
            body = self.rfile.read(n)
            with open(os.path.join(a.root, 'requests.jsonl'), 'a') as f:
                f.write(json.dumps({'method': self.command, 'path': self.path,
                                    'headers': dict(self.headers.items()),
                                    'body': body.decode('utf-8', 'replace')}) + '\n')
            name = self.path.strip('/').split('/', 1)[0]
            if name == 'slow':
                time.sleep(a.slow)
            answer = b''
            status = 200
            path = os.path.join(a.root, name + '.xml')
            if re.fullmatch(r'[a-z0-9]+', name) and os.path.isfile(path):
                with open(path, 'rb') as f:
                    answer = f.read()
                sp = os.path.join(a.root, name + '.status')
                if os.path.isfile(sp):
                    with open(sp) as f:
                        status = int(f.read().strip())
            m = re.search(rb'<Dat>([^<]*)</Dat>', body)
            if m:
                answer = answer.replace(b'@DAT@', m.group(1))
            try:
                self.send_response(status)
                self.send_header('Content-Type', 'application/soap+xml; charset=utf-8')
                self.send_header('Content-Length', str(len(answer)))
                self.end_headers()
                self.wfile.write(answer)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass

    server = http.server.ThreadingHTTPServer(('127.0.0.1', a.port), Handler)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(a.cert[0], a.cert[1])
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print('READY', server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    sys.exit(main())
