"""Batches of training examples, made in worker processes that each drive one arvo_train_feed."""
import multiprocessing
import queue

import numpy as np

import feed
import synth

# The mosaic around each example gives the noise estimate and the hand-made stages their real surroundings.
MOSAIC_SIZE = 288
RENDER_SIZE = 160
RENDER_AREA = ((MOSAIC_SIZE - RENDER_SIZE) // 2,) * 2 + (RENDER_SIZE,) * 2
# A network that guides the last pass at full size sees the hand-made pilot over the area whose result counts, grown
# by that pass's reach and a context of its own, so that its zero padding stays away from what the pass reads: the
# grown side is a multiple of the 8 pixels of its coarsest grid, and the area begins on a red site.
PILOT_AREA = (96, 96, 96, 96)
PILOT_CONTEXT = 17
# Shots made of each photograph decoded; their crops, cameras and noise differ.
PHOTO_REUSE = 4
# The larger photographs are shrunk by a factor between these for training; validation takes them as they are.
PHOTO_SCALES = (0.5, 1.0)
# The hand-made methods whose results the network learns to correct, and how often each is its input.
METHODS = {2: 0.4, 3: 0.4, 4: 0.2}


def folders_of(data):
    """The photographs, the larger set first; the small one is halved, as its JPEG is coarse."""
    return [(f"{data}/photos", False), (f"{data}/bsds500", True)]


def example(rng, photos, matrices, developer, method, electrons, lines=0.0):
    shot = synth.make_shot(rng, photos, matrices, MOSAIC_SIZE, electrons, lines)
    _, sigmas, curves, base, mosaic, target = developer.develop(shot, method, RENDER_AREA)
    return base, mosaic, sigmas, target, shot.iso, curves, shot.to_photo


def pilot_example(rng, photos, matrices, developer, method, electrons, lines=0.0, thresholded=False):
    """What the last pass at full size works with (Feed.develop_pilot), with the shot's ISO, colours and method.
    `thresholded`: the pilot is the earlier estimate that a network corrects (Feed.develop_pilot's `learned`)."""
    shot = synth.make_shot(rng, photos, matrices, MOSAIC_SIZE, electrons, lines)
    answer = developer.develop_pilot(shot, method, PILOT_AREA, PILOT_CONTEXT, thresholded)
    answer.update(iso=shot.iso, to_photo=shot.to_photo, method=method)
    return answer


def draw_method(rng):
    return int(rng.choice(list(METHODS), p=list(METHODS.values())))


def make_batch(rng, photos, matrices, developer, size, electrons, methods=None, lines=0.0, pilot=None):
    """A tuple of stacked arrays (see `example`), or for a network that guides the last pass a list of
    `pilot_example`s, whose groups differ between methods; `pilot` is then "hand-made" or "thresholded", the pilot
    that the network corrects."""
    def make(method):
        if pilot:
            return pilot_example(rng, photos, matrices, developer, method, electrons, lines, pilot == "thresholded")
        return example(rng, photos, matrices, developer, method, electrons, lines)

    items = [make(methods[i] if methods else draw_method(rng)) for i in range(size)]
    if pilot:
        return items
    return tuple(np.stack([item[k] for item in items]) for k in range(len(items[0])))


def worker(out, seed, data, cameras, program, batch_size, electrons, lines, pilot):
    rng = np.random.default_rng(seed)
    _, matrices = synth.load_cameras(cameras)
    photos = synth.PhotoSet(folders_of(data), reuse=PHOTO_REUSE, scales=PHOTO_SCALES)
    developer = feed.Feed(program)
    while True:
        out.put(make_batch(rng, photos, matrices, developer, batch_size, electrons, lines=lines, pilot=pilot))


def validation_set(data, cameras, program, count, seed, electrons, pilot=None):
    """Examples from the photographs that training never sees, the same ones on every run."""
    rng = np.random.default_rng(seed)
    _, matrices = synth.load_cameras(cameras)
    photos = synth.PhotoSet(folders_of(data), validation=True)
    developer = feed.Feed(program)
    methods = [list(METHODS)[i % len(METHODS)] for i in range(count)]
    batch = make_batch(rng, photos, matrices, developer, count, electrons, methods, pilot=pilot)
    developer.close()
    return batch, methods


class Batches:
    def __init__(self, workers, seed, data, cameras, program, batch_size, electrons, lines, pilot=None):
        context = multiprocessing.get_context("spawn")
        self.queue = context.Queue(maxsize=2 * workers)
        self.processes = [context.Process(target=worker, daemon=True,
                                          args=(self.queue, [seed, i], data, cameras, program, batch_size,
                                                electrons, lines, pilot))
                          for i in range(workers)]
        for process in self.processes:
            process.start()

    def next(self, block=True):
        """A batch, or None if none is ready and `block` is false."""
        try:
            return self.queue.get(block)
        except queue.Empty:
            return None
