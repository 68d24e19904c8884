#!/usr/bin/python3
"""Plays the browser build in headless Chromium as a person would.

Serves build/web/site on 127.0.0.1 (a port the system picks), opens it, presses Play with a
gamepad (the browser's Gamepad API, played by a script), earns five diamonds with the sponsor card,
chooses one player and the first level, plays 20 s with the keys, checks the canvas shows the level
by its colours, switches to full screen and back with F11 and leaves the level (which keeps its
replay). Reloads the page, finds the replay in the Replays list and in the storage, plays it (the
canvas shows level 1 again) and leaves it, taps Play with a finger and checks the diamonds are
still there. Then opens it once more with a browser that refuses its storage (IndexedDB throws, as
when a browser blocks it) and checks the main menu says so in its line at the top and the game
plays on. Every wait is for a condition, with a bounded timeout.

    tests/web/browser_test.py [SITE_FOLDER] [--shots FOLDER]

Prints '1 passed, 0 failed' or '0 passed, 1 failed' last; the exit code says the same.
"""
import argparse
import io
import os
import re
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import web_serve  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# The page is 1280x720; the menus are laid out for it (headless Chromium's window is the page
# plus 143 pixels of browser frame).
WIDTH, HEIGHT = 1280, 720
FRAME_LINE = re.compile(r"frame rate: ([0-9.]+) fps in (\w+)")

# Where a person clicks, in page pixels, found on the screenshots of each screen.
MAIN_PLAY = (640, 310)
LEVELS_VIDEO = (1140, 60)
LEVELS_DIAMONDS = (100, 40, 160, 80)  # the box around the diamond count
CARD_CLOSE = (640, 570)
LEVELS_ONE_PLAYER = (445, 318)
LEVELS_PLAY = (640, 678)
GREEN_BUTTON = (38, 174, 96)  # Play, on the main menu and the levels (dimmed while a card is over it)
MAIN_REPLAYS = (1090, 540)
REPLAYS_FIRST_ROW = (640, 170)
REPLAYS_BACK = (1060, 622)
ROW_GREY = (47, 58, 69)  # a row of the Replays list (the window behind it is darker)
PAUSE_MENU = (640, 550)  # the pause window's Menu button
SAVES_NOTICE = (0, 10, 1280, 38)  # the strip at the top where the menu says the storage was refused
NOTICE_ORANGE = (255, 176, 138)


# A gamepad in the Gamepad API's standard layout, which the page's script holds and presses (headless
# Chromium has none of its own).
FAKE_PAD = """
window.scriptedPad = {id: "Scripted pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
    timestamp: 1, axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, function () { return {pressed: false, touched: false, value: 0}; })};
navigator.getGamepads = function () { return [window.scriptedPad, null, null, null]; };
window.padButton = function (i, down) {
    scriptedPad.buttons[i] = {pressed: down, touched: down, value: down ? 1 : 0};
    scriptedPad.timestamp += 1;
};
window.addEventListener("load", function () {
    var e = new Event("gamepadconnected");
    e.gamepad = window.scriptedPad;
    window.dispatchEvent(e);
});
"""
PAD_A = 0  # the bottom face button


class Failure(Exception):
    pass


class Page:
    def __init__(self, url, shots):
        options = webdriver.ChromeOptions()
        for arg in ("--headless=new", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
                    f"--window-size={WIDTH},{HEIGHT + 143}", "--autoplay-policy=user-gesture-required"):
            options.add_argument(arg)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(options=options)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FAKE_PAD})
        self.url = url
        self.shots = shots
        self.scene = None
        self.rates = {}  # scene -> frame rates printed there
        self.errors = []

    def refuse_storage(self):
        """From the next page load on, the browser refuses IndexedDB as it does when storage is blocked."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            IDBFactory.prototype.open = function () {
                throw new DOMException("The user denied permission to access the database.", "SecurityError");
            };"""})

    def open(self):
        self.scene = None
        self.driver.get(self.url)
        size = self.driver.execute_script("return [innerWidth, innerHeight]")
        if size != [WIDTH, HEIGHT]:
            raise Failure(f"the page is {size[0]}x{size[1]}, not {WIDTH}x{HEIGHT}")

    def read_console(self):
        for entry in self.driver.get_log("browser"):
            text = entry["message"]
            m = FRAME_LINE.search(text)
            if m:
                self.scene = m.group(2)
                self.rates.setdefault(self.scene, []).append(float(m.group(1)))
            elif entry["level"] == "SEVERE" and "favicon" not in text:
                self.errors.append(text)

    def wait_for_scene(self, name, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.read_console()
            if self.errors:
                raise Failure("the page reported: " + self.errors[0])
            if self.scene == name:
                return
            time.sleep(0.2)
        raise Failure(f"no {name} within {timeout} s (last scene: {self.scene})")

    def click(self, point):
        canvas = self.driver.find_element("id", "canvas")
        rect = canvas.rect
        ActionChains(self.driver).move_to_element_with_offset(
            canvas, point[0] - rect["width"] / 2, point[1] - rect["height"] / 2).click().perform()

    def tap(self, point):
        """A finger on the page and off it again."""
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        touch = {"x": point[0], "y": point[1]}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [touch]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def pad_press(self, button):
        """Holds a button of the scripted gamepad for a frame line (a second), then lets it go for one."""
        self.driver.execute_script(f"padButton({button}, true)")
        self.wait_frames(1)
        self.driver.execute_script(f"padButton({button}, false)")
        self.wait_frames(1)

    def press(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def saved_replays(self):
        """The replays in the page's save folder, as the browser's storage gave them back."""
        return self.driver.execute_script("""
            try { return FS.readdir("/saves/replays").filter(function (n) { return n.endsWith(".replay"); }); }
            catch (e) { return []; }""")

    def full_screen(self):
        return self.driver.execute_script("return document.fullscreenElement ? document.fullscreenElement.id : ''")

    def hold_keys(self, keys, seconds):
        actions = ActionChains(self.driver)
        for k in keys:
            actions.key_down(k)
        actions.perform()
        self.wait_frames(seconds)
        actions = ActionChains(self.driver)
        for k in keys:
            actions.key_up(k)
        actions.perform()

    def wait_frames(self, seconds):
        """Waits until the game has printed `seconds` more lines of its frame counter (one a second)."""
        self.read_console()
        seen = sum(len(r) for r in self.rates.values())
        deadline = time.monotonic() + seconds * 4 + 10
        while sum(len(r) for r in self.rates.values()) < seen + seconds:
            if time.monotonic() > deadline:
                raise Failure(f"the game stopped counting frames (in {self.scene})")
            time.sleep(0.2)
            self.read_console()

    def picture(self, name):
        from PIL import Image
        png = self.driver.get_screenshot_as_png()
        if self.shots:
            with open(os.path.join(self.shots, name + ".png"), "wb") as f:
                f.write(png)
        return Image.open(io.BytesIO(png)).convert("RGB")

    def close(self):
        self.driver.quit()


def share_near(picture, colour, tolerance=40):
    """The share of the picture's pixels within `tolerance` of `colour` on every channel."""
    small = picture.resize((160, 90))
    near = sum(1 for p in small.getdata() if all(abs(a - b) <= tolerance for a, b in zip(p, colour)))
    return near / (160 * 90)


def pixel_near(picture, point, colour, tolerance=40):
    p = picture.getpixel(point)
    return all(abs(a - b) <= tolerance for a, b in zip(p, colour))


def differs(a, b):
    """The mean difference of two equal crops, per channel (0 to 255)."""
    pa, pb = list(a.getdata()), list(b.getdata())
    return sum(abs(x - y) for p, q in zip(pa, pb) for x, y in zip(p, q)) / (3 * len(pa))


def notice_shown(menu):
    """Whether the strip holds the notice's letters (thin: counted at full size, not scaled down)."""
    strip = list(menu.crop(SAVES_NOTICE).getdata())
    near = sum(1 for p in strip if all(abs(a - b) <= 30 for a, b in zip(p, NOTICE_ORANGE)))
    return near / len(strip) > 0.01


def to_levels(page, how, shot="main-menu", refused=False):
    """From the main menu to the levels, pressing Play by `how`: click, tap or pad."""
    page.wait_for_scene("Main_level")
    page.wait_frames(1)
    menu = page.picture(shot)
    if not pixel_near(menu, MAIN_PLAY, GREEN_BUTTON):
        raise Failure(f"no green Play button at {MAIN_PLAY}: {menu.getpixel(MAIN_PLAY)}")
    if notice_shown(menu) != refused:
        raise Failure("the menu says the storage was refused" if not refused
                      else "the menu does not say the browser refused its storage")
    if how == "pad":
        page.pad_press(PAD_A)  # shows where the menu's focus is, on Play
        page.pad_press(PAD_A)
    elif how == "tap":
        page.tap(MAIN_PLAY)
    else:
        page.click(MAIN_PLAY)
    page.wait_for_scene("Levels_level", 20)
    page.wait_frames(1)
    return page.picture("levels").crop(LEVELS_DIAMONDS)


def earn_diamonds(page):
    """Watches the sponsor card to its end and closes it; the count of diamonds after that."""
    page.click(LEVELS_VIDEO)
    deadline = time.monotonic() + 60
    while True:
        page.wait_frames(1)
        if pixel_near(page.picture("card"), LEVELS_PLAY, GREEN_BUTTON, 20):
            break  # the card is closed: the screen behind it is bright again
        if time.monotonic() > deadline:
            raise Failure("the sponsor card did not close")
        page.click(CARD_CLOSE)  # does nothing before the countdown ends
    page.wait_frames(1)
    return page.picture("levels-earned").crop(LEVELS_DIAMONDS)


def play(page):
    page.open()
    before = to_levels(page, "pad")
    earned = earn_diamonds(page)
    if differs(before, earned) < 5:
        raise Failure("the diamond count did not change after the sponsor card")

    page.click(LEVELS_ONE_PLAYER)
    page.wait_frames(1)
    page.click(LEVELS_PLAY)
    page.wait_for_scene("Game_level")

    # 20 s of play: walk right and shoot, walk left and shoot.
    for keys in (("d", " "), ("a", " ")) * 2:
        page.hold_keys(keys, 5)
    level = page.picture("level-1")
    if page.scene != "Game_level":
        raise Failure(f"left the level during play, now in {page.scene}")

    for want in ("canvas", ""):
        page.press(Keys.F11)
        page.wait_frames(1)
        if page.full_screen() != want:
            raise Failure(f"F11 did not {'enter' if want else 'leave'} full screen")

    # Leaving the level keeps its replay.
    page.press(Keys.ESCAPE)
    page.wait_frames(1)
    page.click(PAUSE_MENU)
    page.wait_for_scene("Levels_level", 20)
    if not page.saved_replays():
        raise Failure("no replay in the save folder after leaving the level")
    return level, before, earned


def check_level(level):
    # The first level's dusk sky (purple to orange) and the dark road make up most of the picture.
    problems = []
    sky = share_near(level, (90, 60, 90), 50) + share_near(level, (200, 120, 100), 50)
    road = share_near(level, (50, 50, 60), 30)
    if sky < 0.10:
        problems.append(f"little of the dusk sky ({sky:.0%})")
    if road < 0.05:
        problems.append(f"little of the road ({road:.0%})")
    if problems:
        raise Failure("the canvas does not show level 1: " + ", ".join(problems))


def check_replay_kept(page):
    """After the reload: the replay is in the storage and the list, and plays level 1 in the canvas."""
    page.wait_for_scene("Main_level")
    page.wait_frames(1)
    if not page.saved_replays():
        raise Failure("the replay kept before the reload is not in the storage after it")
    page.click(MAIN_REPLAYS)
    page.wait_frames(1)
    if not pixel_near(page.picture("replays"), REPLAYS_FIRST_ROW, ROW_GREY, 12):
        raise Failure("the Replays list shows no replay after the reload")
    page.click(REPLAYS_FIRST_ROW)
    page.wait_for_scene("Game_level", 20)
    page.wait_frames(2)
    try:
        check_level(page.picture("replay"))
    except Failure as e:
        raise Failure("the replay: " + str(e))
    page.press(Keys.ESCAPE)
    page.wait_for_scene("Main_level", 20)
    page.wait_frames(1)
    page.click(REPLAYS_BACK)


def check_kept(page, before, earned):
    page.open()
    check_replay_kept(page)
    kept = to_levels(page, "tap")
    if differs(kept, earned) > 3 or differs(kept, before) < 5:
        raise Failure("after the reload the diamond count is not the one earned before it")


def check_refused(page):
    page.refuse_storage()
    page.open()
    to_levels(page, "click", "main-menu-refused", refused=True)  # and the game plays on, to the levels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site", nargs="?", default=os.path.join(here, "..", "..", "build", "web", "site"))
    parser.add_argument("--shots", help="folder to keep the screenshots in")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    server = web_serve.make_server(args.site, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/?fps"
    page = Page(url, args.shots)
    try:
        started = time.monotonic()
        level, before, earned = play(page)
        check_level(level)
        check_kept(page, before, earned)
        check_refused(page)
        for scene, rates in page.rates.items():
            steady = rates[1:] or rates
            print(f"{scene}: {min(steady):.0f} to {max(steady):.0f} fps, median {sorted(steady)[len(steady) // 2]:.0f}")
        print(f"browser: played, checked and reloaded in {time.monotonic() - started:.0f} s")
        print("1 passed, 0 failed")
        return 0
    except Failure as e:
        print(f"FAILED: {e}")
        print("0 passed, 1 failed")
        return 1
    finally:
        page.close()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
