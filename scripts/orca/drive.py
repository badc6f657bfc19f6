#!/usr/bin/python3
"""Drives the application under Orca with xdotool and reads what Orca said from its debug file.

Usage: drive.py DEBUG_FILE APP_PID explore STEP... | drive.py DEBUG_FILE APP_PID check
"""
import re
import subprocess
import sys
import time

import pyatspi

DEBUG_FILE = sys.argv[1]
APP_PID = int(sys.argv[2])
# SPEECH OUTPUT: 'text' {voice} (a key's echo: 'tab ' {voice}; another voice: 'text' voice=NAME{...})
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\{")


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for a in desktop:
        try:
            if a is not None and a.get_process_id() == APP_PID:
                return a
        except Exception:
            pass
    return None


def showing(o):
    try:
        return o.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(o, depth=0):
    if o is None or not showing(o) and depth > 0:
        return
    yield o, depth
    for child in o:
        yield from walk(child, depth + 1)


def extents(o):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def dump():
    a = app()
    if a is None:
        print('(no application)')
        return
    for o, d in walk(a):
        st = o.getState()
        flags = ''.join(f for f, s in (('F', pyatspi.STATE_FOCUSABLE), ('*', pyatspi.STATE_FOCUSED)) if st.contains(s))
        try:
            e = extents(o)
        except Exception:
            e = None
        print('  ' * d + f'[{o.getRoleName()}] {o.name!r} {e} {flags}')


def find(name, role=None):
    a = app()
    if a is None:
        return None
    for o, _ in walk(a):
        if o.name == name and (role is None or o.getRoleName() == role):
            x, y, w, h = extents(o)
            if w > 0 and h > 0:
                return o
    return None


def wait_for(name, role=None, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        o = find(name, role)
        if o is not None:
            return o
        time.sleep(0.2)
    return None


def speech_offset():
    with open(DEBUG_FILE, 'rb') as f:
        f.seek(0, 2)
        return f.tell()


def speech_since(offset):
    with open(DEBUG_FILE, 'rb') as f:
        f.seek(offset)
        text = f.read().decode('utf-8', 'replace')
    return [m.group(1) for m in map(SPEECH.search, text.splitlines()) if m]


def settle(offset, quiet=0.8, first=2.0, limit=6.0):
    """What Orca said since offset, once it has been quiet for a moment (or said nothing)."""
    start = time.time()
    said = []
    last_change = start
    while time.time() - start < limit:
        time.sleep(0.1)
        now = speech_since(offset)
        if now != said:
            said, last_change = now, time.time()
        # Orca's echo of the key pressed comes at once; what the key did may come later.
        if words(said) and time.time() - last_change >= quiet:
            break
        if not words(said) and time.time() - start >= first:
            break
    return said


def xdo(*args):
    subprocess.run(['xdotool', *args], check=True)


def click(o):
    x, y, w, h = extents(o)
    xdo('mousemove', str(x + w // 2), str(y + h // 2), 'click', '1')


def step(action):
    off = speech_offset()
    kind, _, arg = action.partition(':')
    if kind == 'key':
        xdo('key', arg)
    elif kind == 'click':
        o = wait_for(arg, timeout=5)
        if o is None:
            print(f'  (nothing named {arg!r})')
            return
        click(o)
    elif kind == 'role':  # role:ROLE:N, the Nth (from 0) shown widget of that role
        role, _, n = arg.partition(':')
        found = [o for o, _ in walk(app()) if o.getRoleName() == role and extents(o)[2] > 0]
        click(found[int(n or 0)])
    elif kind == 'set':  # set:ROLE:N:TEXT, the text of the Nth field of that role, set at once
        role, n, text = arg.split(':', 2)
        found = [o for o, _ in walk(app()) if o.getRoleName() == role and extents(o)[2] > 0]
        found[int(n)].queryEditableText().setTextContents(text)
    elif kind == 'type':
        xdo('type', '--delay', '30', arg)
    elif kind == 'dump':
        dump()
        return
    elif kind == 'sleep':
        time.sleep(float(arg))
        return
    said = settle(off)
    print(f'{action}: ' + ' | '.join(repr(s) for s in said))


def focus_window():
    # Only the top-level window: the launch video plays in a native child window, and keys sent
    # while that child holds the X focus reach none of the widgets.
    out = subprocess.run(['xdotool', 'search', '--maxdepth', '1', '--pid', str(APP_PID)],
                         capture_output=True, text=True).stdout.split()
    for w in out:
        subprocess.run(['xdotool', 'windowfocus', w], stderr=subprocess.DEVNULL)


KEY_ECHO = re.compile(r'^\S+ $')  # Orca echoing a key: 'tab ', 'return '


def words(said):
    """What Orca said, without its echo of the keys pressed."""
    return [s for s in said if not KEY_ECHO.match(s)]


results = []


def report(name, ok, said, note=''):
    results.append(ok)
    print(f"{'PASS' if ok else 'FAIL'}  {name}{(' (' + note + ')') if note else ''}")
    print('      Orca said: ' + (' | '.join(repr(s) for s in said) if said else '(nothing)'))


# A key that moves the focus is answered at once; a new screen floods Orca with events, and it
# may take it seconds to speak.
SCREEN = dict(quiet=1.5, first=10.0, limit=15.0)


def press(key, **wait):
    off = speech_offset()
    xdo('key', key)
    return settle(off, **wait)


def tap(o, **wait):
    off = speech_offset()
    click(o)
    return settle(off, **wait)


def shown_names(role=None):
    return {o.name for o, _ in walk(app()) if o.name and (role is None or o.getRoleName() == role)}


def on_charter():
    return find('历史航段', 'push button') is not None


def back_home():
    back = find('返回', 'push button')
    if back is not None:
        click(back)
    return wait_for('我要包机', 'push button', timeout=5) is not None


def check_home():
    home = shown_names('push button')
    said = []
    named = 0
    for _ in range(3):
        now = press('Tab')
        said += now
        if any(n in s for s in words(now) for n in home):
            named += 1
    report('Tab on the home page says the buttons\' names', named == 3, said,
           f'{named} of 3 Tabs named a button')

    said = []
    reached = False
    silent = 0
    for _ in range(12):
        now = press('Tab')
        said += now
        reached = any('我要包机' in s for s in words(now))
        silent = 0 if words(now) else silent + 1
        if reached or silent == 3:
            break
    opened = False
    if reached:
        said.append('--- Return:')
        said += press('Return', **SCREEN)
        opened = wait_for('历史航段', 'push button', timeout=5) is not None
    report('Tab to 我要包机 and Return opens it', reached and opened, said,
           'not reached by Tab' if not reached else ('' if opened else 'Return did not open it'))
    if opened and not back_home():
        print('      (could not go back to the home page)')

    button = wait_for('我要包机', 'push button', timeout=5)
    said = tap(button, **SCREEN) if button else []
    screen = on_charter() and shown_names() - home
    announced = bool(screen) and any(n in s for s in words(said) for n in screen)
    report('A screen opened by a tap (我要包机) is announced', announced, said)

    submit = find('提交', 'push button') if on_charter() else None
    tips = set()
    said = []
    if submit:
        off = speech_offset()
        click(submit)
        # The tip is a child of the window; it goes after a moment.
        end = time.time() + 3.0
        while time.time() < end and not tips:
            window = app()[0]
            tips = {o.name for o in window if o is not None and showing(o) and o.name
                    and o.getRoleName() in ('notification', 'alert')}
            time.sleep(0.05)
        said = settle(off, **SCREEN)
    spoken = any(t in s for s in words(said) for t in tips)
    report('A tip (提交 without a leg) is spoken as it shows', spoken, said,
           'tip shown: ' + (', '.join(tips) if tips else 'none seen'))


def check_alert():
    alert = wait_for('提示', 'alert', timeout=10)
    off = speech_offset()
    focus_window()
    said = settle(off, **SCREEN)
    heard = ' '.join(words(said))
    ok = alert is not None and '支付结果将在订单中显示' in heard and '确定' in heard
    report('An alert (提示: 支付结果将在订单中显示, 确定) is announced as it shows', ok, said,
           '' if alert else 'no alert shown')
    if not ok and alert is not None:
        said = press('Tab', **SCREEN)
        heard = ' '.join(words(said))
        report('... or once Tab is pressed', '支付结果将在订单中显示' in heard and '确定' in heard, said)
        results.pop()  # told, not counted: the alert must speak as it shows


if __name__ == '__main__':
    mode = sys.argv[3]
    if mode == 'alert':
        check_alert()
        sys.exit(0 if all(results) else 1)
    if wait_for('我要包机', 'push button', timeout=40) is None:
        print('FAIL  the home page did not show')
        sys.exit(1)
    focus_window()
    time.sleep(1.5)
    if mode == 'explore':
        for a in sys.argv[4:]:
            step(a)
    else:
        check_home()
        sys.exit(0 if all(results) else 1)
