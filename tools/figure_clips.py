"""What the figure generators share to turn pose functions into animation clips: bone-name and
number helpers, and the sampling of a pose function into curves with tangents. Python 3 standard
library only."""

KEYS_PER_SECOND = 15


def short(path):
    return path.rsplit("/", 1)[-1]


def smooth(t):
    return t * t * (3.0 - 2.0 * t)


def r2(x):
    v = round(x, 2)
    return 0 if v == 0 else v


def r3(x):
    v = round(x, 3)
    return int(v) if v == int(v) else v


def sample(length, loop, fn):
    """Curves of fn(t, length).channels() keyed KEYS_PER_SECOND times a second, with slopes;
    a channel that never moves gets two flat keys."""
    n = max(2, int(round(length * KEYS_PER_SECOND)))
    times = [length * i / n for i in range(n + 1)]
    eps = 1e-3

    def at(t):
        t = t % length if loop else min(max(t, 0.0), length)
        return fn(t, length).channels()

    values = [at(t) for t in times]
    if loop:
        values[-1] = values[0]
    curves = []
    for key in values[0]:
        series = [v[key] for v in values]
        if max(series) - min(series) < 1e-4:
            keys = [[0, r2(series[0])], [r3(length), r2(series[0])]]
        else:
            keys = []
            for t, v in zip(times, series):
                slope = (at(t + eps)[key] - at(t - eps)[key]) / (2 * eps)
                if not loop and (t <= 0.0 or t >= length):
                    slope = 0.0
                keys.append([r3(t), r2(v), r2(slope), r2(slope)])
        curves.append({"path": key[0], "property": key[1], "keys": keys})
    return curves
