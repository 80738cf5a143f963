"""The examples that the demosaicing networks learn on: shots of little noise whose filter's period starts at the
top left, made in worker processes while the network learns on the batch before."""
import collections
import itertools
import multiprocessing
import pathlib

import numpy as np
import torch

import data
import demosaic_model
import synth
import teacher

HERE = pathlib.Path(__file__).resolve().parent
ELECTRONS = (2000, 1_500_000)
CROP = demosaic_model.CROP_SIDE
BATCH = 8
# The share of the Bayer network's crops drawn anywhere alike rather than where a plain demosaicing errs most: the rest
# hold little of the flat and the smooth, on which the network drew a faint grid of 2 pixels.
BAYER_PLAIN_CROPS = 0.25


def example(rng, photos, matrices, cfa, margin, saturated=0.0, size=CROP, plain=None):
    """The input planes of a shot of little noise whose filter's period starts at its top left, and the clean
    colours in the network's coding over the area it answers for. `plain` is the share of crops drawn anywhere alike:
    by default, the Bayer network's."""
    plain = (BAYER_PLAIN_CROPS if cfa == "bayer" else 0.0) if plain is None else plain
    crops = "plain" if plain and rng.random() < plain else "demosaic"
    shot = synth.make_shot(rng, photos, matrices, size + 2 * margin + 6, ELECTRONS, lines=0.2, crops=crops, cfa=cfa,
                           weave=0.2, saturated=saturated)
    pattern, sites = shot.pattern, demosaic_model.SITES[cfa]
    period = sites.shape[0]
    # The period of the filter from the crop's first site: move to where the network's own period starts.
    top, left = next((top, left) for top in range(period) for left in range(period)
                     if np.array_equal(np.roll(pattern, (-top, -left), axis=(0, 1)), sites))
    window = slice(top, top + size + 2 * margin), slice(left, left + size + 2 * margin)
    mosaic = (shot.mosaic.astype(np.float32)[window] - shot.black) / (shot.white - shot.black)
    planes = demosaic_model.planes_of(mosaic, synth.sample_colors(mosaic.shape, sites), shot.white_balance)
    clean = shot.clean[window][margin:-margin, margin:-margin].transpose(2, 0, 1)
    gains = demosaic_model.gains_of(shot.white_balance)
    target = teacher.to_srgb(clean * gains[:, None, None]).astype(np.float32)
    return planes, target


def batch_of(rng, photos, matrices, count, cfa, margin, saturated=0.0, size=CROP, plain=None):
    items = [example(rng, photos, matrices, cfa, margin, saturated, size, plain) for _ in range(count)]
    return (torch.from_numpy(np.stack([i[0] for i in items])), torch.from_numpy(np.stack([i[1] for i in items])))


class BatchPool:
    """Makes the batches of training in worker processes, each from the iteration it is for, while the network
    learns on the batch before."""

    def __init__(self, data_folder, cfa, margin, seed, saturated, workers=2, size=CROP, plain=None):
        self.context = (str(data_folder), cfa, margin, seed, saturated, size, plain)
        self.pool = multiprocessing.get_context("fork").Pool(workers, BatchPool.start, self.context)

    @staticmethod
    def start(data_folder, cfa, margin, seed, saturated, size, plain):
        torch.set_num_threads(1)
        _, matrices = synth.load_cameras(HERE / "cameras.tsv")
        folders = data.folders_of(pathlib.Path(data_folder), ("photos", "urban100", "bsds500"))
        BatchPool.worker = synth.PhotoSet(folders, reuse=data.PHOTO_REUSE, scales=data.PHOTO_SCALES), matrices
        BatchPool.options = cfa, margin, seed, saturated, size, plain

    @staticmethod
    def make(iteration):
        photos, matrices = BatchPool.worker
        cfa, margin, seed, saturated, size, plain = BatchPool.options
        planes, target = batch_of(np.random.default_rng([seed, iteration]), photos, matrices, BATCH, cfa, margin,
                                  saturated, size, plain)
        return planes.numpy(), target.numpy()

    def batches(self, first, ahead=4):
        waiting = collections.deque(self.pool.apply_async(BatchPool.make, (first + i,)) for i in range(ahead))
        for iteration in itertools.count(first + ahead):
            planes, target = waiting.popleft().get()
            waiting.append(self.pool.apply_async(BatchPool.make, (iteration,)))
            yield torch.from_numpy(planes), torch.from_numpy(target)


