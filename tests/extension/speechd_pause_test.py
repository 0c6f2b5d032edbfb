# The module through a real speech-dispatcher, as a client speaks with it:
# a text of sentences, each after a mark of the client's, paused while it is
# heard and resumed. Every client mark must arrive once and in order (no
# sentence lost or said again), the server must report the pause and the
# end; the text without its marks goes to the file named by
# TRALMEK_PLAIN_TEXT, for the script to check that the audio is about as
# long as that text unpaused. Every wait ends by TRALMEK_SECONDS after the
# start, so that a hang is reported here rather than by the test's runner.
# Run by speechd_pause_test.sh with the server's socket in SPEECHD_ADDRESS.
import os
import sys
import threading
import time

import speechd

SENTENCES = 8

def sentence(i):
    return f"Ovo je rečenica broj {i}, koju čitamo polako."


TEXT = "<speak>" + " ".join(f'<mark name="s{i}"/>{sentence(i)}' for i in range(1, SENTENCES + 1)) + "</speak>"
PLAIN = " ".join(sentence(i) for i in range(1, SENTENCES + 1))

END = time.monotonic() + float(os.environ.get("TRALMEK_SECONDS", "150"))

events = []
heard_at = {}  # mark: when it first came
changed = threading.Condition()


def on_event(kind, index_mark=None):
    with changed:
        events.append((kind, index_mark))
        if index_mark is not None:
            heard_at.setdefault(index_mark, time.monotonic())
        changed.notify_all()


# Waits at most `seconds`, and never past the test's end.
def wait_for(test, seconds):
    deadline = min(time.monotonic() + seconds, END)
    with changed:
        while not test():
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            changed.wait(left)
    return True


def marks():
    return [m for k, m in events if k == speechd.CallbackType.INDEX_MARK and not m.startswith("__spd_")]


def kinds():
    return [k for k, _ in events]


def main():
    with open(os.environ["TRALMEK_PLAIN_TEXT"], "w", encoding="utf-8") as plain:
        plain.write(PLAIN)
    client = speechd.SSIPClient("tralmek-pause-test", autospawn=False)
    try:
        client.set_output_module("tralmek")
        client.set_language("hr")
        client.set_data_mode(speechd.DataMode.SSML)
        client.speak(TEXT, callback=on_event)
        if not wait_for(lambda: "s3" in marks(), 60):
            print("FAIL: the third sentence's mark never came:", events)
            return 1
        # The server reports a mark as its playback reaches it: two
        # sentences, over six seconds of audio, lie between these.
        with changed:
            if "s1" not in heard_at:
                print("FAIL: the first sentence's mark never came; heard:", marks(), events)
                return 1
            apart = heard_at["s3"] - heard_at["s1"]
        if apart < 3.0:
            print("FAIL: the marks came faster than the audio plays: the device does not keep real time")
            return 1
        client.pause()
        if not wait_for(lambda: speechd.CallbackType.PAUSE in kinds(), 30):
            print("FAIL: no pause event:", events)
            return 1
        paused_at = list(marks())
        # Paused is silent: no mark nor end for a second.
        heard = len(events)
        if wait_for(lambda: len(events) > heard, 1.0):
            print("FAIL: events while paused:", events)
            return 1
        client.resume()
        if not wait_for(lambda: speechd.CallbackType.END in kinds(), 90):
            print("FAIL: the message never ended:", events)
            return 1
        got = marks()
        want = [f"s{i}" for i in range(1, SENTENCES + 1)]
        print("marks at the pause:", paused_at, "all:", got)
        if got != want:
            print("FAIL: marks", got, "expected", want)
            return 1
        if len(paused_at) >= SENTENCES:
            print("FAIL: the message was not paused before its end")
            return 1
        return 0
    finally:
        client.close()


sys.exit(main())
