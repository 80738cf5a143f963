"""What the engine's hand-made stages make of a shot, from arvo_train_feed: the inputs that the network sees in the
program are computed by the same code."""
import struct
import subprocess

import numpy as np

HEADER = struct.Struct("=10i5f")


class Feed:
    def __init__(self, program, lean_passes=False):
        """`lean_passes`: an X-Trans mosaic takes the lean passes (Denoise::Passes)."""
        self.process = subprocess.Popen([str(program)], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.lean_passes = lean_passes

    def request(self, shot, method, area, context, learned=False, linear=False):
        x, y, columns, rows = area
        height, width = shot.mosaic.shape
        clean = np.ascontiguousarray(shot.clean[y:y + rows, x:x + columns].transpose(2, 0, 1), dtype=np.float32)
        self.process.stdin.write(HEADER.pack(width, height, method, x, y, columns, rows, context,
                                             int(learned) + 2 * int(self.lean_passes) + 4 * int(linear),
                                             shot.pattern.shape[0], shot.black, shot.white,
                                             *map(float, shot.white_balance)))
        self.process.stdin.write(np.ascontiguousarray(shot.pattern, dtype=np.uint8).tobytes())
        self.process.stdin.write(np.ascontiguousarray(shot.mosaic).tobytes())
        self.process.stdin.write(clean.tobytes())
        self.process.stdin.flush()
        head = self.floats(11)
        self.measured_share = float(head[10])
        return head[0], head[1:4].copy(), head[4:10].reshape(3, 2).copy()

    def develop(self, shot, method, area):
        """Per shot: white, the three noise deviations, the shot and dark terms of each channel's curve, then planes of
        the base, the mosaic and the target, and the deviations of the noise that was measured: below the others where
        the engine raised it to the floor that demosaicing sets."""
        rows, columns = area[3], area[2]
        white, sigmas, curves = self.request(shot, method, area, -1)
        planes = self.floats(7 * rows * columns).reshape(7, rows, columns)
        return white, sigmas, curves, planes[:3], planes[3:4], planes[4:], sigmas * self.measured_share

    def develop_linear(self, shot, method, area):
        """The method's result over the area in linear camera colours, 0 at black and 1 at white, as the program's
        later stages get it."""
        rows, columns = area[3], area[2]
        self.request(shot, method, area, -1, linear=True)
        planes = self.floats(7 * rows * columns).reshape(7, rows, columns)
        return planes[:3]

    def develop_pilot(self, shot, method, area, context, learned=False):
        """All that the last pass at full size works with, as a dictionary; see arvo_train_feed. `learned`: the pilot
        is the earlier estimate that a network corrects: the thresholded one for NeoKLAR QM2s, in place of the Wiener
        pass between, that of the first Wiener pass for the other methods."""
        rows, columns = area[3], area[2]
        white, sigmas, curves = self.request(shot, method, area, context, learned)
        border, step, size, count = np.frombuffer(self.read(16), dtype=np.int32)
        corners = np.frombuffer(self.read(8 * count * size), dtype=np.int32).reshape(count, size, 2).copy()
        numbers = self.floats(9 + 9 + 3 + 3 + 1 + 3 * 64)
        side = border + context
        prows, pcolumns = rows + 2 * side, columns + 2 * side
        pilot_planes = self.floats(5 * prows * pcolumns).reshape(5, prows, pcolumns)
        area_planes = self.floats(9 * rows * columns).reshape(9, rows, columns)
        return {"white": white, "sigmas": sigmas, "curves": curves, "border": int(border), "context": context,
                "step": int(step), "corners": corners, "forward": numbers[0:9].reshape(3, 3).copy(),
                "inverse": numbers[9:18].reshape(3, 3).copy(), "densities": numbers[18:21].copy(),
                "kept": numbers[21:24].copy(), "fade": float(numbers[24]),
                "variances": numbers[25:].reshape(3, 8, 8).copy(), "pilot": pilot_planes[:3],
                "mosaic": pilot_planes[3:4], "channels": pilot_planes[4].astype(np.int64),
                "noisy": area_planes[:3], "base": area_planes[3:6], "target": area_planes[6:]}

    def floats(self, count):
        return np.frombuffer(self.read(4 * count), dtype=np.float32).copy()

    def read(self, size):
        data = self.process.stdout.read(size)
        if len(data) != size:
            raise RuntimeError("arvo_train_feed stopped")
        return data

    def close(self):
        self.process.stdin.close()
        self.process.wait()
