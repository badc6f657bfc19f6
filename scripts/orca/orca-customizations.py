# Loaded by Orca from the check's own settings folder (orca -u). There is no audio device
# under Xvfb, so Orca's speech server is never started; Orca still writes every utterance to
# its debug file as a "SPEECH OUTPUT" line, which is what the check reads.
import orca.debug
import orca.speech


def _noSpeechServer():
    orca.debug.println(orca.debug.LEVEL_INFO, 'SPEECH: no speech server (orca-check)', True)


orca.speech.init = _noSpeechServer

# The check reads the debug file while Orca runs: each line is written out as it is made.
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
