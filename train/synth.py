"""Noisy raw mosaics made from clean photographs, with the camera model that the engine assumes.

Light is linear, passes through a real camera's colour matrix and an illuminant, and is recorded through an RGGB or
an X-Trans filter with shot noise, read noise, row noise, a black level that is a little off, quantisation and clipping.
"""
import pathlib

import numpy as np
from PIL import Image

SRGB_TO_XYZ = np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]])
ISO_RANGE = (100, 102400)
# Electrons at the white level at ISO 100, over the sensors from a phone's to a full frame's.
FULL_WELL_AT_100 = (12000, 90000)
READ_ELECTRONS = (0.6, 6.0)
# The share of shots beyond the largest sensor, for a band of noise that reaches there.
BEYOND_SENSORS = 0.25
# The deviation of the error of the black level of each site of the filter, in read noise.
BLACK_ERROR = 0.1
# Textured and coloured crops are drawn more often than flat ones: one of this many candidates is kept.
CANDIDATES = 4
# Thin lines, drawn over a photograph: few photographs have them, and a demosaicer that leans on the difference of
# colours beads saturated ones and draws grey ones across the diagonals in alternate green and magenta. Width in
# pixels, how many lines a shot that has them gets, and the share of those lines that are grey.
LINE_WIDTHS = (0.7, 2.5)
LINES_PER_SHOT = (1, 4)
GREY_LINES = 1 / 3


# The colour of each site of a period of the filter: 0 red, 1 green, 2 blue. The X-Trans one is that of the bench's raw
# files; a crop may start at any of its sites, and comes out the same for a shift of three rows and three columns.
FILTERS = {
    "bayer": np.array([[0, 1], [1, 2]], np.uint8),
    "xtrans": np.array([[1, 2, 1, 1, 0, 1], [0, 1, 0, 2, 1, 2], [1, 2, 1, 1, 0, 1],
                        [1, 0, 1, 1, 2, 1], [2, 1, 2, 0, 1, 0], [1, 0, 1, 1, 2, 1]], np.uint8),
}


def filter_at(name, phase=(0, 0)):
    """The period of the filter as it lies from a crop whose first site is the filter's site `phase` (row, column)."""
    return np.roll(FILTERS[name], (-phase[0], -phase[1]), axis=(0, 1))


def sample_colors(shape, pattern):
    """The colour of each site of a mosaic of this shape through a filter whose period, from the first site, is
    `pattern`."""
    rows, columns = shape[:2]
    period = pattern.shape[0]
    return np.tile(pattern, (-(-rows // period), -(-columns // period)))[:rows, :columns]


def sample(clean, pattern):
    """The mosaic of the clean colours through a filter whose period, from the first site, is `pattern`."""
    sites = sample_colors(clean.shape, pattern)
    return np.take_along_axis(clean, sites[..., None].astype(np.intp), axis=2)[..., 0]


def to_linear(v):
    return np.where(v <= 0.04045, v / 12.92, ((v + 0.055) / 1.055) ** 2.4)


def load_cameras(path):
    """The XYZ-to-camera matrices of the table, each once."""
    seen, names, matrices = set(), [], []
    for line in pathlib.Path(path).read_text().splitlines():
        name, *values = line.split("\t")
        key = tuple(values)
        if key in seen:
            continue
        seen.add(key)
        names.append(name)
        matrices.append(np.array(values, dtype=np.float64).reshape(3, 3))
    return names, matrices


def log_uniform(rng, low, high):
    return float(np.exp(rng.uniform(np.log(low), np.log(high))))


class PhotoSet:
    """The photographs to train on. Every `holdout`th one is kept apart for validation. Decoding a photograph costs
    more than making a shot of it, so each one drawn serves `reuse` shots. With `scales`, each photograph that is not
    halved is shrunk by a factor drawn between those two, so that detail comes as fine as a small photograph has it
    or as a long lens draws it."""

    def __init__(self, folders, holdout=20, validation=False, reuse=1, scales=None):
        self.files = []
        for folder, halve in folders:
            files = sorted(pathlib.Path(folder).glob("*.jpg"))
            chosen = [f for i, f in enumerate(files) if (i % holdout == 0) == validation]
            self.files += [(f, halve) for f in chosen]
        self.reuse, self.served, self.photo, self.scales = reuse, 0, None, scales

    def draw(self, rng):
        if self.photo is None or self.served >= self.reuse:
            path, halve = self.files[int(rng.integers(len(self.files)))]
            scale = 0.5 if halve else log_uniform(rng, *self.scales) if self.scales else 1.0
            self.photo, self.served = self.load(path, scale), 0
        self.served += 1
        return self.photo

    @staticmethod
    def load(path, scale):
        image = Image.open(path).convert("RGB")
        if scale != 1.0:
            size = (round(image.width * scale), round(image.height * scale))
            image = image.resize(size, Image.BOX if scale == 0.5 else Image.LANCZOS)
        return np.asarray(image, dtype=np.float32) / 255


def texture_score(crop):
    """Mean gradient of the luminance and spread of the colour, on a coarse grid."""
    small = crop[::2, ::2]
    luma = small.mean(axis=2)
    gradient = np.abs(np.diff(luma, axis=0)).mean() + np.abs(np.diff(luma, axis=1)).mean()
    chroma = (small - luma[..., None]).std()
    return gradient + 0.5 * chroma + 0.01


def bilinear_demosaic(image):
    """The plain bilinear demosaicing of the RGGB mosaic of `image`, at its own size (mirrored at the edges)."""
    height, width, _ = image.shape
    masks = np.zeros((height, width, 3), np.float32)
    masks[0::2, 0::2, 0] = masks[1::2, 1::2, 2] = 1
    masks[0::2, 1::2, 1] = masks[1::2, 0::2, 1] = 1
    kernels = [np.array([[1, 2, 1], [2, 4, 2], [1, 2, 1]]) / 4, np.array([[0, 1, 0], [1, 4, 1], [0, 1, 0]]) / 4]
    padded = np.pad(image * masks, ((1, 1), (1, 1), (0, 0)), mode="reflect")
    out = np.zeros_like(image)
    for channel, kernel in ((0, kernels[0]), (1, kernels[1]), (2, kernels[0])):
        for dy in range(3):
            for dx in range(3):
                if kernel[dy, dx]:
                    out[..., channel] += kernel[dy, dx] * padded[dy:dy + height, dx:dx + width, channel]
    return out


def demosaic_score(crop):
    """How far a plain demosaicing errs on the crop, in its own coding: fine regular structure, saturated colour
    edges and thin lines score highest."""
    return float(((bilinear_demosaic(crop) - crop)[2:-2, 2:-2] ** 2).mean()) + 1e-4


# How a crop is chosen among the candidates: by its texture and colour, or by the error of a plain demosaicing of it,
# for a network whose errors are mostly the demosaicing's, or plainly: anywhere alike. The second draws from twice as
# many candidates.
CROP_SCORES = {"texture": (texture_score, CANDIDATES), "demosaic": (demosaic_score, 2 * CANDIDATES),
               "plain": (lambda crop: 1.0, 1)}


def pick_crop(rng, photo, size, scoring="texture"):
    height, width, _ = photo.shape
    if height < size or width < size:
        # Mirrored evenly on both sides, so that the middle of the crop, which is rendered, is the photograph itself.
        rows, columns = max(0, size - height), max(0, size - width)
        photo = np.pad(photo, ((rows // 2, rows - rows // 2), (columns // 2, columns - columns // 2), (0, 0)),
                       mode="reflect")
        height, width, _ = photo.shape
    score, candidates = CROP_SCORES[scoring]
    crops = []
    for _ in range(candidates):
        y, x = rng.integers(0, height - size + 1), rng.integers(0, width - size + 1)
        crops.append(photo[y:y + size, x:x + size])
    scores = np.array([score(c) for c in crops])
    crop = crops[rng.choice(candidates, p=scores / scores.sum())]
    if rng.random() < 0.5:
        crop = crop[:, ::-1]
    if rng.random() < 0.5:
        crop = crop.transpose(1, 0, 2)
    return crop


def draw_lines(rng, crop):
    """The crop with a few thin lines of saturated colour or of grey across it, each straight and smoothed at its
    edges."""
    crop = np.array(crop, dtype=np.float32)
    size = crop.shape[0]
    y, x = np.mgrid[0:size, 0:size].astype(np.float32) + 0.5
    for _ in range(int(rng.integers(LINES_PER_SHOT[0], LINES_PER_SHOT[1] + 1))):
        angle = rng.uniform(0, np.pi)
        centre = rng.uniform(0.2, 0.8, 2) * size
        distance = (y - centre[0]) * np.cos(angle) - (x - centre[1]) * np.sin(angle)
        width = log_uniform(rng, *LINE_WIDTHS)
        ink = np.clip((width + 1) / 2 - np.abs(distance), 0, 1)[..., None]
        if rng.random() < GREY_LINES:
            colour = np.full(3, rng.uniform(0, 1), dtype=np.float32)
        else:
            # One or two primaries at full strength, the rest near nothing: yellow, red, blue, magenta...
            colour = np.where(rng.permutation([1, rng.integers(0, 2), 0]) > 0, 1.0, rng.uniform(0, 0.15, 3))
            colour = (colour * rng.uniform(0.5, 1.0)).astype(np.float32)
        crop = crop * (1 - ink) + colour * ink
    return crop


# Faint fine texture, as of cloth, paper or a grained surface: its depth relative to the level, and its period in
# pixels. Wallpapers have little of it, and a network that never saw it smooths it away as noise in a clean file.
WEAVE_DEPTH = (0.003, 0.03)
WEAVE_PERIOD = (2.2, 12.0)


def green_deviation(electrons_at_white):
    """About green's deviation of the noise relative to white, on the stabilised scale."""
    return 0.5 / np.sqrt(electrons_at_white)


def draw_weave(rng, crop):
    """The crop with a faint texture of two crossed waves, in grey or in one colour, over all of it or a part."""
    crop = np.array(crop, dtype=np.float32)
    size = crop.shape[0]
    y, x = np.mgrid[0:size, 0:size].astype(np.float32)
    waves = np.ones((size, size), dtype=np.float32)
    for _ in range(2):
        angle = rng.uniform(0, np.pi)
        frequency = 2 * np.pi / log_uniform(rng, *WEAVE_PERIOD)
        waves *= np.sin(frequency * (x * np.cos(angle) + y * np.sin(angle)) + rng.uniform(0, 2 * np.pi))
    if rng.random() < 0.5:
        # Over a disc, as a patterned thing in the scene.
        centre, radius = rng.uniform(0.2, 0.8, 2) * size, rng.uniform(0.15, 0.5) * size
        waves *= np.clip((radius - np.hypot(y - centre[0], x - centre[1])) / 4, 0, 1)
    tint = np.ones(3, dtype=np.float32) if rng.random() < 0.6 else rng.uniform(0, 1, 3).astype(np.float32)
    return crop * (1 + log_uniform(rng, *WEAVE_DEPTH) * waves[..., None] * tint)


class Shot:
    """One noisy mosaic with the clean camera colours it was made from, and the matrix that takes those colours back
    to the photograph's linear light (rows of camera colours, as `clean @ to_photo`)."""

    def __init__(self, mosaic, clean, black, white, white_balance, iso, camera, to_photo, pattern=FILTERS["bayer"]):
        self.mosaic, self.clean, self.pattern = mosaic, clean, pattern
        self.black, self.white, self.white_balance = black, white, white_balance
        self.iso, self.camera, self.to_photo = iso, camera, to_photo


def expose(rng, crop, matrices, saturated=0.0):
    """Clean camera colours of a crop, 1 at white, the camera's white balance, the camera, and the matrix that takes
    the clean colours back to the crop's linear light. A share `saturated` of the shots have their colours pushed
    away from grey, up to three times as far, and see through filters purer than the camera's, each primary reaching
    the other channels less, down to not at all: a channel can then lie near black beside a bright one, as red does
    in a deep blue sky."""
    camera = int(rng.integers(len(matrices)))
    to_camera = matrices[camera] @ SRGB_TO_XYZ
    saturate = saturated and rng.random() < saturated
    if saturate:
        to_camera = to_camera * np.where(np.eye(3, dtype=bool), 1.0, rng.uniform(0, 1) ** 2)
    to_camera = to_camera / to_camera.sum(axis=1).max()
    tint = np.exp(rng.normal(0, 0.25) * np.array([1, 0, -1]) + rng.normal(0, 0.05, 3))
    grey_response = to_camera @ tint
    if np.any(grey_response <= 0.02):
        return None
    linear = to_linear(np.ascontiguousarray(crop, dtype=np.float64)) * tint
    if saturate:
        grey = linear.mean(axis=2, keepdims=True)
        linear = np.clip(grey + rng.uniform(1, 3) * (linear - grey), 0, None)
    level = rng.uniform(0.25, 1.0) if rng.random() < 0.9 else rng.uniform(1.0, 1.6)
    bright = np.percentile(linear.max(axis=2), 99.5) + 1e-3
    exposure = (level / bright) * rng.choice([1.0, rng.uniform(0.05, 1.0)], p=[0.7, 0.3])
    clean = linear @ to_camera.T * exposure
    white_balance = grey_response.max() / grey_response
    to_photo = np.linalg.inv(to_camera).T / (tint * exposure)
    return clean, white_balance, camera, to_photo


def record(rng, clean, electrons=None, pattern=FILTERS["bayer"]):
    """The mosaic that a sensor with random noise records of `clean`, and its black and white levels. `electrons`
    bounds the electrons at white, for a network of a band of noise; None leaves a side open. A bound beyond the
    largest sensor's at ISO 100 gives a share of the shots more electrons than any sensor holds, as an averaged or
    downscaled raw file has."""
    low, high = electrons or (None, None)
    while True:
        iso = log_uniform(rng, *ISO_RANGE)
        electrons_at_white = log_uniform(rng, *FULL_WELL_AT_100) * 100 / iso
        if high and high > FULL_WELL_AT_100[1] and rng.random() < BEYOND_SENSORS:
            iso, electrons_at_white = ISO_RANGE[0], log_uniform(rng, FULL_WELL_AT_100[1], high)
        if (low is None or low <= electrons_at_white) and (high is None or electrons_at_white <= high):
            break
    read = log_uniform(rng, *READ_ELECTRONS)
    bits = rng.choice([12, 14], p=[0.3, 0.7])
    white = 2 ** bits - 1
    black = float(np.round(white * rng.uniform(0.0, 0.07)))

    mosaic = sample(clean, pattern)
    electrons = rng.poisson(np.clip(mosaic, 0, None) * electrons_at_white).astype(np.float64)
    electrons += rng.normal(0, read, mosaic.shape)
    if rng.random() < 0.5:
        electrons += rng.normal(0, read * rng.uniform(0, 0.4), (mosaic.shape[0], 1))
    if rng.random() < 0.5:
        # A network cannot tell a black level that is off from a dark colour in the scene, and learns to shift the
        # shadows of every file as far as the error it was shown: a tenth of the read noise keeps that shift out of sight.
        period = pattern.shape[0]
        offsets = rng.normal(0, read * BLACK_ERROR, (period, period))
        electrons += np.tile(offsets, (-(-mosaic.shape[0] // period), -(-mosaic.shape[1] // period)))[
            :mosaic.shape[0], :mosaic.shape[1]]
    counts = np.clip(np.rint(black + electrons / electrons_at_white * (white - black)), 0, white)
    return counts.astype(np.uint16), black, float(white), iso, electrons_at_white


def make_shot(rng, photos, matrices, size, electrons=None, lines=0.0, crops="texture", cfa="bayer", weave=0.0,
              saturated=0.0):
    """A shot of a crop of one of the photographs, chosen as CROP_SCORES[crops] says; a share `lines` of the shots
    have thin lines drawn over them, a share `weave` a faint texture, a share `saturated` more saturated colours
    (`expose`). Through an X-Trans filter (`cfa`), the crop starts at any site of its period."""
    while True:
        crop = pick_crop(rng, photos.draw(rng), size, crops)
        if lines and rng.random() < lines:
            crop = draw_lines(rng, crop)
        if weave and rng.random() < weave:
            crop = draw_weave(rng, crop)
        exposed = expose(rng, crop, matrices, saturated)
        if exposed is None:
            continue
        clean, white_balance, camera, to_photo = exposed
        period = FILTERS[cfa].shape[0]
        pattern = filter_at(cfa, (0, 0) if cfa == "bayer" else tuple(rng.integers(0, period, 2)))
        mosaic, black, white, iso, electrons_at_white = record(rng, clean, electrons, pattern)
        shot = Shot(mosaic, np.clip(clean, 0, 1).astype(np.float32), black, white, white_balance, iso, camera,
                    to_photo.astype(np.float32), pattern)
        shot.electrons = electrons_at_white
        return shot
