"""Batches of training examples, made in worker processes that each drive one arvo_train_feed."""
import multiprocessing
import queue

import numpy as np
import torch

import feed
import synth
import teacher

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
# The hand-made methods whose results the network learns to correct, and how often each is its input. KLAR and NeoKLAR
# QM2s hand X-Trans files over to Norv and NeoKLAR QM.
METHODS = {2: 0.4, 3: 0.4, 4: 0.2}
XTRANS_METHODS = {2: 0.5, 3: 0.5}
# Through an X-Trans filter, the rendered area is a whole number of the network's coarsest cells of 6 x 6 pixels, and
# starts where the filter's period starts, as the network's cells do; the crop's own filter starts anywhere.
XTRANS_RENDER_SIZE = 144


def methods_of(cfa):
    return XTRANS_METHODS if cfa == "xtrans" else METHODS


def render_area(shot):
    """RENDER_AREA, or through an X-Trans filter the area of XTRANS_RENDER_SIZE whose first site is the first of the
    filter's period, at most 5 pixels further in."""
    if shot.pattern.shape[0] == 2:
        return RENDER_AREA
    x, y = (MOSAIC_SIZE - XTRANS_RENDER_SIZE) // 2 - 3, (MOSAIC_SIZE - XTRANS_RENDER_SIZE) // 2 - 3
    period = synth.FILTERS["xtrans"]
    for dy in range(6):
        for dx in range(6):
            if (np.roll(shot.pattern, (-(y + dy), -(x + dx)), axis=(0, 1)) == period).all():
                return x + dx, y + dy, XTRANS_RENDER_SIZE, XTRANS_RENDER_SIZE
    raise ValueError("not an X-Trans filter")


# The folders of photographs, and whether each is halved: that of bsds500 is small and its JPEG coarse. urban100's
# buildings, windows and signs have the fine regular structure that aliases in a mosaic.
FOLDERS = {"photos": False, "bsds500": True, "urban100": False}
# Where the networks before urban100 came learned from.
FIRST_FOLDERS = ("photos", "bsds500")


def folders_of(data, names=FIRST_FOLDERS):
    return [(f"{data}/{name}", FOLDERS[name]) for name in names]


class ExampleRecipe:
    """How the examples are made, beyond the band of noise: the folders of photographs, the share of shots with thin
    lines, how crops are chosen (synth.CROP_SCORES), the path of the teacher's weights, whose answer then goes
    with each example that corrects the result, the share of shots with a faint texture (synth.draw_weave), and the
    passes whose result the network corrects: the filter's own, or on X-Trans the lean ones ("lean", Denoise::Passes)."""

    def __init__(self, folders=FIRST_FOLDERS, lines=0.0, crops="texture", teacher=None, cfa="bayer", weave=0.0,
                 passes="filter"):
        self.folders, self.lines, self.crops, self.teacher = tuple(folders), lines, crops, teacher
        self.cfa, self.weave, self.passes = cfa, weave, passes


def teacher_colours(network, shot):
    """The teacher's linear camera colours (1 at white) over the rendered area (`render_area`), as planes, from the
    shot's mosaic."""
    x, y, columns, rows = render_area(shot)
    mosaic = (shot.mosaic.astype(np.float32) - shot.black) / (shot.white - shot.black)
    xtrans = shot.pattern.shape[0] != 2
    if xtrans:
        # The X-Trans teacher answers from XTRANS_MARGIN pixels in, a whole number of the filter's periods: its
        # window starts where the period does, as the rendered area does and the teacher's own filter.
        margin = teacher.XTRANS_MARGIN
        top, left = y - margin, x - margin
        window = mosaic[top:top + rows + 2 * margin, left:left + columns + 2 * margin]
        sites = synth.sample_colors(window.shape, synth.FILTERS["xtrans"])
    else:
        # teacher.demosaic_rggb answers from MARGIN rows and one more column in: from an even row and column, which
        # start an RGGB cell, a row above the area and on its first column.
        top, left = y - teacher.MARGIN - 1, x - teacher.MARGIN - 1
        window = mosaic[top:top + rows + 2 * teacher.MARGIN + 2, left:left + columns + 2 * teacher.MARGIN + 2]
        sites = synth.sample_colors(window.shape, shot.pattern)
    # The teacher sees the crop brightened until its brightest lies near white, as in the photographs it learned from.
    balance = teacher.balanced(shot.white_balance, 1.0)
    brightest = np.percentile(np.clip(window, 0, None) * balance[sites], 99.5)
    gain = min(TEACHER_BRIGHTEST / (brightest + 1e-6), TEACHER_MOST_GAIN)
    if xtrans:
        colours = teacher.demosaic_xtrans(network, window, sites, shot.white_balance, gain)
    else:
        colours = teacher.demosaic_rggb(network, window, shot.white_balance, gain)[1:1 + rows, :columns]
    return np.ascontiguousarray(colours.transpose(2, 0, 1), dtype=np.float32)


def example(rng, photos, matrices, developer, method, electrons, recipe, teacher_network=None):
    """With a teacher, its colours follow; they are zero where there is too much noise for it (see `taught`)."""
    shot = synth.make_shot(rng, photos, matrices, MOSAIC_SIZE, electrons, recipe.lines, recipe.crops, recipe.cfa,
                           recipe.weave)
    _, sigmas, curves, base, mosaic, target, measured = developer.develop(shot, method, render_area(shot))
    made = (base, mosaic, sigmas, target, measured.astype(np.float32), curves, shot.to_photo)
    if not teacher_network:
        return made
    if not taught(synth.green_deviation(shot.electrons)):
        return made + (np.zeros_like(target),)
    return made + (teacher_colours(teacher_network, shot),)


# How far the teacher's input is brightened: its brightest near this, by no more than a gain of this.
TEACHER_BRIGHTEST = 0.9
TEACHER_MOST_GAIN = 4.0
# The teacher does not denoise: at the median noise of the band of little noise (green's deviation 0.0075 of white)
# the hand-made results score higher than it on the photograph, at ISO 100 of a full frame (0.0025) lower. It teaches
# only where green's deviation relative to white lies below this, about 15,000 electrons at white and more. That is
# the shot's own noise (synth.green_deviation): the engine raises a cleaner file's to the floor that
# demosaicing sets, and the feed answers with the raised deviation.
TEACHER_NOISE = 0.004


def taught(green_deviation):
    return green_deviation < TEACHER_NOISE


def teaches(teacher_colours):
    """Of a batch of the teacher's colours, which it answered for: it leaves the others at zero."""
    return teacher_colours.flatten(1).abs().amax(1) > 0


def pilot_example(rng, photos, matrices, developer, method, electrons, recipe, thresholded=False):
    """What the last pass at full size works with (Feed.develop_pilot), with the shot's ISO, colours and method.
    `thresholded`: the pilot is the earlier estimate that a network corrects (Feed.develop_pilot's `learned`)."""
    if recipe.cfa != "bayer":
        raise ValueError("the last pass is learned through on Bayer files only")
    shot = synth.make_shot(rng, photos, matrices, MOSAIC_SIZE, electrons, recipe.lines, recipe.crops)
    answer = developer.develop_pilot(shot, method, PILOT_AREA, PILOT_CONTEXT, thresholded)
    answer.update(iso=shot.iso, to_photo=shot.to_photo, method=method)
    return answer


def draw_method(rng, cfa="bayer"):
    methods = methods_of(cfa)
    return int(rng.choice(list(methods), p=list(methods.values())))


def make_batch(rng, photos, matrices, developer, size, electrons, recipe, methods=None, pilot=None,
               teacher_network=None):
    """A tuple of stacked arrays (see `example`), or for a network that guides the last pass a list of
    `pilot_example`s, whose groups differ between methods; `pilot` is then "hand-made" or "thresholded", the pilot
    that the network corrects."""
    def make(method):
        if pilot:
            return pilot_example(rng, photos, matrices, developer, method, electrons, recipe, pilot == "thresholded")
        return example(rng, photos, matrices, developer, method, electrons, recipe, teacher_network)

    items = [make(methods[i] if methods else draw_method(rng, recipe.cfa)) for i in range(size)]
    if pilot:
        return items
    return tuple(np.stack([item[k] for item in items]) for k in range(len(items[0])))


def teacher_of(recipe, pilot):
    """The teacher's network, where the recipe has one; a network that guides the last pass has none."""
    if not recipe.teacher or pilot:
        return None
    return teacher.XTransTeacher(recipe.teacher) if recipe.cfa == "xtrans" else teacher.BayerTeacher(recipe.teacher)


def worker(out, seed, data, cameras, program, batch_size, electrons, recipe, pilot):
    rng = np.random.default_rng(seed)
    _, matrices = synth.load_cameras(cameras)
    photos = synth.PhotoSet(folders_of(data, recipe.folders), reuse=PHOTO_REUSE, scales=PHOTO_SCALES)
    developer = feed.Feed(program, recipe.passes == "lean")
    # Each worker keeps to one core's worth, as there are several.
    torch.set_num_threads(1)
    teacher_network = teacher_of(recipe, pilot)
    while True:
        out.put(make_batch(rng, photos, matrices, developer, batch_size, electrons, recipe, pilot=pilot,
                           teacher_network=teacher_network))


def validation_set(data, cameras, program, count, seed, electrons, recipe, pilot=None):
    """Examples from the photographs that training never sees, the same ones on every run; they have no thin lines
    and are cropped by texture, whatever the recipe's training shots."""
    rng = np.random.default_rng(seed)
    _, matrices = synth.load_cameras(cameras)
    photos = synth.PhotoSet(folders_of(data, recipe.folders), validation=True)
    developer = feed.Feed(program, recipe.passes == "lean")
    kinds = list(methods_of(recipe.cfa))
    methods = [kinds[i % len(kinds)] for i in range(count)]
    plain = ExampleRecipe(recipe.folders, teacher=recipe.teacher, cfa=recipe.cfa, passes=recipe.passes)
    batch = make_batch(rng, photos, matrices, developer, count, electrons, plain, methods, pilot,
                       teacher_of(plain, pilot))
    developer.close()
    return batch, methods


class Batches:
    def __init__(self, workers, seed, data, cameras, program, batch_size, electrons, recipe, pilot=None):
        context = multiprocessing.get_context("spawn")
        self.queue = context.Queue(maxsize=2 * workers)
        self.processes = [context.Process(target=worker, daemon=True,
                                          args=(self.queue, [seed, i], data, cameras, program, batch_size,
                                                electrons, recipe, pilot))
                          for i in range(workers)]
        for process in self.processes:
            process.start()

    def next(self, block=True):
        """A batch, or None if none is ready and `block` is false."""
        try:
            return self.queue.get(block)
        except queue.Empty:
            return None
