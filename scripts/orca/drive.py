#!/usr/bin/python3
"""Drives the application under Orca with xdotool and reads what Orca said from its debug file.

Usage: drive.py DEBUG_FILE APP_PID explore STEP... | drive.py DEBUG_FILE APP_PID check|task|alert

A part (check, task, alert) first declares its checks (CHECKS) in $ORCA_CHECK_RESULTS, then
adds each check's result as it comes: a line "PART<TAB>STATUS<TAB>ID", STATUS one of PLAN,
PASS, FAIL, KNOWN LIMIT (what Orca itself cannot do; told, not counted). scripts/orca-check
fails a part that declared other checks than it expects or left one unreported. Each check also
prints its status, its title and what Orca said. task also reads the demo server's database,
$ORCA_CHECK_SERVER_DB.
"""
import json
import os
import re
import sqlite3
import subprocess
import sys
import threading
import time

PART = sys.argv[3] if len(sys.argv) > 3 else ''
RESULTS = os.environ.get('ORCA_CHECK_RESULTS')

# Every check of each part, by id, in the order they report. A check that cannot be done (what
# it needs failed before it) still reports, as FAIL with the reason.
CHECKS = {
    'check': [
        'home-tab-names',       # Tab on the home page says the buttons' names
        'home-tab-return',      # Tab to 我要包机 and Return opens it
        'history-back',         # back from 历史航段 the focus is on 历史航段
        'screen-title',         # a screen says its title as it opens
        'window-back',          # another window takes the keyboard and gives it back: the focus is kept
        'list-window-back',     # ... on a list screen just opened, where its rows came after its start
        'home-tap-announced',   # a screen opened by a tap is announced
        'tip-spoken',           # a tip is spoken as it shows
        'field-one-character',  # a field holding one character says it
        'field-whole',          # a field holding text says it whole
        'password-silent',      # a typed password is never spoken
        'word-answered',        # the word at a field's end, and in a password field, is answered
        'stars-score',          # an evaluation's stars are one Tab stop; Left changes the score and it is said
    ],
    'task': [
        'task-open',
        'task-from',
        'task-to',
        'task-date',
        'month-quick',          # 下个月 pressed as soon as the calendar has the focus: its month is said
        'month-said',           # after 下个月 the new month is said
        'group-one-tab',        # the calendar's days are one Tab stop, moved through by the arrows
        'task-passengers',
        'task-type',
        'task-submit',
    ],
    'alert': [
        'alert-focus',          # an alert that shows while a reader listens takes the focus
        'alert-announced',      # ... and is heard once the window has the keyboard
    ],
}


def record(status, check):
    if RESULTS:
        with open(RESULTS, 'a') as f:
            f.write(f'{PART}\t{status}\t{check}\n')


# Declared before anything that may fail: a driver that dies after this (at pyatspi's import,
# say) leaves its checks unreported, and the check fails on them.
for _check in CHECKS.get(PART, []):
    record('PLAN', _check)

import pyatspi  # noqa: E402  (after the declaration, see above)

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
    elif kind == 'tabto':  # tabto:TEXT, Tab until the focused control's name holds TEXT
        said = []
        for _ in range(60):
            o = focused()
            if o is not None and arg in (o.name or ''):
                break
            said += press('Tab')
        else:
            print(f'  (Tab never reached {arg!r})')
        print(f'{action}: ' + ' | '.join(repr(s) for s in said))
        return
    elif kind == 'login':  # on the login screen: the demo member's number and password, 登录
        s = Step('log-in', 'log in')
        ok = log_in(s, then=None)
        print(f'{action}: ' + ' | '.join(repr(x) for x in s.said) + ('' if ok else ' (' + '; '.join(s.problems) + ')'))
        return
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


results = {}  # check id -> status


def report(check, name, ok, said, note='', known=False):
    """ok: done as it should be; known: not done, for a reason in Orca itself (not counted)."""
    status = 'PASS' if ok else 'KNOWN LIMIT' if known else 'FAIL'
    # A check not declared, or reported twice, is failed by the tally (orca-check).
    results[check] = status
    record(status, check)
    print(f"{status}  {name}{(' (' + note + ')') if note else ''}")
    print('      Orca said: ' + (' | '.join(repr(s) for s in said) if said else '(nothing)'))
    sys.stdout.flush()


def report_unreached(why='not reached: what it needs failed before it'):
    """Each declared check the part did not come to fails, saying why."""
    for check in CHECKS.get(PART, []):
        if check not in results:
            report(check, check, False, [], why)


def all_done():
    return 'FAIL' not in results.values()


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
    report('home-tab-names', 'Tab on the home page says the buttons\' names', named == 3, said,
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
    titles = {}
    if reached:
        said.append('--- Return:')
        off = speech_offset()
        xdo('key', 'Return')
        opened = wait_for('历史航段', 'push button', timeout=10) is not None
        titles['我要包机'] = settle(off, **SCREEN)
        said += titles['我要包机']
    report('home-tab-return', 'Tab to 我要包机 and Return opens it', reached and opened, said,
           'not reached by Tab' if not reached else ('' if opened else 'Return did not open it'))
    if opened:
        check_history_back(titles)
        check_screen_titles(titles)
        check_window_back()
    if on_charter() and not back_home():
        print('      (could not go back to the home page)')
    check_list_window_back()

    button = wait_for('我要包机', 'push button', timeout=5)
    said = tap(button, **SCREEN) if button else []
    screen = on_charter() and shown_names() - home
    announced = bool(screen) and any(n in s for s in words(said) for n in screen)
    report('home-tap-announced', 'A screen opened by a tap (我要包机) is announced', announced, said)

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
    report('tip-spoken', 'A tip (提交 without a leg) is spoken as it shows', spoken, said,
           'tip shown: ' + (', '.join(tips) if tips else 'none seen'))
    if on_charter() and not back_home():
        print('      (could not go back to the home page)')
    check_login_fields()


def check_history_back(titles):
    """Return on 历史航段, then on the history screen's 返回: the focus is back on 历史航段."""
    step = Step('history-back', 'Return on 历史航段, Return on its 返回: the focus is back on 历史航段, said')
    opener = named('历史航段', 'push button')
    if keys_until(step, opener, '历史航段', limit=20) is None:
        return step.done()
    off = speech_offset()
    xdo('key', 'Return')
    gone = wait_until(lambda: not on_charter(), timeout=10)
    titles['历史航段'] = settle(off, **SCREEN)
    step.said += titles['历史航段']
    if not step.need(gone, 'Return on 历史航段 did not open it'):
        return step.done()
    if keys_until(step, named('返回', 'push button'), 'its 返回', limit=20) is None:
        return step.done()
    off = speech_offset()
    xdo('key', 'Return')
    back = wait_until(on_charter, timeout=10)
    said = settle(off, **SCREEN)
    step.said.append('--- Return on 返回:')
    step.said += said
    if step.need(back, '返回 did not go back to the charter screen'):
        back_on(step, opener, '历史航段')
        step.need(heard(said, '历史航段'), 'Orca did not say 历史航段')
    return step.done()


def title_heard(said, title):
    """The screen's title said by itself, not as the name of the control that opened it."""
    return any(title in s and not re.search(r'push button\.?$', s) for s in words(said))


def check_screen_titles(titles):
    said = []
    missing = []
    for title in ('我要包机', '历史航段'):
        said += [f'--- {title} opens:'] + titles.get(title, [])
        if not title_heard(titles.get(title, []), title):
            missing.append(title if title in titles else f'{title} (not opened)')
    report('screen-title', 'A screen says its title as it opens (我要包机 and 历史航段, opened by Return)',
           not missing, said, ('not heard: ' + ', '.join(missing)) if missing else '')


def x_window(classname):
    """The X window of that class name, once it shows (None if it does not)."""
    try:
        out = subprocess.run(['xdotool', 'search', '--sync', '--classname', classname],
                             capture_output=True, text=True, timeout=10).stdout.split()
    except subprocess.TimeoutExpired:
        return None
    return out[0] if out else None


def active(o):
    return state(o, pyatspi.STATE_ACTIVE)


def check_window_back():
    """Another window takes the keyboard (as Alt+Tab to it does) and gives it back: the focus
    is where it was, and Tab goes on from there."""
    step = Step('window-back', 'Another window takes the keyboard and gives it back: the focus stays on '
                '历史航段, and Tab goes on from it')
    opener = named('历史航段', 'push button')
    if keys_until(step, opener, '历史航段', limit=20) is None:
        return step.done()
    key(step, 'Tab')
    next_one = describe(focused())
    key(step, 'shift+Tab')
    if not step.need(opener(focused()), f'Shift+Tab from {next_one} did not come back to 历史航段'):
        return step.done()
    if away_and_back(step) and back_on(step, opener, '历史航段'):
        key(step, 'Tab')
        step.need(describe(focused()) == next_one, f'the next Tab went to {describe(focused())}, not on to {next_one}')
    return step.done()


def away_and_back(step):
    """Another window (xmessage) takes the keyboard, as Alt+Tab to it does, and gives it back;
    False when either did not happen (the step says why)."""
    a = app()
    if not step.need(a is not None, 'the application is not on the accessibility bus'):
        return False
    frame = a[0]
    # xmessage names no process id on its window: it is found by its class name.
    other = subprocess.Popen(['xmessage', '-name', 'orcaCheckOther', '-geometry', '300x100+0+0',
                              'orca-check: another window'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        w = x_window('orcaCheckOther')
        if not step.need(w is not None, 'the other window (xmessage) did not show'):
            return False
        off = speech_offset()
        xdo('windowfocus', w)
        away = wait_until(lambda: not active(frame), timeout=5)
        step.said += ['--- away:'] + settle(off)
        if not step.need(away, 'the application\'s window stayed active with another window focused'):
            return False
        off = speech_offset()
        focus_window()
        back = wait_until(lambda: active(frame), timeout=5)
        step.said += ['--- back:'] + settle(off, **SCREEN)
        return step.need(back, 'the application\'s window did not become active again')
    finally:
        other.terminate()
        other.wait()


def check_list_window_back():
    """A list screen opened by keyboard (特价航段) starts on its 返回 and keeps it, no key
    pressed, while another window takes the keyboard and gives it back: the rows that came
    after it started take nothing."""
    step = Step('list-window-back', 'Tab to 特价航段 and Return: the focus is on 返回; another window takes the '
                'keyboard and gives it back: it is still on 返回')
    back = named('返回', 'push button')
    if keys_until(step, named('特价航段', 'push button'), '特价航段', limit=30) is None:
        return step.done()
    off = speech_offset()
    xdo('key', 'Return')
    rows = wait_until(lambda: find_by(lambda o: role(o) == 'list item'), timeout=15)
    step.said += ['--- Return:'] + settle(off, **SCREEN)
    if not step.need(rows is not None, 'Return on 特价航段 showed no list'):
        return step.done()
    f = focused()
    if step.need(f is not None and back(f), f'the focus is not on 返回 but on {describe(f)}') and away_and_back(step):
        back_on(step, back, '返回')
    if find('返回', 'push button') is not None:
        back_home()
    return step.done()


def said_alone(said, text):
    """text said as a whole word of an utterance ("1 selected", "13800138000."), not as part of
    a longer one."""
    edge = r'(?:^|[\s.,，:：])'
    pattern = re.compile(edge + re.escape(text) + r'(?=$|[\s.,，:：])')
    return any(pattern.search(s) for s in words(said))


def ask_word(o, offset, wait=5.0):
    """The word at offset as a reader asks for it when the caret moves by word: (text, start,
    end), or a text saying why there is none ('no answer in 5 s' when the application hangs)."""
    out = {}

    def ask():
        try:
            out['word'] = tuple(o.queryText().getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_WORD_START))
        except Exception as e:
            out['error'] = f'{type(e).__name__}: {e}'

    asker = threading.Thread(target=ask, daemon=True)
    asker.start()
    asker.join(wait)
    if asker.is_alive():
        return f'no answer in {wait:.0f} s'
    return out.get('word', out.get('error'))


def check_login_fields():
    """On the login screen (nobody is logged in): a field's text said whole, one character
    too, as Tab comes back to it, a typed password never said, and the word at the end of a
    field or in a password field answered."""
    checks = ('field-one-character', 'field-whole', 'password-silent', 'word-answered')
    centre = wait_for('个人中心', 'push button', timeout=10)
    if centre is not None:
        click(centre)
    if wait_for('登录', 'push button', timeout=20) is None or find_by(starts('请输入密码')) is None:
        for check in checks:
            report(check, check, False, [], 'the login screen did not open from 个人中心')
        return
    phone_field = lambda o: role(o) in ('text', 'entry')
    password_field = lambda o: role(o) == 'password text'

    def back_to_phone(step):
        """Tab away from the phone field and Shift+Tab back: what Orca said coming back."""
        key(step, 'Tab')
        said = press('shift+Tab')
        step.said += ['--- Shift+Tab back:'] + said
        return said if phone_field(focused()) else None

    step = Step('field-one-character', 'The phone field holding "1": Tab away and back, Orca says "1"')
    said = None
    if keys_until(step, phone_field, 'the phone field', limit=12) is not None:
        key(step, 'ctrl+a')
        xdo('type', '--delay', '60', '1')
        said = back_to_phone(step)
        if step.need(said is not None, 'Shift+Tab did not come back to the phone field'):
            step.need(said_alone(said, '1'), 'Orca did not say "1"')
    step.done()

    step = Step('field-whole', 'The phone field holding 13800138000: Tab away and back, Orca says it whole, '
                'and nothing of its selection as Tab leaves it again')
    words_asked = {}
    if said is not None:
        key(step, 'End')
        xdo('type', '--delay', '60', '3800138000')
        typed = text_of(focused())
        if typed == '13800138000':
            words_asked['the phone field at its end (11)'] = (ask_word(focused(), 11), '13800138000')
        if step.need(typed == '13800138000', f'the field holds {typed!r}, not 13800138000'):
            said = back_to_phone(step)
            if step.need(said is not None, 'Shift+Tab did not come back to the phone field'):
                step.need(said_alone(said, '13800138000'), 'Orca did not say 13800138000 whole')
                # Tab leaves it selected whole: nothing said of the selection let go.
                left = key(step, 'Tab')
                step.need(not heard(left, 'unselected'), 'Orca said "Text unselected." as Tab left the field')
                key(step, 'shift+Tab')
    else:
        step.need(False, 'the phone field was not reached')
    step.done()

    password = 'demo1234'
    step = Step('password-silent', f'{password} typed into the password field of the login screen, 注册账号 and '
                '忘记密码, then Tab away and back: Orca never says it, nor any of its characters')
    said_at = {}
    for screen in ('登录', '注册账号', '忘记密码'):
        if screen != '登录':
            opener = wait_for(screen, 'push button', timeout=10)
            if not step.need(opener is not None, f'no {screen} on the login screen'):
                continue
            click(opener)
            title = {'注册账号': '注册'}.get(screen, screen)
            if not step.need(wait_until(lambda: find_by(lambda o: role(o) == 'label' and o.name == title),
                                        timeout=10), f'{screen} did not open'):
                continue
        step.said.append(f'--- {screen}:')
        start = len(step.said)
        if type_into(step, password_field, password, f'the password field ({screen})', delay=120):
            if screen == '登录':
                for offset in (0, len(password)):
                    words_asked[f'the password field at {offset}'] = (ask_word(focused(), offset), '\u25cf' * len(password))
            key(step, 'shift+Tab')
            key(step, 'Tab')
            step.need(password_field(focused()), f'Tab did not come back to the password field ({screen})')
        said_at[screen] = step.said[start:]
        if screen != '登录':
            back = find('返回', 'push button')
            if back is not None:
                click(back)
            wait_for('登录', 'push button', timeout=10)
    # Every utterance, the echo of the keys too: a character of it said alone, or three in a row
    # (two would be found in Orca's own words: "Selection deleted.").
    for screen, said in said_at.items():
        leaks = [s for s in said if s.strip(' .') in set(password) or any(
            password[i:i + 3] in s for i in range(len(password) - 2))]
        step.need(not leaks, f'on {screen} Orca said ' + ', '.join(repr(s) for s in leaks))
    step.done()

    step = Step('word-answered', 'The word asked at the end of the phone field (13800138000) and in the password '
                'field (demo1234) is answered at once, the password only from its mask')
    if step.need(words_asked, 'neither field was filled'):
        for where, (answer, want) in words_asked.items():
            step.said.append(f'--- {where}: {answer!r}')
            if step.need(isinstance(answer, tuple), f'{where}: {answer}'):
                step.need(answer[0] == want, f'{where}: answered {answer[0]!r}, not {want!r}')
    step.done()
    back_home()
    check_stars()


def is_star(o, item=None):
    """A star of an evaluation item (of that item, if named): a check box "N星" in the group
    "服务态度 N星"."""
    try:
        group = o.parent
        return (role(o) == 'check box' and re.fullmatch(r'[1-5]星', o.name or '') is not None
                and re.fullmatch(r'\S+ [0-5]星', group.name or '') is not None
                and (item is None or group.name.startswith(item + ' ')))
    except Exception:
        return False


def check_stars():
    """The demo member logged in by keyboard, 我的订单, the evaluable order's 评价: Tab reaches
    the stars of 服务态度 once, said as the group "服务态度 N星"; Left gives one star less and Orca
    says the new score; the next Tab leaves the stars."""
    step = Step('stars-score', 'An evaluation\'s stars (服务态度) are one Tab stop said with the score; Left: '
                'Orca says the new score; Tab leaves the stars')
    if not step.need(wait_for('我要包机', 'push button', timeout=10) is not None, 'the home page did not show'):
        return step.done()
    if keys_until(step, named('个人中心', 'push button'), '个人中心', limit=20) is None:
        return step.done()
    key(step, 'Return', **SCREEN)
    if wait_for('登录', 'push button', timeout=10) is not None:
        # The number field may hold what was typed before: emptied first.
        if keys_until(step, starts('请输入手机号'), 'the phone field', limit=12) is not None:
            key(step, 'ctrl+a')
            key(step, 'BackSpace')
        if not log_in(step, then=None):
            return step.done()
    if keys_until(step, starts('我的订单', 'push button'), '我的订单', limit=12) is None:
        return step.done()
    key(step, 'Return', **SCREEN)
    # The demo's evaluable order (its number follows the day the server started).
    if keys_until(step, starts('评价 上海—成都', 'push button'), 'the button 评价 上海—成都', limit=30) is None:
        return step.done()
    key(step, 'Return', **SCREEN)
    if not step.need(wait_for('提交评价', 'push button', timeout=20) is not None, 'the evaluation did not open'):
        return step.done()
    now = []
    before = focused()
    star = focused() if is_star(focused(), '服务态度') else None
    for _ in range(20):
        if star is not None:
            break
        before = focused()
        now = key(step, 'Tab')
        f = focused()
        if is_star(f, '服务态度'):
            star = f
        elif is_star(f):
            step.need(False, f'Tab reached the stars of {f.parent.name!r} before those of 服务态度')
            return step.done()
    if not step.need(star is not None, 'Tab never reached the stars of 服务态度'):
        return step.done()
    # What the focus passed just before the stars (the item's row, when it is a stop of its own).
    print(f'      (the stop before the stars: {describe(before)})')
    score = int(re.search(r'([0-5])星', star.parent.name).group(1))
    step.need(heard(now, f'服务态度 {score}星'), f'Orca did not say the group "服务态度 {score}星" as Tab reached it')
    step.need(star.name == f'{max(score, 1)}星', f'Tab reached {describe(star)}, not the star of the score {score}')
    want = max(score - 1, 1)
    now = key(step, 'Left')
    f = focused()
    step.need(is_star(f, '服务态度') and f.name == f'{want}星', f'Left reached {describe(f)}, not the star {want}星')
    group = f.parent.name if is_star(f) else ''
    step.need(group == f'服务态度 {want}星', f'after Left the group reads {group!r}, not 服务态度 {want}星')
    step.need(heard(now, f'服务态度 {want}星'), f'Orca did not say the new score 服务态度 {want}星 after Left')
    key(step, 'Tab')
    past = focused()
    step.need(past is not None and not is_star(past, '服务态度'), f'the next Tab stayed on the stars ({describe(past)})')
    return step.done()


def within(o, test):
    """o or one of its ancestors passes test."""
    for _ in range(40):
        if o is None:
            return False
        if test(o):
            return True
        try:
            o = o.parent
        except Exception:
            return False
    return False


def check_alert():
    """The alert the application shows by itself as it starts (back from the wallet), before its
    window has the keyboard: once it has, the focus is on the alert's 确定 and Orca says the
    alert. Orca 43 speaks an alert only as the focus comes into it (or its own window
    activates): of one that merely shows it says nothing (its handler of a "showing" change
    speaks notifications and tool tips only), and Qt 6.4 sends no event for an alert. So the
    application gives it the focus, and Orca's silence is a known limit only with the focus
    found outside the alert."""
    alert = wait_for('提示', 'alert', timeout=30)
    off = speech_offset()
    focus_window()
    said = settle(off, **SCREEN)
    in_alert = lambda o: role(o) == 'alert' and o.name == '提示'
    f = focus_matching(lambda o: within(o, in_alert)) or focused()
    inside = alert is not None and f is not None and within(f, in_alert)
    report('alert-focus', 'An alert (提示) that shows has the focus, on its 确定', inside and f.name == '确定', said,
           'no alert shown' if alert is None else f'the focus is on {describe(f)}')
    text = ' '.join(words(said))
    ok = alert is not None and all(t in text for t in ('提示', '支付结果将在订单中显示', '确定'))
    report('alert-announced', 'An alert (提示: 支付结果将在订单中显示, 确定) is said once the window has the keyboard', ok, said,
           '' if ok or alert is None else
           'Orca 43 says nothing of an alert that shows without the focus, and the focus is outside it'
           if not inside else 'the focus is in the alert, yet Orca did not say it',
           known=alert is not None and not ok and not inside)


# --- One whole task by keyboard: a charter request with two airports, a date and time and a
# passenger count, submitted. Each step checks what it did and what Orca said; a failed step
# says why, and the task goes on where the form still allows it.

class Step:
    def __init__(self, check, name):
        self.check = check
        self.name = name
        self.said = []
        self.problems = []

    def need(self, ok, why):
        if not ok:
            self.problems.append(why)
        return ok

    def done(self):
        ok = not self.problems
        report(self.check, f'Task: {self.name}' if self.check.startswith('task-') else self.name, ok, self.said,
               '; '.join(self.problems))
        return ok


def role(o):
    try:
        return o.getRoleName()
    except Exception:
        return '?'


def describe(o):
    if o is None:
        return 'nothing'
    try:
        return f'{role(o)} {o.name!r}'
    except Exception:
        return '(gone)'


def state(o, s):
    try:
        return o.getState().contains(s)
    except Exception:
        return False


def focused():
    """The control that has the focus, as AT-SPI offers it (the deepest focused one). A row of
    an item view (a wheel) reads as focused whenever it is the view's current row, so such a
    row counts only while its view has the focus."""
    a = app()
    found = None
    if a is not None:
        for o, _ in walk(a):
            if not state(o, pyatspi.STATE_FOCUSED):
                continue
            if (role(o) in ('list item', 'table cell') and role(o.parent) in ('list', 'table', 'tree')
                    and not state(o.parent, pyatspi.STATE_FOCUSED)):
                continue
            found = o
    return found


def window_or_nothing(o):
    """Nothing has the focus, or only the window ("公务机", the application's top-level)."""
    if o is None or role(o) in ('frame', 'window', 'application'):
        return True
    try:
        return o.parent is not None and role(o.parent) == 'application'
    except Exception:
        return False


def keys_until(step, match, what, key='Tab', limit=40, **wait):
    """The focused control if it matches, else presses key until the focused control matches;
    None if it never did (the step then says what was reached instead)."""
    o = focused()
    if o is not None and match(o):
        return o
    seen = [describe(o)]
    for _ in range(limit):
        step.said += press(key, **wait)
        o = focused()
        if o is not None and match(o):
            return o
        seen.append(describe(o))
    reached = list(dict.fromkeys(seen))
    step.need(False, f'{key} x{limit} never reached {what} (reached: ' + ', '.join(reached[:12])
              + (', ...' if len(reached) > 12 else '') + ')')
    return None


def wait_until(test, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        v = test()
        if v:
            return v
        time.sleep(0.2)
    return test()


def find_by(test):
    a = app()
    if a is None:
        return None
    for o, _ in walk(a):
        try:
            if test(o) and extents(o)[2] > 0:
                return o
        except Exception:
            pass
    return None


def named(name, *roles):
    return lambda o: o.name == name and (not roles or role(o) in roles)


def starts(prefix, *roles):
    return lambda o: (o.name or '').startswith(prefix) and (not roles or role(o) in roles)


def text_of(o):
    try:
        return o.queryText().getText(0, -1)
    except Exception:
        return ''


def heard(said, text):
    return any(text in s for s in words(said))


def key(step, k, **wait):
    """The key pressed; what Orca said after it, kept in the step too."""
    said = press(k, **wait)
    step.said += said
    return said


def wheel_of(o, rows):
    """The wheel (a list of that many rows) that o is or is a row of; else None."""
    for w in (o, o.parent if o is not None else None):
        try:
            if w is not None and role(w) in ('list', 'table', 'tree') and w.childCount == rows:
                return w
        except Exception:
            pass
    return None


def chosen_row(wheel):
    try:
        for c in wheel:
            if c is not None and state(c, pyatspi.STATE_SELECTED):
                return c.name
    except Exception:
        pass
    return None


def turn_wheel(step, what, rows, labels):
    """Tab to the wheel of that many rows, turn it by one row each way with Down and Up;
    returns the row then chosen (the row it showed if it could not be turned)."""
    w = keys_until(step, lambda o: wheel_of(o, rows) is not None, f'the {what} wheel')
    if w is None:
        return None
    w = wheel_of(w, rows)
    first = chosen_row(w)
    if not step.need(first in labels, f'the {what} wheel shows no chosen row'):
        return first
    i = labels.index(first)
    down = i + 2 < len(labels)
    for k in ('Down', 'Down', 'Up') if down else ('Up', 'Up', 'Down'):
        i += 1 if k == 'Down' else -1
        now = key(step, k)
        row = chosen_row(w)
        if not step.need(row == labels[i], f'{k} on the {what} wheel left {row!r}, not {labels[i]!r}'):
            return row
        step.need(heard(now, labels[i]), f'Orca did not say {labels[i]!r} as {k} turned the {what} wheel')
    return chosen_row(w)


def focus_matching(match, timeout=3):
    """The focused control once it matches, within timeout; else None."""
    return wait_until(lambda: (lambda f: f if f is not None and match(f) else None)(focused()), timeout=timeout)


def back_on(step, opener_match, what):
    o = focus_matching(opener_match)
    return step.need(o is not None, f'the focus did not go back to {what} (it is on {describe(focused())})')


def choose_airport(check, field, code, airport):
    step = Step(check, f'{field}: Return opens the airport chooser, {code} typed, Tab to {airport}, Return')
    opener = named(field, 'combo box')
    if keys_until(step, opener, f'the field {field}') is None:
        return step.done()
    key(step, 'Return', **SCREEN)
    search = wait_for('取消', 'push button', timeout=10)
    if not step.need(search is not None, 'Return did not open the chooser'):
        return step.done()
    f = focused()
    step.need(role(f) in ('text', 'entry'), f'the focus is not in the search field ({describe(f)})')
    off = speech_offset()
    xdo('type', '--delay', '60', code)
    row = wait_until(lambda: find_by(lambda o: role(o) == 'list item' and airport in (o.name or '')), timeout=10)
    step.said += settle(off)
    if not step.need(row is not None, f'no row with {airport} after typing {code}'):
        key(step, 'Escape', **SCREEN)
        return step.done()
    if keys_until(step, lambda o: role(o) == 'list item' and airport in (o.name or ''), 'the row', limit=10) is None:
        key(step, 'Escape', **SCREEN)
        return step.done()
    off = speech_offset()
    xdo('key', 'Return')
    gone = wait_until(lambda: find('取消', 'push button') is None, timeout=10)
    said = settle(off, **SCREEN)
    step.said += said
    if not step.need(gone, 'Return on the row did not take it'):
        return step.done()
    city = airport[:2]
    shown = find_by(lambda o: o.name == city and role(o) == 'label')
    step.need(shown is not None, f'the form does not show {city}')
    back_on(step, opener, f'the field {field}')
    step.need(heard(said, city) or heard(said, airport), f'Orca did not say the airport chosen ({city})')
    return step.done()


def choose_date_and_time():
    step = Step('task-date', '出发时间: Return opens the calendar, a day of next month, the hour and minute wheels '
                'turned by Up/Down, 确定')
    opener = lambda o: role(o) == 'push button' and ('出发时间' in (o.name or ''))
    if keys_until(step, opener, 'the field 出发时间') is None:
        report('month-quick', 'month-quick', False, [], 'the field 出发时间 was not reached')
        return step.done(), None
    before, opened = quick_month(step)
    if not step.need(opened, 'Return did not open the calendar'):
        return step.done(), None
    f = focused()
    step.need(not window_or_nothing(f) and not opener(f), f'the focus is not in the calendar ({describe(f)})')
    said = []
    if keys_until(step, named('下个月', 'push button'), '下个月') is not None:
        said = key(step, 'Return')
    month = find_by(lambda o: role(o) == 'label' and re.fullmatch(r'\d{4}年\d{2}月', o.name or ''))
    turned = step.need(month is not None and month.name != before, '下个月 did not show the next month')
    shown_month = month.name if month else before
    check_month_said(said, shown_month if turned else None)
    day = pass_the_days(step)
    if day is not None:
        step.need(state(day, pyatspi.STATE_SELECTED) or state(day, pyatspi.STATE_CHECKED),
                  'the day 15 does not read as chosen after Space')
    hours = [f'{h:02d}' for h in range(24)]
    minutes = [f'{m:02d}' for m in range(60)]
    hour = turn_wheel(step, 'hour', 24, hours)
    minute = turn_wheel(step, 'minute', 60, minutes)
    if keys_until(step, named('确定', 'push button'), '确定') is not None:
        off = speech_offset()
        xdo('key', 'Return')
        left = wait_until(lambda: find('下个月', 'push button') is None, timeout=10)
        said = settle(off, **SCREEN)
        step.said += said
        if step.need(left, '确定 did not take it'):
            m = re.fullmatch(r'(\d{4})年(\d{2})月', shown_month)
            want = f'{m.group(1)}-{m.group(2)}-15' if m else None
            field = find_by(lambda o: opener(o))
            got = re.search(r'(\d{4}-\d{2}-\d{2}) (\d{2}:\d{2})', field.name if field else '')
            step.need(got is not None and got.group(1) == want,
                      f'the field reads {describe(field)}, not the day {want}')
            if got and hour and minute:
                step.need(got.group(2) == f'{hour}:{minute}',
                          f'the field reads {got.group(2)}, not the time turned to {hour}:{minute}')
            back_on(step, opener, 'the field 出发时间')
            return step.done(), got.group(0) if got else None
    else:
        leave(step)
    return step.done(), None


def month_shown():
    month = find_by(lambda o: role(o) == 'label' and re.fullmatch(r'\d{4}年\d{2}月', o.name or ''))
    return month.name if month else ''


def month_heard(said, month):
    m = re.fullmatch(r'(\d{4})年(\d{2})月', month or '')
    return m is not None and any(m.group(1) in s and re.search(rf'(?<!\d)0?{int(m.group(2))}\s*月', s)
                                 for s in words(said))


def quick_month(step):
    """Return on 出发时间, and 下个月 pressed a second later, once AT-SPI says it has the focus,
    whether or not Orca has said anything of the calendar: the month it shows is said (Orca
    ignored a notification that showed while the calendar's opening still flooded its queue).
    Prints how long from Return Orca took to say 下个月. Returns the month shown as the calendar
    opened and whether it opened."""
    off = speech_offset()
    start = time.time()
    xdo('key', 'Return')
    # The calendar starts on its 返回, as every pushed screen that is no form; 下个月 is a Tab or
    # two on.
    back = focus_matching(named('返回', 'push button'), timeout=10)
    button = None
    if back is not None and wait_for('下个月', 'push button', timeout=5) is not None:
        for _ in range(4):
            if focus_matching(named('下个月', 'push button'), timeout=0.3) is not None:
                button = focused()
                break
            xdo('key', 'Tab')
    if button is None:
        step.said += settle(off, **SCREEN)
        report('month-quick', 'month-quick', False, step.said, 'the focus did not come to the calendar\'s 返回 and '
               'then by Tab to 下个月')
        return '', wait_for('下个月', 'push button', timeout=1) is not None
    before = month_shown()
    # A second after Return, as a person who knows the calendar presses it; pressed sooner,
    # while Orca still has the opening's focus to handle, the days' 42 new names make its queue
    # pass fifty events, and Orca prunes the notification.
    time.sleep(max(0.0, start + 1.0 - time.time()))
    xdo('key', 'Return')
    pressed = time.time() - start
    said_at = None
    month_at = None
    # Orca may still be busy with the calendar's opening: waited for, not for a quiet moment.
    end = time.time() + SCREEN['limit']
    while time.time() < end and month_at is None:
        said = speech_since(off)
        if said_at is None and any('下个月' in s for s in words(said)):
            said_at = time.time() - start
        if month_heard(said, month_shown()):
            month_at = time.time() - start
        time.sleep(0.05)
    said = settle(off)
    step.said += said
    month = month_shown()
    ok = month != before and month_heard(said, month)
    timing = f'下个月 pressed {pressed:.1f} s after Return; Orca said 下个月 ' + \
        (f'{said_at:.1f} s after Return' if said_at is not None else 'never') + \
        (f', the month {month_at - pressed:.1f} s after the press' if month_at is not None else '')
    report('month-quick', f'下个月 pressed as the calendar opens: Orca says the month ({month or "none"})', ok, said,
           timing if ok else f'{timing}; ' + ('the month did not turn' if month == before else 'the month was not said'))
    return month, True


def is_day(o):
    return o is not None and role(o) in ('push button', 'radio button') and re.fullmatch(r'\d{1,2}', o.name or '') is not None


def pass_the_days(step):
    """The days are one Tab stop: Tab reaches them once, Right moves day by day to the 15th,
    Space chooses it, Tab goes on past the days and Shift+Tab comes back on the day chosen.
    Returns the 15th, focused, or None."""
    said = []
    first = keys_until(step, is_day, 'the days')
    if first is None:
        report('group-one-tab', 'The days are one Tab stop the arrows move through', False, said, 'Tab never reached a day')
        return None
    start = int(first.name)
    day = first
    for _ in range(max(0, 15 - start)):
        said += key(step, 'Right')
        day = focused()
    moved = day is not None and day.name == '15'
    if moved:
        said += key(step, 'space')
    said += key(step, 'Tab')
    past = focused()
    said += key(step, 'shift+Tab')
    back = focused()
    ok = moved and not is_day(past) and back is not None and back.name == '15'
    note = ('' if ok else f'Right from {start} reached {describe(day)}' if not moved
            else f'Tab from the 15th reached {describe(past)}' if is_day(past)
            else f'Shift+Tab came back to {describe(back)}')
    step.need(moved, f'Right did not reach the day 15 ({describe(day)})')
    report('group-one-tab', 'The days are one Tab stop the arrows move through ("15." after Right; Space, '
           'Tab past the days, Shift+Tab back on the 15th)',
           ok and heard(said, '15'), said, note if note or heard(said, '15') else 'Orca did not say 15')
    return back if back is not None and back.name == '15' else None


def check_month_said(said, month):
    """After 下个月 the month now shown is said ("2026年12月"), not only the days."""
    ok = month_heard(said, month)
    report('month-said', f'After 下个月 Orca says the month shown ({month or "none"})', ok, said,
           '' if ok else 'the next month did not show' if not month else 'the month was not said')


def leave(step):
    """Back from a pushed screen by its 返回, for what follows."""
    if keys_until(step, named('返回', 'push button'), '返回') is not None:
        key(step, 'Return', **SCREEN)


def choose_passengers():
    step = Step('task-passengers', '乘客人数: Return opens the picker, Down/Up on its wheel, Return takes 3人')
    opener = lambda o: role(o) == 'push button' and (o.name or '').startswith('乘客人数')
    if keys_until(step, opener, 'the field 乘客人数') is None:
        return step.done()
    key(step, 'Return', **SCREEN)
    if not step.need(wait_for('完成', 'push button', timeout=10) is not None, 'Return did not open the picker'):
        return step.done()
    f = focused()
    inside = f is not None and (f.name == '完成' or wheel_of(f, 30) is not None)
    step.need(inside, f'the focus is not in the picker ({describe(f)})')
    w = keys_until(step, lambda o: wheel_of(o, 30) is not None, 'the wheel', limit=4)
    if w is not None:
        wheel = wheel_of(w, 30)
        for _ in range(2):
            now = key(step, 'Down')
        row = chosen_row(wheel)
        step.need(row == '3人', f'Down x2 on the wheel chose {row!r}, not 3人')
        step.need(heard(now, '3人'), 'Orca did not say 3人 as the wheel turned')
        key(step, 'Return', **SCREEN)
        step.need(find('完成', 'push button') is None, 'Return on the wheel did not take it')
    else:
        # To go on with the task: the row tapped, as a sighted person would, then 完成.
        row = find_by(lambda o: o.name == '3人' and role(o) in ('list item', 'table cell'))
        if row is not None:
            print('      (3人 tapped on the wheel to go on)')
            click(row)
            time.sleep(1)
    if find('完成', 'push button') is not None:
        done = keys_until(step, named('完成', 'push button'), '完成', limit=20)
        if done is not None:
            key(step, 'Return', **SCREEN)
    field = find_by(opener)
    step.need(field is not None and '3人' in field.name, f'the field reads {describe(field)}, not 3人')
    back_on(step, opener, 'the field 乘客人数')
    return step.done()


def choose_plane_type():
    step = Step('task-type', '机型: Return shows the types (Orca says 已展开), Space ticks the first')
    opener = lambda o: role(o) == 'push button' and (o.name or '').startswith('机型')
    if keys_until(step, opener, 'the field 机型') is None:
        return step.done()
    step.need(heard(key(step, 'Return', **SCREEN), '已展开'), 'Orca did not say 已展开 after Return on 机型')
    box = keys_until(step, lambda o: role(o) == 'check box', 'a type', limit=20)
    if box is not None:
        key(step, 'space')
        step.need(state(box, pyatspi.STATE_CHECKED), f'{describe(box)} is not ticked after Space')
        step.need(heard(step.said[-3:], box.name or '?'), 'Orca did not say the type reached')
    return step.done()


def type_into(step, field_match, text, what, delay=60):
    f = keys_until(step, field_match, what, limit=12)
    if f is None:
        return False
    off = speech_offset()
    xdo('type', '--delay', str(delay), text)
    step.said += settle(off)
    if role(f) == 'password text':
        return True  # offers no text; logging in tells
    try:
        typed = f.queryText().getText(0, -1)
    except Exception:
        typed = None
    return step.need(typed == text, f'{what} holds {typed!r} after typing {text!r}')


def log_in(step, then='历史航段'):
    """On the login screen: the demo member's number and password typed, Return on 登录; then
    waits for the login screen to go and, if named, for the button then shown."""
    if wait_for('登录', 'push button', timeout=10) is None:
        return True  # already logged in
    type_into(step, starts('请输入手机号'), '13800138000', 'the phone field')
    type_into(step, starts('请输入密码'), 'demo1234', 'the password field')
    if keys_until(step, named('登录', 'push button'), '登录', limit=8) is None:
        return False
    key(step, 'Return', **SCREEN)
    if then is None:
        return step.need(wait_until(lambda: find_by(starts('请输入密码')) is None, timeout=20),
                         'the login screen did not go')
    return step.need(wait_for(then, 'push button', timeout=20) is not None,
                     f'logging in did not lead on to {then}')


def charter_orders(db):
    try:
        con = sqlite3.connect(f'file:{db}?mode=ro', uri=True, timeout=10)
        try:
            return [r[0] for r in con.execute('SELECT record FROM orders WHERE kind = 1 ORDER BY id')]
        finally:
            con.close()
    except sqlite3.Error as e:
        print(f'      (the server database could not be read: {e})')
        return None


def submit(orders_before, time_chosen):
    step = Step('task-submit', '提交 by keyboard, logged in by keyboard, 确认包机订单 filled in, 提交订单: the server has the request')
    if keys_until(step, named('提交', 'push button'), '提交') is None:
        return step.done()
    key(step, 'Return', **SCREEN)
    if find('登录', 'push button') is not None or wait_for('登录', 'push button', timeout=5) is not None:
        if not log_in(step):
            return step.done()
        if keys_until(step, named('提交', 'push button'), '提交') is None:
            return step.done()
        key(step, 'Return', **SCREEN)
    if not step.need(wait_for('提交订单', 'push button', timeout=20) is not None,
                     'the order confirmation (确认包机订单) did not show'):
        return step.done()
    # The quotes come from the server; the order is sent with them.
    wait_until(lambda: find_by(lambda o: '¥' in (o.name or '')), timeout=15)
    type_into(step, starts('联系人', 'text', 'entry'), 'Wang', 'the contact field')
    type_into(step, starts('联系手机', 'text', 'entry'), '13800138000', 'the phone field')
    if keys_until(step, named('提交订单', 'push button'), '提交订单', limit=12) is None:
        return step.done()
    off = speech_offset()
    xdo('key', 'Return')
    db = os.environ.get('ORCA_CHECK_SERVER_DB')
    after = wait_until(lambda: (lambda o: o if o is not None and len(o) > len(orders_before) else None)(
        charter_orders(db)), timeout=20)
    said = settle(off, **SCREEN)
    step.said += said
    if not step.need(after is not None, 'the server received no charter request'):
        return step.done()
    record = json.loads(after[-1])
    legs = record.get('orderDetailList') or [{}]
    leg = legs[0]
    got = (leg.get('takeOffCity'), leg.get('destCity'), leg.get('passengerCount'), leg.get('takeOffDate'))
    print(f'      the server received: {got[0]} → {got[1]}, {got[2]} passengers, {got[3]}, contact '
          f'{record.get("contactName")}')
    step.need(len(legs) == 1 and got[:2] == ('北京', '上海'), f'the request has the legs {record.get("legs")!r}')
    step.need(got[2] == 3, f'the request has {got[2]} passengers, not 3')
    if time_chosen:
        step.need(got[3] == time_chosen, f'the request leaves at {got[3]}, not {time_chosen}')
    # The order's own screen follows, with its panel "提交成功，客户经理将会尽快联系您…".
    shown = wait_until(lambda: find_by(lambda o: '提交成功' in (o.name or '') or '提交成功' in text_of(o)), timeout=10)
    step.need(shown is not None, 'the order\'s screen with 提交成功 did not show')
    step.need(bool(words(said)), 'Orca said nothing after 提交订单')
    return step.done()


def charter_task():
    db = os.environ.get('ORCA_CHECK_SERVER_DB')
    before = charter_orders(db) if db else None
    step = Step('task-open', 'Tab to 我要包机, Return opens the charter request')
    if keys_until(step, named('我要包机', 'push button'), '我要包机', limit=20) is not None:
        key(step, 'Return', **SCREEN)
        step.need(wait_for('历史航段', 'push button', timeout=10) is not None, 'Return did not open it')
    if not step.done():
        return
    choose_airport('task-from', '出发机场', 'PEK', '北京首都国际机场')
    choose_airport('task-to', '到达机场', 'SHA', '上海虹桥国际机场')
    _, time_chosen = choose_date_and_time()
    choose_passengers()
    choose_plane_type()
    if before is None:
        report('task-submit', 'Task: the request reaches the server', False, [], 'the server database is not known')
    else:
        submit(before, time_chosen)




def home_shown():
    """Waits for the home page; says why it did not show, if it did not."""
    if wait_for('我要包机', 'push button', timeout=60) is not None:
        return True
    a = app()
    if a is None:
        why = 'the application never appeared on the accessibility bus'
    else:
        why = 'shown instead: ' + ', '.join(sorted(shown_names()))[:300]
    report_unreached('the home page did not show: ' + why)
    return False


def main(mode):
    if mode == 'alert':
        check_alert()
        return
    if not home_shown():
        return
    focus_window()
    time.sleep(1.5)
    if mode == 'explore':
        for a in sys.argv[4:]:
            step(a)
    elif mode == 'task':
        charter_task()
    else:
        check_home()


if __name__ == '__main__':
    try:
        main(PART)
    except Exception:
        import traceback
        traceback.print_exc()
        report_unreached('the driver stopped on the error above')
    report_unreached()
    sys.exit(0 if all_done() else 1)
