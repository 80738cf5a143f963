#!/usr/bin/python3
"""Trains the demosaicing networks of clean files (demosaic_model.py) on the training photographs made into mosaics of
little noise (demosaic_batches.py), with the engine's own convention for its input, so that it needs no brightening
and clips nothing. A new network starts from the published network's weights.

  /usr/bin/python3 train/demosaic.py --data ../shared/train [--filter bayer] [--checkpoint CHECKPOINT]
      [--layers N] [--deepen-from CHECKPOINT | --narrow-from CHECKPOINT --width N]   a new Bayer network from another
      [--filter xtrans] --deepen-from CHECKPOINT --full-layers N   a network on cells with N layers at full size after
          the one that reads the mosaic, from one of fewer
      --filter xtrans --narrow-from CHECKPOINT --width N   a narrower X-Trans network at full size from another
      --unpack-from CHECKPOINT --unpacked K   a network on cells whose cells unpack into K channels a site, from one
          of fewer
      --filter xtrans --cells --layers N --width N [--post-width N]   a new X-Trans network on cells of 6 x 6, from
          nothing
      [--average DECAY]   keep an exponential average of the weights from now on, which the export then writes
  /usr/bin/python3 train/demosaic.py --export [--filter bayer] [--checkpoint CHECKPOINT]
      the weights the engine builds in and their manifest (demosaic_export.py); then train/fixtures.py
"""
import argparse
import copy
import pathlib
import signal
import sys
import time

import numpy as np
import torch

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import data  # noqa: E402
import demosaic_export  # noqa: E402
import synth  # noqa: E402
import teacher  # noqa: E402
from demosaic_batches import BatchPool, batch_of  # noqa: E402
from demosaic_model import (BAYER_LAYERS, CROP_SIDE, SITES, XTRANS_PERIOD, CellDemosaicer, Demosaicer,  # noqa: E402
                            network_of_state)

VALIDATION_COUNT = 48
VALIDATION_SEED = 20261231
# The margin of the crops that X-Trans networks on cells are validated on, each cut to its own: the same answers for
# networks of up to 15 layers on the cells.
CELLS_VALIDATION_MARGIN = 15 * XTRANS_PERIOD + 1
SAVE_EVERY = 240


def decibels(output, target):
    return 10 * torch.log10(((output - target) ** 2).mean(dim=(1, 2, 3)) + 1e-10)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", type=pathlib.Path, default=HERE.parent.parent / "shared/train")
    parser.add_argument("--filter", choices=sorted(SITES), default="xtrans")
    parser.add_argument("--checkpoint", type=pathlib.Path,
                        help="default: checkpoint/demosaic-FILTER.pt beside this program")
    parser.add_argument("--layers", type=int, default=BAYER_LAYERS, help="of a new Bayer network, on its cells")
    parser.add_argument("--deepen-from", type=pathlib.Path,
                        help="a new Bayer network of --layers from this checkpoint of fewer, its new layers passing "
                        "their input on")
    parser.add_argument("--full-layers", type=int,
                        help="with --deepen-from or --narrow-from, of a network on cells: the 3 x 3 layers at full "
                        "size that the new one has after the layer that reads the mosaic, the new ones passing their "
                        "input on; its layers on the cells stay as they are (as --narrow-from leaves them)")
    parser.add_argument("--unpack-from", type=pathlib.Path,
                        help="a new network on cells from this checkpoint, its cells unpacking into --unpacked "
                        "channels a site, the new ones read with weights of zero at first")
    parser.add_argument("--colours-from", type=pathlib.Path,
                        help="a new X-Trans network on cells of 2 x 2 (--cell 2) from this Bayer checkpoint, each "
                        "site packed into its three colours: it starts as the Bayer network's answer would be")
    parser.add_argument("--narrow-from", type=pathlib.Path,
                        help="a new network of --width channels from this checkpoint of more (on cells, at full size "
                        "too, or X-Trans at full size), keeping the channels that carry most")
    parser.add_argument("--widen-from", type=pathlib.Path,
                        help="a new network on cells of --width channels there from this checkpoint of fewer, and of "
                        "--layers on the cells where that is more than it has: it answers as that one does at first")
    parser.add_argument("--shallow-from", type=pathlib.Path,
                        help="a new network on cells from this checkpoint without its layers on the cells at the "
                        "indices of --drop-layers")
    parser.add_argument("--drop-layers", type=lambda text: sorted({int(i) for i in text.split(",")}), default=[],
                        help="with --shallow-from, the indices of the layers on the cells to drop, such as 9,10")
    parser.add_argument("--width", type=int, default=teacher.FEATURES,
                        help="of a narrowed or widened network, or of a new X-Trans one on cells")
    parser.add_argument("--cells", action="store_true", help="a new X-Trans network on cells of 6 x 6 sites")
    parser.add_argument("--cell", type=int, default=XTRANS_PERIOD,
                        help="of a new X-Trans network on cells, their edge: 6, the filter's period, or 2 or 3, whose "
                        "cells pack each site into its three colours")
    parser.add_argument("--post-width", type=int, help="of a new X-Trans network on cells, or of one narrowed, its layers at "
                        "full size (default --width)")
    parser.add_argument("--unpacked", type=int, default=3, help="of a new X-Trans network on cells, the channels of "
                        "each site that its cells unpack into for its layer at full size (default 3, the colours)")
    parser.add_argument("--plain", type=float, help="of a new X-Trans network on cells, the share of its crops drawn "
                        "anywhere alike rather than where a plain demosaicing errs most (default 0.25)")
    parser.add_argument("--workers", type=int, default=2, help="the processes that make the examples")
    parser.add_argument("--saturated", type=float,
                        help="the share of crops made more saturated than the photographs, from now on: a narrowed "
                        "network forgets what the published one knew of such colours (default 0, or the checkpoint's)")
    parser.add_argument("--lr", type=float, help="default 2e-5, or the checkpoint's")
    parser.add_argument("--average", type=float,
                        help="keep an average of the weights, each iteration's counting 1 - DECAY, from now on: "
                        "late in learning one iteration's weights swing more than the average (a checkpoint that "
                        "keeps one goes on with its own)")
    parser.add_argument("--export", action="store_true")
    arguments = parser.parse_args()
    cfa = arguments.filter
    checkpoint = arguments.checkpoint or HERE / f"checkpoint/demosaic-{cfa}.pt"
    teacher_file, title = demosaic_export.TEACHERS[cfa]
    def on_cells(network, what):
        """`network`, where it is one on cells; else the run ends saying that `what` takes one."""
        if not isinstance(network, CellDemosaicer):
            parser.error(f"{what} a network on cells")
        return network

    def reshaped(path, change, told):
        """A new network made by `change` from the one of the checkpoint at `path`, which `told` describes."""
        state = torch.load(path, weights_only=False)
        before = network_of_state(cfa, state)
        # A checkpoint that keeps an average of its weights starts the new network from the average, the weights its
        # export writes.
        before.load_state_dict(state.pop("average", None) or state["model"])
        averaged = state.pop("averaged", None)
        state.pop("optimiser", None)
        state["started from"] += "; " + told(before, state["iteration"]) + (
            f", from the average of its weights since {averaged['from']}" if averaged else "")
        network = change(before)
        state.update(layers=len(network.convs), features=network.features)
        # A network whose layers at full size are narrower than its cells says so, or it is read back as wide.
        if "post features" in state or getattr(network, "post_features", network.features) != network.features:
            state["post features"] = network.post_features
        return state, network

    if arguments.colours_from and not checkpoint.exists():
        if cfa != "xtrans" or arguments.cell != 2:
            parser.error("--colours-from makes an X-Trans network on cells of 2 x 2: --filter xtrans --cell 2")
        state = torch.load(arguments.colours_from, weights_only=False)
        bayer = network_of_state("bayer", state)
        bayer.load_state_dict(state.pop("average", None) or state["model"])
        averaged = state.pop("averaged", None)
        state.pop("optimiser", None)
        network = bayer.with_colours_packed()
        state["started from"] += (f"; at iteration {state['iteration']}" + (
            f", the average of its weights since {averaged['from']}" if averaged else "")
            + ", its sites packed into their three colours to learn X-Trans files")
        state["colours from"] = f"train/checkpoint/{arguments.colours_from.name}"
        state.update(cells=True, cell=2, layers=len(network.convs), features=network.features,
                     **{"post features": network.post_features}, unpacked=network.unpacked,
                     plain=state.get("plain", 0.25))
    elif arguments.narrow_from and not checkpoint.exists():
        def narrowed(wide):
            return wide.narrowed(arguments.width, arguments.post_width) if arguments.post_width else \
                wide.narrowed(arguments.width)

        def deepened(narrow):
            if arguments.full_layers is None:
                return narrow
            return on_cells(narrow, "--full-layers deepens").deepened_at_full_size(arguments.full_layers - narrow.full_layers)

        def told(wide, at):
            at_full_size = f"at full size from {wide.post_features} to {arguments.post_width}"
            where = (at_full_size if arguments.post_width and arguments.width == wide.features else
                     f"on the cells from {wide.features} to {arguments.width} and {at_full_size}"
                     if arguments.post_width else f"from {wide.features} to {arguments.width}")
            deeper = "" if arguments.full_layers is None else (
                f", then deepened from {wide.full_layers} to {arguments.full_layers} 3 x 3 layers at full size after "
                "the one that reads the mosaic, the new ones passing their input on")
            return f"narrowed {where} channels at iteration {at}, keeping those that carried most{deeper}"
        state, network = reshaped(arguments.narrow_from, lambda wide: deepened(narrowed(wide)), told)
        if arguments.full_layers is not None:
            state.update(**{"full layers": network.full_layers,
                            "full layers from": f"train/checkpoint/{arguments.narrow_from.name}"})
    elif arguments.deepen_from and arguments.full_layers is not None and not checkpoint.exists():
        def deepened(shallow):
            return on_cells(shallow, "--full-layers deepens").deepened_at_full_size(arguments.full_layers - shallow.full_layers)
        state, network = reshaped(arguments.deepen_from, deepened, lambda shallow, at: (
            f"deepened from {shallow.full_layers} to {arguments.full_layers} "
            f"layer{'' if arguments.full_layers == 1 else 's'} of 3 x 3 at full size after the "
            f"one that reads the mosaic at iteration {at}, the new ones passing their input on"))
        state.update(**{"full layers": network.full_layers,
                        "full layers from": f"train/checkpoint/{arguments.deepen_from.name}"})
    elif arguments.unpack_from and not checkpoint.exists():
        def unpacked(few):
            return on_cells(few, "--unpack-from widens").unpacked_into(arguments.unpacked)
        state, network = reshaped(arguments.unpack_from, unpacked, lambda few, at: (
            f"its cells unpacked into {arguments.unpacked} channels a site instead of {few.unpacked} at iteration "
            f"{at}, the new ones read with weights of zero"))
        state.update(unpacked=network.unpacked)
    elif arguments.widen_from and not checkpoint.exists():
        def widened(narrow):
            wide = on_cells(narrow, "--widen-from widens").widened(arguments.width)
            return wide.deepened(arguments.layers) if arguments.layers > len(wide.convs) else wide

        def told(narrow, at):
            deeper = (f" and deepened from {len(narrow.convs)} to {arguments.layers} layers there, the new ones passing "
                      "their input on" if arguments.layers > len(narrow.convs) else "")
            return (f"widened on the cells from {narrow.features} to {arguments.width} channels at iteration {at}, "
                    f"the new ones read with weights of zero{deeper}")
        state, network = reshaped(arguments.widen_from, widened, told)
    elif arguments.shallow_from and not checkpoint.exists():
        def shallowed(deep):
            if not arguments.drop_layers:
                parser.error("--shallow-from takes --drop-layers")
            return on_cells(deep, "--shallow-from drops layers of").without_layers(arguments.drop_layers)
        state, network = reshaped(arguments.shallow_from, shallowed, lambda deep, at: (
            f"its layers on the cells at indices {', '.join(map(str, arguments.drop_layers))} of {len(deep.convs)} "
            f"dropped at iteration {at}"))
    elif arguments.deepen_from and not checkpoint.exists():
        state, network = reshaped(arguments.deepen_from, lambda shallow: shallow.deepened(arguments.layers),
                                  lambda shallow, at: (f"deepened from {len(shallow.convs)} to {arguments.layers} "
                                                       f"layers on the cells at iteration {at}, the new ones passing "
                                                       "their input on"))
    elif checkpoint.exists():
        state = torch.load(checkpoint, weights_only=False)
        network = network_of_state(cfa, state)
        network.load_state_dict(state["model"])
    elif arguments.cells:
        if cfa != "xtrans":
            parser.error("--cells makes an X-Trans network: a Bayer one is on cells already")
        torch.manual_seed(1)
        if XTRANS_PERIOD % arguments.cell:
            parser.error(f"--cell {arguments.cell} does not divide the filter's period of {XTRANS_PERIOD}")
        network = CellDemosaicer(arguments.layers, arguments.width, arguments.cell, arguments.post_width,
                                 arguments.unpacked, 1 if arguments.cell == XTRANS_PERIOD else 3)
        network.he_initialised()
        state = {"iteration": 0, "seed": 1, "lr": arguments.lr or 3e-4, "history": [], "seconds": 0.0,
                 "started from": "nothing: its layers drawn at random for rectified inputs", "cells": True,
                 "layers": arguments.layers, "features": arguments.width, "post features": network.post_features,
                 "unpacked": arguments.unpacked, "cell": arguments.cell,
                 "plain": 0.25 if arguments.plain is None else arguments.plain}
    else:
        path = arguments.data / "teachers" / teacher_file
        network = CellDemosaicer.from_teacher(path, arguments.layers) if cfa == "bayer" else \
            Demosaicer.from_teacher(path)
        state = {"iteration": 0, "seed": 1, "lr": arguments.lr or 2e-5, "history": [], "seconds": 0.0,
                 "started from": f"the published {title} network, teachers/{teacher_file} (MIT licence)"}
        if cfa == "bayer":
            state["layers"] = arguments.layers
    # The rates it learned at, each from an iteration on: a run resumed with --lr starts a new one. A checkpoint from
    # before they were kept learned at the rate it saved.
    rates = state.setdefault("rates", [[0, state["lr"]]])
    if arguments.lr and not arguments.export:
        state["lr"] = arguments.lr
    if rates[-1][1] != state["lr"]:
        rates.append([state["iteration"], state["lr"]])
    # The shares of crops made more saturated (synth.expose), each from an iteration on, as the rates are.
    saturated = state.setdefault("saturated", [[0, 0.0]])
    if arguments.saturated is not None and not arguments.export and saturated[-1][1] != arguments.saturated:
        saturated.append([state["iteration"], arguments.saturated])
    if arguments.average is not None and not arguments.export and "average" not in state:
        state.update(average=copy.deepcopy(network.state_dict()), averaged={"from": state["iteration"],
                                                                              "decay": arguments.average})
    elif arguments.average is not None and not arguments.export and state["averaged"]["decay"] != arguments.average:
        # A slower average where the held-out figures still swing from one checkpoint to the next: the average goes
        # on from what it holds, each decay from an iteration on, as the rates are.
        averaged = state["averaged"]
        averaged.setdefault("decays", [[averaged["from"], averaged["decay"]]]).append(
            [state["iteration"], arguments.average])
        averaged["decay"] = arguments.average
    if arguments.export:
        demosaic_export.export(checkpoint, cfa, network, state)
        return

    _, matrices = synth.load_cameras(HERE / "cameras.tsv")
    folders = data.folders_of(arguments.data, ("photos", "urban100", "bsds500"))
    cells = state.get("cells", False)
    # Every network on cells of an edge is scored on the same pixels: the crops of one without layers at full size
    # after the one that reads the mosaic, whose input is cut to its margin in whole cells, on the grid that starts at
    # the filter's period, and its answer by what remains.
    size = CROP_SIDE - (CROP_SIDE + 2) % network.period if cells else network.crop
    validation = batch_of(np.random.default_rng(VALIDATION_SEED), synth.PhotoSet(folders, validation=True), matrices,
                          VALIDATION_COUNT, cfa, CELLS_VALIDATION_MARGIN if cells else network.margin,
                          size=size, plain=state.get("plain"))
    trim = 0
    if cells:
        cut = CELLS_VALIDATION_MARGIN - network.margin
        trim = cut % network.period
        cut -= trim
        validation = validation[0][..., cut:validation[0].shape[-2] - cut, cut:validation[0].shape[-1] - cut], \
            validation[1]

    def answered(net):
        answer = net(validation[0])
        return answer[..., trim:answer.shape[-2] - trim, trim:answer.shape[-1] - trim]
    optimiser = torch.optim.Adam(network.parameters(), lr=state["lr"])
    if "optimiser" in state:
        optimiser.load_state_dict(state["optimiser"])
        # The saved state holds the rate it ran at: --lr sets a new one.
        for group in optimiser.param_groups:
            group["lr"] = state["lr"]
    batches = BatchPool(arguments.data, cfa, network.margin, state["seed"], saturated[-1][1], arguments.workers,
                        network.crop, state.get("plain")).batches(state["iteration"])
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(True))

    def save():
        state.update(model=network.state_dict(), optimiser=optimiser.state_dict())
        if average:
            state["average"] = average.state_dict()
        torch.save(state, checkpoint)

    average = None
    if "average" in state:
        average = network_of_state(cfa, state)
        average.load_state_dict(state["average"])
        decay = state["averaged"]["decay"]

    def validate():
        with torch.no_grad():
            score = -decibels(answered(network), validation[1]).mean().item()
            averaged = average and -decibels(answered(average), validation[1]).mean().item()
        # With an average, the history is of the average: the weights the export writes.
        state["history"].append([state["iteration"], round(averaged or score, 3)])
        print(f"validation at iteration {state['iteration']}: {score:.3f} dB"
              + (f", the average {averaged:.3f} dB" if average else ""), flush=True)

    validate()
    saved = started = time.time()
    while not stopping:
        planes, target = next(batches)
        loss = decibels(network(planes), target).mean()
        optimiser.zero_grad()
        loss.backward()
        optimiser.step()
        if average:
            with torch.no_grad():
                for mean, now in zip(average.parameters(), network.parameters()):
                    mean.lerp_(now, 1 - decay)
        state["iteration"] += 1
        if state["iteration"] % 50 == 0:
            print(f"iteration {state['iteration']}  loss {loss.item():.3f} dB", flush=True)
        if state["iteration"] % 500 == 0:
            validate()
        if time.time() - saved > SAVE_EVERY:
            state["seconds"] += time.time() - started
            started = saved = time.time()
            save()
    state["seconds"] += time.time() - started
    save()
    print("stopped at iteration", state["iteration"])


if __name__ == "__main__":
    sys.exit(main())
