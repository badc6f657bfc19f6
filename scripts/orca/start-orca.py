#!/usr/bin/python3
"""Starts Orca for the check, beside any other Orca of the same user.

Usage: start-orca.py ORCA_ARGUMENTS...

Orca's own launcher (/usr/bin/orca) refuses to start while any process of the user is named
"orca" (it looks with pgrep, whatever the display or session bus), and with --replace it kills
every one of them: the screen reader of the person running the check among them. The check's
Orca has a display, a session bus and an accessibility bus of its own, so it runs Orca's own
launcher with that look-up left out, and under its own process name, so that another Orca of
the user neither refuses to start because of it nor kills it when asked to replace the others.
"""
import sys
import types

LAUNCHER = '/usr/bin/orca'
NAME = 'orca-check'  # a process name (15 bytes at most) that is not "orca"

if '-r' in sys.argv[1:] or '--replace' in sys.argv[1:]:
    sys.exit('start-orca.py: never --replace: it ends every Orca of the user')

# The launcher's own code, as a module: it starts Orca only when run as the main program.
launcher = types.ModuleType('orca_launcher')
launcher.__file__ = LAUNCHER
with open(LAUNCHER, encoding='utf-8') as f:
    exec(compile(f.read(), LAUNCHER, 'exec'), launcher.__dict__)

launcher.otherOrcas = lambda: []
set_name = launcher.setProcessName
launcher.setProcessName = lambda _name: set_name(NAME)
sys.argv[0] = NAME
sys.exit(launcher.main())
