#!/usr/bin/python3
"""The browser build's frame rates in headless Chromium, by the game's own counter.

    bench/web/frame_rates.py [SITE_FOLDER] [--seconds N] [--wave W] [--shots FOLDER]

Serves the page on 127.0.0.1 (a port the system picks) and reads the frame-rate lines the game prints
each second with ?fps. First the main menu for N seconds; then level 4 with four players from wave W
(12, its largest, by default), played by the autopilot in the page's canvas (--autoplay --watch), for
N seconds. For the level the page is a copy of the real one that passes those options and starts
the level's wave counter at W; the game, its data and its libraries are the same.

Prints the first-frame time after the page load and, per part, the lowest, median and highest rate.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import threading

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "web"))
sys.path.insert(0, os.path.join(here, "..", "..", "scripts"))
import browser_test  # noqa: E402
import web_serve  # noqa: E402

LEVEL_ARGUMENTS = '"--scene", "Game_level4", "--players", "4", "--autoplay", "--watch", "--seed", "1"'

# Run before main(): the level's wave counter starts at the wave asked for.
FROM_WAVE = """
    onRuntimeInitialized: function () {
      document.getElementById("loading").style.display = "none";
      var path = "/holdout/scenes/Game_level4.json";
      var scene = JSON.parse(FS.readFile(path, {encoding: "utf8"}));
      var set = 0;
      (function walk(objects) {
        (objects || []).forEach(function (o) {
          (o.components || []).forEach(function (c) {
            if (c.type === "GameManagerScr") { c.CurrentWave = %d; set++; }
          });
          walk(o.children);
        });
      })(scene.objects);
      if (set !== 1) throw new Error("no single wave counter in " + path);
      FS.unlink(path);  // the packed data's files are read-only: this one is replaced
      FS.writeFile(path, JSON.stringify(scene));
    },
"""


# Notes when the page printed its first frame rate, on the page's own clock (the driver's log
# entries carry the time they were fetched, not the time they were printed).
FIRST_LINE = """
(function () {
    var log = console.log;
    console.log = function (text) {
        if (window.firstRateAt === undefined && String(text).indexOf("frame rate:") >= 0) {
            window.firstRateAt = performance.now();
        }
        return log.apply(console, arguments);
    };
})();
"""


def level_page(site, wave):
    """A folder with the site's files and a page that opens level 4 with four players at that wave."""
    folder = tempfile.mkdtemp(prefix="holdout-rates-")
    for name in os.listdir(site):
        if name != "index.html":
            os.symlink(os.path.join(os.path.abspath(site), name), os.path.join(folder, name))
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        page = f.read()
    start = page.index("    onRuntimeInitialized:")
    end = page.index("    },", start) + len("    },\n")
    page = page[:start] + FROM_WAVE % wave + page[end:]
    page = page.replace('arguments: ["--data-dir", saveFolder]',
                        'arguments: ["--data-dir", saveFolder, ' + LEVEL_ARGUMENTS + ']')
    if LEVEL_ARGUMENTS not in page:
        raise SystemExit("the page's arguments were not found: has web/index.html changed?")
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    return folder


def measure(folder, scene, seconds, shots):
    server = web_serve.make_server(folder, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    page = browser_test.Page(f"http://127.0.0.1:{server.server_address[1]}/?fps", shots)
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_LINE})
    try:
        page.open()
        page.wait_for_scene(scene, 120)
        # The first line counts the loop's first second: the first frame came a second before it.
        first = page.driver.execute_script("return window.firstRateAt") / 1000 - 1
        page.rates.clear()
        page.wait_frames(seconds)
        rates = page.rates.get(scene, [])
        page.picture(scene)
        if page.scene != scene or not rates:
            raise browser_test.Failure(f"left {scene} while measuring (now in {page.scene})")
        return first, rates
    finally:
        page.close()
        server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site", nargs="?", default=os.path.join(here, "..", "..", "build", "web", "site"))
    parser.add_argument("--seconds", type=int, default=20)
    parser.add_argument("--wave", type=int, default=12)
    parser.add_argument("--shots", help="folder to keep a screenshot of each part in")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    print(f"load average: {os.getloadavg()[0]:.1f}")
    try:
        first, menu = measure(args.site, "Main_level", args.seconds, args.shots)
        print(f"main menu: the first frame {first:.2f} s after the page load began")
        folder = level_page(args.site, args.wave)
        try:
            _, level = measure(folder, "Game_level4", args.seconds, args.shots)
        finally:
            shutil.rmtree(folder)
    except browser_test.Failure as e:
        print(f"FAILED: {e}")
        return 1
    for name, rates in (("main menu", menu), (f"level 4, four players, wave {args.wave}", level)):
        print(f"{name}: {min(rates):.0f} / {statistics.median(rates):.0f} / {max(rates):.0f} fps "
              f"(lowest / median / highest of {len(rates)} s)")
    print(f"load average: {os.getloadavg()[0]:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
