#!/usr/bin/python3
"""Trains the learned denoiser, resuming from the checkpoint when there is one. Runs until stopped.

  /usr/bin/python3 train/train.py --data ../shared/train [--program build/bin/arvo_train_feed]

Checkpoints go to train/checkpoint/BAND.pt (all.pt by default) every few minutes and when the program is stopped (SIGINT, SIGTERM).
"""
import argparse
import math
import os
import pathlib
import signal
import sys
import time

import numpy as np
import torch
from torch.nn import functional

import data
import model
import synth
import wiener

HERE = pathlib.Path(__file__).resolve().parent
# The loss leaves out a margin of the rendered area, where the network's zero padding would show.
MARGIN = 16
VALIDATION_COUNT = 96
VALIDATION_SEED = 20261229
# Making an example costs the hand-made methods more than a step of training costs the network, so each example is
# kept among this many and drawn several times while it is there.
POOL_SIZE = 1024


def learning_rate(state):
    """Halves every 15,000 iterations, down to a twentieth."""
    return max(state["lr"] * 0.5 ** (state["iteration"] / 15000), state["lr"] / 20)


class Pool:
    """The latest examples, from which each batch is drawn at random."""

    def __init__(self, batches, size, batch, seed):
        self.batches, self.size, self.batch = batches, size, batch
        self.rng = np.random.default_rng(seed)
        self.items = []
        self.next_slot = 0
        while len(self.items) < 4 * batch:
            self.take(block=True)

    def take(self, block):
        made = self.batches.next(block)
        if made is None:
            return False
        for item in (made if isinstance(made, list) else zip(*made)):
            if len(self.items) < self.size:
                self.items.append(item)
            else:
                self.items[self.next_slot] = item
                self.next_slot = (self.next_slot + 1) % self.size
        return True

    def draw(self):
        while self.take(block=False):
            pass
        chosen = self.rng.choice(len(self.items), self.batch, replace=False)
        if isinstance(self.items[0], dict):
            return [self.items[i] for i in chosen]
        return tuple(np.stack([self.items[i][k] for i in chosen]) for k in range(len(self.items[0])))


def tensors(batch):
    """base, mosaic, sigmas, target, the measured deviations, curves, to_photo and, with a teacher, its colours: see
    data.example."""
    return tuple(torch.from_numpy(item) for item in batch)


def crop(image, margin=MARGIN):
    return image[:, :, margin:-margin, margin:-margin] if margin else image


# What the network is: a correction of the hand-made result, or the pilot of the hand-made last pass at full size,
# whose Wiener filter then reads each coefficient's gain from it (`--guides-last-pass`).
ROLES = ("result", "pilot")


def guided(network, items):
    """For a network that guides the last pass: that pass's result with the network's pilot, and the hand-made result,
    the target, and the sigmas, curves and matrices of the examples, each stacked."""
    stack = lambda key: torch.stack([torch.as_tensor(item[key]) for item in items])
    white = torch.tensor([float(item["white"]) for item in items])[:, None, None, None]
    sigmas = stack("sigmas")
    pilots = network(stack("pilot") / white, stack("mosaic") / white, sigmas) * white
    outputs = torch.stack([wiener.from_answer(item, pilot) for item, pilot in zip(items, pilots)])
    return outputs, stack("base"), stack("target"), (sigmas, stack("curves"), stack("to_photo"))


# The gain of one example counts up to about this many decibels: a few shots that the hand-made methods get badly wrong,
# such as those with strong row noise, would otherwise draw all of the network's learning.
GAIN_COUNTED = 1.0


# The squared error hardly sees a shift of the deep shadows by a fraction of the noise, which the eye sees at once
# after the output's curve, nor a faint blotch: the means of blocks of this many pixels count too, by this weight,
# and each block's error counts as much more as it is darker, down to LOW_DARKEST of white.
LOW_BLOCK = 8
LOW_WEIGHT = 1.0
LOW_DARKEST = 0.05
# The share of training shots that have thin lines drawn over them (synth.draw_lines); validation has none.
LINES = 0.125


# Block matching at high noise leaves texture drawn as strokes of one direction where the photograph has none; the
# squared error hardly sees them, as the smooth result it would prefer errs as much. The local direction of the
# detail between these two scales (in pixels, Gaussian deviations), over windows of TEXTURE_WINDOW, is compared with
# the photograph's, by this weight (`--texture-weight`). A network that corrects the result learned from it to strew
# grain over the strokes; one that guides the last pass learns to let the texture through that pass instead, as the
# built-in network of the band of high noise did (README.md).
TEXTURE_SCALES = (0.8, 2.5)
TEXTURE_WINDOW = 3.0
# Below this energy of the detail, in the squares of sRGB gradients, a direction is not believed.
TEXTURE_FLOOR = 1e-5
# The photograph's detail of this energy counts half; far less, as on a smooth sky, hardly at all.
TEXTURE_DETAIL = 3e-4
# Mismatches below this, in the squares of the anisotropy over the energy, as on a smooth sky, are not told apart.
TEXTURE_INDIFFERENCE = 1e-4


# Where the squared error is measured: on the stabilised scale, or on the photograph as it is seen, in sRGB.
LOSS_SPACES = ("stabilised", "photograph")


def photograph(stabilised, sigmas, curves, to_photo):
    """The stabilised colours as the photograph's sRGB values: linear light by each channel's curve, less the
    allowance for the bent mean of the noise (the same for the network and the hand-made result), then the shot's
    matrix back to the photograph's linear light, then the sRGB curve. Exposure and colours are the photograph's, as
    a photographer sees the result once it is developed."""
    value = stabilised / sigmas[:, :, None, None]
    shot, dark = curves[:, :, 0, None, None], curves[:, :, 1, None, None]
    return seen_linear(value * (dark + 0.25 * shot * torch.clamp(value, min=0)), to_photo)


def seen_linear(linear, to_photo):
    """Linear camera colours, 1 at white, as the photograph's sRGB values."""
    light = torch.clamp(torch.einsum("bihw,bij->bjhw", linear, to_photo), 0, 1)
    return torch.where(light <= 0.0031308, 12.92 * light,
                       1.055 * torch.clamp(light, min=0.0031308) ** (1 / 2.4) - 0.055)


def gaussian(image, sigma):
    """Each channel blurred, mirrored at the edges."""
    radius = int(3 * sigma) + 1
    taps = torch.exp(-torch.arange(-radius, radius + 1, dtype=image.dtype) ** 2 / (2 * sigma * sigma))
    taps = (taps / taps.sum()).to(image.device)
    channels = image.shape[1]
    image = functional.conv2d(functional.pad(image, (radius, radius, 0, 0), mode="reflect"),
                              taps.view(1, 1, 1, -1).repeat(channels, 1, 1, 1), groups=channels)
    return functional.conv2d(functional.pad(image, (0, 0, radius, radius), mode="reflect"),
                             taps.view(1, 1, -1, 1).repeat(channels, 1, 1, 1), groups=channels)


def directions(image):
    """Of the luminance's detail between TEXTURE_SCALES: how strongly it runs one way, as the two components of the
    structure tensor's anisotropy over the energy of the detail, and that energy."""
    luminance = image.mean(dim=1, keepdim=True)
    detail = gaussian(luminance, TEXTURE_SCALES[0]) - gaussian(luminance, TEXTURE_SCALES[1])
    dx = detail[..., 1:-1, 2:] - detail[..., 1:-1, :-2]
    dy = detail[..., 2:, 1:-1] - detail[..., :-2, 1:-1]
    tensor = gaussian(torch.cat([dx * dx - dy * dy, 2 * dx * dy, dx * dx + dy * dy], 1), TEXTURE_WINDOW)
    return tensor[:, :2], tensor[:, 2:]


def strokes_lost(output, base, target):
    """How many decibels the network's mismatch of the detail's direction lies above the hand-made result's."""
    wanted, wanted_energy = directions(target)

    # Only where the photograph has detail: over smooth areas grain strewn to break up a direction would count as a
    # gain.
    believed = wanted_energy / (wanted_energy + TEXTURE_DETAIL)

    def mismatch(image):
        running, energy = directions(image)
        return (believed * ((running - wanted) / (energy + wanted_energy + TEXTURE_FLOOR)) ** 2).mean(dim=(1, 2, 3))

    return 10 / math.log(10) * (torch.log(mismatch(output) + TEXTURE_INDIFFERENCE)
                                - torch.log(mismatch(base) + TEXTURE_INDIFFERENCE))


def relative_decibels(output, base, target, weights=1.0):
    """How many decibels the squared error of `output` lies above that of `base`, for each example."""
    error = (weights * (output - target) ** 2).mean(dim=(1, 2, 3))
    handmade = (weights * (base - target) ** 2).mean(dim=(1, 2, 3))
    return 10 / math.log(10) * (torch.log(error + 1e-10) - torch.log(handmade + 1e-10))


def teacher_lost(output, base, teacher, seen, margin=MARGIN):
    """How many decibels the network's answer lies further from the teacher's than the hand-made result does, on the
    photograph, for each example: what distillation adds to the loss."""
    output, base = (photograph(crop(image, margin), *seen) for image in (output, base))
    return relative_decibels(output, base, seen_linear(crop(teacher, margin), seen[2]))


def relative_deviation(output, base, target, weights=1.0):
    """The root of the mean squared error of `output`, for each example, less that of `base`: every example's error
    pulls on the weights alike, where the decibels pull on each by the inverse of its error, the noisiest least."""
    error = (weights * (output - target) ** 2).mean(dim=(1, 2, 3))
    handmade = (weights * (base - target) ** 2).mean(dim=(1, 2, 3))
    return torch.sqrt(error + 1e-12) - torch.sqrt(handmade + 1e-12)


# What an example's loss is: how many decibels its squared error lies above the hand-made result's, or how much the
# root of it does (`--loss`).
LOSSES = {"decibels": relative_decibels, "deviation": relative_deviation}


def decibels_lost(output, base, target, low_weight=0.0, seen=None, texture_weight=0.0, margin=MARGIN,
                  low_block=LOW_BLOCK, lost=relative_decibels):
    """How many decibels the network's squared error lies above the hand-made result's, for each example: negative
    where the network gains. With a weight, the same of the blocks' means adds to it. With `seen`, the sigmas, curves
    and matrices of the examples, the squared error is that of the photograph (see `photograph`). With a texture
    weight, also the decibels of strokes_lost, on the photograph, as a second value; else that is None. `lost`
    measures each example's error against the hand-made one's (LOSSES)."""
    output, base, target = crop(output, margin), crop(base, margin), crop(target, margin)
    strokes = None
    if seen is None:
        total = lost(output, base, target)
    else:
        photographs = [photograph(image, *seen) for image in (output, base, target)]
        total = lost(*photographs)
        if texture_weight:
            strokes = texture_weight * strokes_lost(*photographs)
    if low_weight:
        means = [functional.avg_pool2d(image, low_block) for image in (output, base, target)]
        total = total + low_weight * lost(*means, 1 / (torch.clamp(means[2], min=0) + LOW_DARKEST))
    return total, strokes


def loss_of(lost, counted=GAIN_COUNTED):
    """The mean over the examples, as the bench's figure is a mean of each photograph's decibels, so that a clean
    photograph counts as much as a noisy one; a loss counts whole, a gain ever less beyond `counted` decibels."""
    return torch.where(lost > 0, lost, counted * (torch.exp(lost / counted) - 1)).mean()


def psnr(a, b):
    """Of each example, on the stabilised scale divided by its white, where 1 is white."""
    return -10 * torch.log10(((a - b) ** 2).mean(dim=(1, 2, 3)))


def validate(network, validation, methods):
    """The mean PSNR of the hand-made result and of the network's, over each method's examples: on the stabilised
    scale, then on the photograph in sRGB."""
    margin = MARGIN
    if isinstance(validation, list):
        with torch.no_grad():
            output, base, target, (sigmas, curves, to_photo) = guided(network, validation)
        margin = 0
    else:
        base, mosaic, sigmas, target, measured, curves, to_photo, *taught = validation
        with torch.no_grad():
            output = network(base, mosaic, sigmas, measured)
    crop_ = lambda image: crop(image, margin)
    seen = [photograph(crop_(image), sigmas, curves, to_photo) for image in (base, output, target)]
    if not isinstance(validation, list) and taught:
        seen.append(seen_linear(crop_(taught[0]), to_photo))
    scores = {}
    for method in sorted(set(methods)):
        chosen = [i for i, m in enumerate(methods) if m == method]
        scores[method] = (float(psnr(crop_(base[chosen]), crop_(target[chosen])).mean()),
                          float(psnr(crop_(output[chosen]), crop_(target[chosen])).mean()),
                          float(psnr(seen[0][chosen], seen[2][chosen]).mean()),
                          float(psnr(seen[1][chosen], seen[2][chosen]).mean()))
        if len(seen) > 3:
            # The teacher's colours are there only where there is little noise, and all three over those.
            taught_here = data.teaches(taught[0])
            chosen = [i for i in chosen if taught_here[i]]
            scores[method] += tuple(float(psnr(seen[k][chosen], seen[2][chosen]).mean()) for k in (3, 0, 1))
    return scores


def validate_strokes(network, validation):
    """strokes_lost of each validation example, on the photograph."""
    margin = MARGIN
    with torch.no_grad():
        if isinstance(validation, list):
            output, base, target, (sigmas, curves, to_photo) = guided(network, validation)
            margin = 0
        else:
            base, mosaic, sigmas, target, measured, curves, to_photo, *_ = validation
            output = network(base, mosaic, sigmas, measured)
        return strokes_lost(*(photograph(crop(image, margin), sigmas, curves, to_photo)
                              for image in (output, base, target)))


# The channels of each level of a new network. A cell of X-Trans holds nine times the pixels of a Bayer one.
WIDTHS = {"bayer": [16, 32, 64], "xtrans": [64, 96, 128]}
# How much the distance to the teacher's answer counts beside that to the photograph, for a new network that has one.
TEACHER_WEIGHT = 0.5
CROP_CHOICES = {"texture": "texture and colour", "demosaic": "the error of a plain demosaicing"}


def data_folders(root, names):
    """The folders as a checkpoint records them, under the name of the folder of photographs."""
    unknown = set(names) - set(data.FOLDERS)
    if unknown:
        raise SystemExit(f"no such folder of photographs: {', '.join(sorted(unknown))}")
    return [f"{pathlib.Path(root).name}/{name}" for name in names]


def folder_names(state):
    return [pathlib.PurePath(folder).name for folder in state.get("data", data.FIRST_FOLDERS)]


def checkpoint_of(band):
    return HERE / "checkpoint" / f"{band}.pt"


def save(path, state):
    path.parent.mkdir(parents=True, exist_ok=True)
    partial = path.with_suffix(".partial")
    torch.save(state, partial)
    os.replace(partial, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", required=True, help="the folder of training photographs")
    parser.add_argument("--program", default=HERE.parent / "build/bin/arvo_train_feed")
    parser.add_argument("--band", choices=model.BANDS, default="all", help="the band of noise that the network serves")
    parser.add_argument("--checkpoint", type=pathlib.Path, help="by default checkpoint/all.pt for the band of all"
                        " noise, checkpoint/BAND.pt for another")
    parser.add_argument("--start-from", type=pathlib.Path, help="for a new checkpoint, the checkpoint whose network"
                        " it starts from")
    parser.add_argument("--cameras", default=HERE / "cameras.tsv")
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--batch", type=int, default=12)
    parser.add_argument("--widths", help="channels of each level, for a new network: by default"
                        f" {','.join(map(str, WIDTHS['bayer']))}, on cells of X-Trans {','.join(map(str, WIDTHS['xtrans']))}")
    parser.add_argument("--filter", choices=WIDTHS, default="bayer", help="for a new network, the colour filter of"
                        " the mosaics it corrects: Bayer, on cells of 2 x 2, or X-Trans, on cells of 6 x 6")
    parser.add_argument("--passes", choices=("filter", "lean"), default="filter", help="for a new network: the"
                        " hand-made passes whose result it corrects, the filter's own or, on X-Trans cells, the lean"
                        " ones, which cost no more for each pixel than a Bayer file's (Denoise::Passes)")
    parser.add_argument("--middle", type=int, default=3, help="layers at the coarsest level, for a new network")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--lr", type=float, help="the first learning rate: 0.001 for a new network; on resuming, one"
                        " that replaces the checkpoint's from here on")
    parser.add_argument("--low-weight", type=float, help=f"how much the means of blocks count in the loss: {LOW_WEIGHT}"
                        " for a new network, 0 for a checkpoint that has none; on resuming, one that replaces the"
                        " checkpoint's from here on")
    parser.add_argument("--low-block", type=int, help=f"the side of those blocks, in pixels: {LOW_BLOCK} by default;"
                        " on resuming, one that replaces the checkpoint's from here on")
    parser.add_argument("--lines", type=float, help=f"the share of shots with thin lines drawn over them:"
                        f" {LINES} for a new network, 0 for a checkpoint that has none; on resuming, one that replaces"
                        " the checkpoint's from here on")
    parser.add_argument("--weave", type=float, help="the share of shots with a faint fine texture drawn over them: 0"
                        " by default; on resuming, one that replaces the checkpoint's from here on")
    parser.add_argument("--texture-weight", type=float, help="how much the direction of the detail counts in the loss"
                        " (strokes_lost), on the photograph: 0 for a new network or a checkpoint that has none; on"
                        " resuming, one that replaces the checkpoint's from here on")
    parser.add_argument("--loss-space", choices=LOSS_SPACES, help="where the squared error is measured:"
                        " on the photograph for a new network, on the stabilised scale for a checkpoint that has no"
                        " choice; on resuming, one that replaces the checkpoint's from here on")
    parser.add_argument("--loss", choices=LOSSES, help="what each example's loss is: the decibels its squared error"
                        " lies above the hand-made result's, or the root of that error less the hand-made one's,"
                        " which weighs every example alike; decibels for a new network or a checkpoint that has no"
                        " choice; on resuming, one that replaces the checkpoint's from here on")
    parser.add_argument("--init", choices=("default", "he"), default="default", help="for a new network from nothing:"
                        " its layers but the last begun as PyTorch begins them, or by He's rule for rectifiers, which"
                        " keeps the signal's size from layer to layer (the last layer starts at zero either way)")
    parser.add_argument("--guides-last-pass", action="store_true", help="for a new checkpoint: the network makes the"
                        " pilot of the hand-made last pass at full size instead of correcting the result")
    parser.add_argument("--thresholded-pilot", action="store_true", help="with --guides-last-pass: the network"
                        " corrects an earlier estimate: the thresholded one for NeoKLAR QM2s, in place of the Wiener"
                        " pass between, that of the first Wiener pass for the other methods")
    parser.add_argument("--zero-output", action="store_true", help="with --start-from: the network's last layer"
                        " starts at zero, so that it starts as the hand-made method")
    parser.add_argument("--folders", help="the folders of photographs to learn from, of "
                        f"{','.join(data.FOLDERS)}, comma-separated: all of them for a new network, those of"
                        f" {','.join(data.FIRST_FOLDERS)} for a checkpoint that names none; on resuming, ones that"
                        " replace the checkpoint's from here on")
    parser.add_argument("--crops", choices=synth.CROP_SCORES, help="how a crop of a photograph is chosen: by its"
                        " texture, or by how far a plain demosaicing errs on it; texture for a new network or a"
                        " checkpoint that has no choice; on resuming, one that replaces the checkpoint's from here on")
    parser.add_argument("--teacher", type=pathlib.Path, help="the weights of the published network of the"
                        " filter (teachers/demosaicnet-bayer.npz or demosaicnet-xtrans.npz), whose answer then counts"
                        " in the loss as a second target; on resuming, the checkpoint's teacher is looked for under"
                        " --data")
    parser.add_argument("--teacher-weight", type=float, help="how much the distance to the teacher's answer counts in"
                        f" the loss: {TEACHER_WEIGHT} with --teacher for a new network; on resuming, one that replaces"
                        " the checkpoint's from here on, 0 to leave the teacher out")
    parser.add_argument("--deviation-floor", type=float, help="the least deviation of the noise, relative to white,"
                        " by which the network reads the mosaic's residuals and answers (model.Corrector): 0 for a new"
                        " network or a checkpoint that has none; on resuming, one that replaces the checkpoint's from"
                        " here on")
    parser.add_argument("--gain-counted", type=float, help="the decibels of gain beyond which an example's gain counts"
                        f" ever less in the loss: {GAIN_COUNTED} for a new network or a checkpoint that has none; on"
                        " resuming, one that replaces the checkpoint's from here on")
    parser.add_argument("--code-change", help="on resuming, how the code of training changed since the checkpoint"
                        " was written, for its history of the code")
    parser.add_argument("--save-minutes", type=float, default=4)
    parser.add_argument("--pool", type=int, default=POOL_SIZE, help="the latest examples that batches are drawn from:"
                        " a network that guides the last pass keeps all that pass works with, some megabytes each")
    arguments = parser.parse_args()
    torch.set_num_threads(arguments.threads)
    arguments.checkpoint = arguments.checkpoint or checkpoint_of(arguments.band)

    if arguments.checkpoint.exists():
        state = torch.load(arguments.checkpoint)
        state.setdefault("lr", 1e-3)
        if arguments.lr is not None and arguments.lr != state["lr"]:
            state.setdefault("lr changes", []).append({"iteration": state["iteration"], "lr": arguments.lr,
                                                       "from": state["lr"]})
            state["lr"] = arguments.lr
        def record(change):
            state.setdefault("history of the code", []).append({"iteration": state["iteration"], "change": change})

        if arguments.low_weight is not None and arguments.low_weight != state.get("low weight", 0.0):
            record(f"the means of blocks, the darker the more, count {arguments.low_weight} in the loss")
            state["low weight"] = arguments.low_weight
        if arguments.low_block is not None and arguments.low_block != state.get("low block", LOW_BLOCK):
            record(f"the means of blocks of {arguments.low_block} x {arguments.low_block} pixels count in the loss")
            state["low block"] = arguments.low_block
        if arguments.lines is not None and arguments.lines != state.get("lines", 0.0):
            record(f"{arguments.lines} of the shots have thin lines drawn over them")
            state["lines"] = arguments.lines
        if arguments.weave is not None and arguments.weave != state.get("weave", 0.0):
            record(f"{arguments.weave} of the shots have a faint fine texture drawn over them")
            state["weave"] = arguments.weave
        if arguments.loss_space is not None and arguments.loss_space != state.get("loss space", "stabilised"):
            record("the squared error is measured on the photograph in sRGB" if arguments.loss_space == "photograph"
                   else "the squared error is measured on the stabilised scale")
            state["loss space"] = arguments.loss_space
        if arguments.loss is not None and arguments.loss != state.get("loss", "decibels"):
            record("each example's loss is the root of its squared error less the hand-made one's"
                   if arguments.loss == "deviation" else "each example's loss is in decibels")
            state["loss"] = arguments.loss
        if arguments.texture_weight is not None and arguments.texture_weight != state.get("texture weight", 0.0):
            record(f"the direction of the detail counts {arguments.texture_weight} in the loss")
            state["texture weight"] = arguments.texture_weight
        if arguments.folders is not None and arguments.folders.split(",") != folder_names(state):
            record(f"learns from the photographs of {arguments.folders}")
            state["data"] = data_folders(arguments.data, arguments.folders.split(","))
        if arguments.crops is not None and arguments.crops != state.get("crops", "texture"):
            record(f"crops are chosen by {CROP_CHOICES[arguments.crops]}")
            state["crops"] = arguments.crops
        if arguments.teacher is not None and arguments.teacher.name != state.get("teacher"):
            state["teacher"] = arguments.teacher.name
            state.setdefault("teacher weight", TEACHER_WEIGHT)
            record(f"the answer of {arguments.teacher.name} counts {state['teacher weight']} in the loss")
        if arguments.teacher_weight is not None and arguments.teacher_weight != state.get("teacher weight", 0.0):
            record(f"the teacher's answer counts {arguments.teacher_weight} in the loss")
            state["teacher weight"] = arguments.teacher_weight
        if arguments.deviation_floor is not None and arguments.deviation_floor != state.get("deviation floor", 0.0):
            record(f"the network reads the residuals and answers in deviations of at least {arguments.deviation_floor}"
                   " of white")
            state["deviation floor"] = arguments.deviation_floor
        if arguments.gain_counted is not None and arguments.gain_counted != state.get("gain counted", GAIN_COUNTED):
            record(f"an example's gain counts ever less beyond {arguments.gain_counted} dB")
            state["gain counted"] = arguments.gain_counted
        if arguments.code_change:
            record(arguments.code_change)
        print(f"resuming at iteration {state['iteration']}", flush=True)
    else:
        widths = [int(w) for w in arguments.widths.split(",")] if arguments.widths else WIDTHS[arguments.filter]
        state = {"iteration": 0, "seed": arguments.seed, "widths": widths, "filter": arguments.filter,
                 "middle": arguments.middle, "band": arguments.band, "passes": arguments.passes,
                 "batch": arguments.batch, "lr": arguments.lr or 1e-3, "history": [], "seconds": 0.0,
                 "low weight": LOW_WEIGHT if arguments.low_weight is None else arguments.low_weight,
                 "low block": arguments.low_block or LOW_BLOCK,
                 "lines": LINES if arguments.lines is None else arguments.lines,
                 "weave": arguments.weave or 0.0,
                 "deviation floor": arguments.deviation_floor or 0.0,
                 "gain counted": arguments.gain_counted or GAIN_COUNTED,
                 "loss space": arguments.loss_space or "photograph",
                 "loss": arguments.loss or "decibels",
                 "role": "pilot" if arguments.guides_last_pass else "result",
                 "pilot": "thresholded" if arguments.thresholded_pilot else "hand-made",
                 "data": data_folders(arguments.data, (arguments.folders or ",".join(data.FOLDERS)).split(",")),
                 "crops": arguments.crops or "texture",
                 "teacher": arguments.teacher.name if arguments.teacher else None,
                 "teacher weight": (TEACHER_WEIGHT if arguments.teacher_weight is None else arguments.teacher_weight)
                 if arguments.teacher else 0.0,
                 "cameras": len(__import__("synth").load_cameras(arguments.cameras)[1])}
        if arguments.start_from:
            start = torch.load(arguments.start_from)
            state.update(widths=start["widths"], middle=start["middle"], filter=start.get("filter", "bayer"),
                         fine=start.get("fine", 0), model=dict(start["model"]),
                         started={"from": arguments.start_from.name, "at iteration": start["iteration"],
                                  "its role": start.get("role", "result")})
            # Weights derived from a network that learned from a teacher carry its licence's notice too.
            taught = start.get("teacher") or start.get("teacher of its start")
            if taught:
                state["teacher of its start"] = taught
            if arguments.zero_output:
                last = max(key for key in state["model"] if key.startswith("layers.")).split(".")[1]
                for key in (f"layers.{last}.weight", f"layers.{last}.bias"):
                    state["model"][key] = torch.zeros_like(state["model"][key])
                state["started"]["output"] = "at zero"
    state.setdefault("role", "result")
    state.setdefault("pilot", "hand-made")
    # The engine raises the noise of a file cleaner than the floor that demosaicing sets, and the feed with it: from
    # here on the network learns what the stage sees of such a file, and the engine applies its correction whole.
    state.setdefault("noise floor from", state["iteration"])
    pilot = state["pilot"] if state["role"] == "pilot" else None

    state.setdefault("band", "all")
    electrons = model.BANDS[state["band"]]["electrons"]
    network = model.Corrector(state["widths"], state["middle"], state.get("filter", "bayer"),
                              state.get("deviation floor", 0.0), state.get("fine", 0))
    optimizer = torch.optim.Adam(network.parameters(), lr=learning_rate(state))
    if "optimizer" in state:
        network.load_state_dict(state["model"])
        optimizer.load_state_dict(state["optimizer"])
    elif "model" in state:
        network.load_state_dict(state["model"])
    else:
        state["init"] = arguments.init
        if arguments.init == "he":
            # PyTorch's own beginning shrinks a rectified signal about 2.4 times a layer, so that behind a last layer
            # at zero the first steps hardly move the others.
            for layer in network.layers[:-1]:
                torch.nn.init.kaiming_normal_(layer.weight, nonlinearity="relu")
                torch.nn.init.zeros_(layer.bias)
    torch.manual_seed(state["seed"] + state["iteration"])

    teacher_weight = state.get("teacher weight", 0.0) if not pilot else 0.0
    if teacher_weight and state.get("loss", "decibels") != "decibels":
        raise SystemExit("the teacher's distance counts in decibels, and so must the loss beside it")
    teacher = arguments.teacher or (pathlib.Path(arguments.data) / "teachers" / state["teacher"]
                                    if state.get("teacher") else None)
    recipe = data.ExampleRecipe(folder_names(state), state.get("lines", 0.0), state.get("crops", "texture"),
                         teacher if teacher_weight else None, state.get("filter", "bayer"), state.get("weave", 0.0),
                         state.get("passes", "filter"))
    validation, methods = data.validation_set(arguments.data, arguments.cameras, arguments.program,
                                              VALIDATION_COUNT, VALIDATION_SEED, electrons, recipe, pilot)
    if pilot:
        deviations = np.array([item["sigmas"][1] for item in validation])
    else:
        validation = tensors(validation)
        deviations = validation[2][:, 1].numpy()
    print(f"validation: {len(deviations)} examples, green's noise {np.min(deviations):.4f} to {np.max(deviations):.4f}"
          f" of white, median {np.median(deviations):.4f}", flush=True)
    batches = data.Batches(arguments.workers, [state["seed"], state["iteration"]], arguments.data,
                           arguments.cameras, arguments.program, state["batch"], electrons, recipe, pilot)
    pool = Pool(batches, arguments.pool, state["batch"], [state["seed"], state["iteration"], 1])

    stopping = []
    for sig in (signal.SIGINT, signal.SIGTERM):
        signal.signal(sig, lambda *_: stopping.append(True))

    def checkpoint():
        state.update(model=network.state_dict(), optimizer=optimizer.state_dict())
        save(arguments.checkpoint, state)

    def report_validation():
        scores = validate(network, validation, methods)
        teacher_of = lambda score: (f"; where it teaches, the teacher {score[4]:.2f}, hand-made {score[5]:.2f},"
                                    f" network {score[6]:.2f}" if len(score) > 4 else "")
        print(f"validation at iteration {state['iteration']}  "
              + "  ".join(f"method {m}: {s[0]:.2f} -> {s[1]:.2f} dB (photograph {s[2]:.2f} -> {s[3]:.2f}{teacher_of(s)})"
                          for m, s in scores.items()), flush=True)
        if state.get("texture weight"):
            print(f"validation  strokes {float(validate_strokes(network, validation).mean()):+.3f} dB", flush=True)
        return scores

    report_validation()
    last_save = started = time.monotonic()
    seconds_before = state["seconds"]
    losses, stroke_losses = [], []
    while not stopping:
        for group in optimizer.param_groups:
            group["lr"] = learning_rate(state)
        in_photograph = state.get("loss space", "stabilised") == "photograph"
        measure = LOSSES[state.get("loss", "decibels")]
        if pilot:
            output, base, target, seen = guided(network, pool.draw())
            lost, strokes = decibels_lost(output, base, target, state.get("low weight", 0.0),
                                          seen if in_photograph else None, state.get("texture weight", 0.0),
                                          margin=0, low_block=state.get("low block", LOW_BLOCK), lost=measure)
        else:
            base, mosaic, sigmas, target, measured, curves, to_photo, *taught = tensors(pool.draw())
            seen = (sigmas, curves, to_photo) if in_photograph else None
            output = network(base, mosaic, sigmas, measured)
            lost, strokes = decibels_lost(output, base, target, state.get("low weight", 0.0),
                                          seen, state.get("texture weight", 0.0),
                                          low_block=state.get("low block", LOW_BLOCK), lost=measure)
            if teacher_weight:
                weights = teacher_weight * data.teaches(taught[0]).to(lost.dtype)
                lost = lost + weights * teacher_lost(output, base, taught[0], (sigmas, curves, to_photo))
        # Each saturates on its own, so that a large gain in the one does not let the other go; a deviation's gain, a
        # small fraction of white, counts whole.
        counted = (lost.mean() if measure is relative_deviation
                   else loss_of(lost, state.get("gain counted", GAIN_COUNTED)))
        loss = counted + (loss_of(strokes) if strokes is not None else 0)
        if strokes is not None:
            stroke_losses.append(float(strokes.mean()))
        optimizer.zero_grad()
        loss.backward()
        norm = torch.nn.utils.clip_grad_norm_(network.parameters(), 1.0)
        if not torch.isfinite(norm):
            # One bad batch would spoil the network for good: it is left out.
            print(f"iteration {state['iteration']}: the gradient is not finite; the batch is left out", flush=True)
            continue
        optimizer.step()
        losses.append(float(lost.mean()))
        state["iteration"] += 1
        state["seconds"] = seconds_before + time.monotonic() - started

        if state["iteration"] % 100 == 0:
            rate = state["iteration"] / max(state["seconds"], 1) * 3600
            strokes = f"  strokes {np.mean(stroke_losses):+.4f} dB" if stroke_losses else ""
            unit = " dB" if state.get("loss", "decibels") == "decibels" else ""
            print(f"iteration {state['iteration']}  loss {np.mean(losses):+.4f}{unit}{strokes}  {rate:.0f} per hour",
                  flush=True)
            losses, stroke_losses = [], []
        if state["iteration"] % 1000 == 0:
            state["history"].append({"iteration": state["iteration"], "validation": report_validation()})
        if time.monotonic() - last_save > arguments.save_minutes * 60:
            checkpoint()
            last_save = time.monotonic()
    checkpoint()
    print(f"stopped at iteration {state['iteration']}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
