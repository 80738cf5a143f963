#!/usr/bin/python3
"""Trains the learned denoiser, resuming from the checkpoint when there is one. Runs until stopped.

  /usr/bin/python3 train/train.py --data ../shared/train [--program build/bin/arvo_train_feed]

Checkpoints go to train/checkpoint/state.pt every few minutes and when the program is stopped (SIGINT, SIGTERM).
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

import data
import model

HERE = pathlib.Path(__file__).resolve().parent
# The loss leaves out a margin of the rendered area, where the network's zero padding would show.
MARGIN = 16
VALIDATION_COUNT = 48
VALIDATION_SEED = 20261229


def learning_rate(state):
    """Halves every 40,000 iterations, down to a twentieth."""
    return max(state["lr"] * 0.5 ** (state["iteration"] / 40000), state["lr"] / 20)


def tensors(batch):
    base, mosaic, sigmas, target, iso = batch
    return (torch.from_numpy(base), torch.from_numpy(mosaic), torch.from_numpy(sigmas), torch.from_numpy(target), iso)


def crop(image):
    return image[:, :, MARGIN:-MARGIN, MARGIN:-MARGIN]


def relative_error(output, base, target):
    """The error left by the network over that of the hand-made result, for each example, then their mean: a clean
    photograph counts as much as a noisy one, as on the bench, where each photograph's figure is in decibels."""
    error = (crop(output) - crop(target)).abs().mean(dim=(1, 2, 3))
    handmade = (crop(base) - crop(target)).abs().mean(dim=(1, 2, 3))
    return (error / (handmade + 1e-6)).mean()


def psnr(a, b):
    """On the stabilised scale divided by its white, where 1 is white."""
    return float(-10 * torch.log10(((a - b) ** 2).mean()))


def validate(network, validation, methods):
    base, mosaic, sigmas, target, _ = validation
    with torch.no_grad():
        output = network(base, mosaic, sigmas)
    scores = {}
    for method in sorted(set(methods)):
        chosen = [i for i, m in enumerate(methods) if m == method]
        scores[method] = (psnr(crop(base[chosen]), crop(target[chosen])),
                          psnr(crop(output[chosen]), crop(target[chosen])))
    return scores


def save(path, state):
    path.parent.mkdir(parents=True, exist_ok=True)
    partial = path.with_suffix(".partial")
    torch.save(state, partial)
    os.replace(partial, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", required=True, help="the folder of training photographs")
    parser.add_argument("--program", default=HERE.parent / "build/bin/arvo_train_feed")
    parser.add_argument("--checkpoint", type=pathlib.Path, default=HERE / "checkpoint/state.pt")
    parser.add_argument("--cameras", default=HERE / "cameras.tsv")
    parser.add_argument("--threads", type=int, default=4)
    parser.add_argument("--workers", type=int, default=3)
    parser.add_argument("--batch", type=int, default=12)
    parser.add_argument("--width", type=int, default=24, help="channels, for a new network")
    parser.add_argument("--depth", type=int, default=3, help="hidden layers, for a new network")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--lr", type=float, default=1e-3, help="the first learning rate, for a new network")
    parser.add_argument("--save-minutes", type=float, default=4)
    arguments = parser.parse_args()
    torch.set_num_threads(arguments.threads)

    if arguments.checkpoint.exists():
        state = torch.load(arguments.checkpoint)
        state.setdefault("lr", 1e-3)
        print(f"resuming at iteration {state['iteration']}", flush=True)
    else:
        state = {"iteration": 0, "seed": arguments.seed, "width": arguments.width, "depth": arguments.depth,
                 "batch": arguments.batch, "lr": arguments.lr, "history": [], "seconds": 0.0,
                 "data": [folder for folder, _ in data.folders_of(pathlib.Path(arguments.data).name)],
                 "cameras": len(__import__("synth").load_cameras(arguments.cameras)[1])}
    network = model.Corrector(state["width"], state["depth"])
    optimizer = torch.optim.Adam(network.parameters(), lr=learning_rate(state))
    if "model" in state:
        network.load_state_dict(state["model"])
        optimizer.load_state_dict(state["optimizer"])
    torch.manual_seed(state["seed"] + state["iteration"])

    validation, methods = data.validation_set(arguments.data, arguments.cameras, arguments.program,
                                              VALIDATION_COUNT, VALIDATION_SEED)
    validation = tensors(validation)
    batches = data.Batches(arguments.workers, [state["seed"], state["iteration"]], arguments.data,
                           arguments.cameras, arguments.program, state["batch"])

    stopping = []
    for sig in (signal.SIGINT, signal.SIGTERM):
        signal.signal(sig, lambda *_: stopping.append(True))

    def checkpoint():
        state.update(model=network.state_dict(), optimizer=optimizer.state_dict())
        save(arguments.checkpoint, state)

    last_save = started = time.monotonic()
    seconds_before = state["seconds"]
    losses = []
    while not stopping:
        base, mosaic, sigmas, target, _ = tensors(batches.next())
        for group in optimizer.param_groups:
            group["lr"] = learning_rate(state)
        loss = relative_error(network(base, mosaic, sigmas), base, target)
        optimizer.zero_grad()
        loss.backward()
        torch.nn.utils.clip_grad_norm_(network.parameters(), 1.0)
        optimizer.step()
        losses.append(float(loss))
        state["iteration"] += 1
        state["seconds"] = seconds_before + time.monotonic() - started

        if state["iteration"] % 100 == 0:
            rate = state["iteration"] / max(state["seconds"], 1) * 3600
            print(f"iteration {state['iteration']}  loss {np.mean(losses):.5f}  {rate:.0f} per hour", flush=True)
            losses = []
        if state["iteration"] % 1000 == 0:
            scores = validate(network, validation, methods)
            state["history"].append({"iteration": state["iteration"], "validation": scores})
            print("validation  " + "  ".join(f"method {m}: {b:.2f} -> {n:.2f} dB" for m, (b, n) in scores.items()),
                  flush=True)
        if time.monotonic() - last_save > arguments.save_minutes * 60:
            checkpoint()
            last_save = time.monotonic()
    checkpoint()
    print(f"stopped at iteration {state['iteration']}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
