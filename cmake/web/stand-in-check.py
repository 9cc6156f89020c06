#!/usr/bin/env python3
"""Loads the stand-in page in headless Chromium and checks that the game starts: no uncaught
exception on the console, and a screenshot that is not blank. Used by `ctest --preset web` until the
page's own browser test is in the tree.

    stand-in-check.py <build/web> <screenshot.png>
"""
import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading

web_dir, shot = sys.argv[1], sys.argv[2]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=web_dir)
handler.log_message = lambda *args: None
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
url = "http://127.0.0.1:%d/index.html" % server.server_address[1]

with tempfile.TemporaryDirectory() as profile:
    args = ["chromium", "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
            "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--window-size=1280,800",
            "--enable-logging=stderr", "--v=0", "--virtual-time-budget=20000", "--screenshot=" + shot, url]
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")
    if os.path.exists(shot):
        os.remove(shot)
    run = subprocess.run(args, capture_output=True, text=True, timeout=300)
server.shutdown()

console = [line[line.find("CONSOLE"):] for line in run.stderr.splitlines() if "CONSOLE" in line]
print("\n".join(console))
if any("Uncaught" in line for line in console):
    sys.exit("stand-in-check: the page threw an uncaught exception")
# A blank or single-colour 1280x800 picture compresses to a few kilobytes; the menu is far larger.
if not os.path.exists(shot) or os.path.getsize(shot) < 100_000:
    sys.exit("stand-in-check: no picture, or a blank one, in " + shot)
print("stand-in-check: the page started; picture in " + shot)
