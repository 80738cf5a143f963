"""What the engine's hand-made stages make of a shot, from arvo_train_feed: the inputs that the network sees in the
program are computed by the same code."""
import struct
import subprocess

import numpy as np

HEADER = struct.Struct("=7i5f")


class Feed:
    def __init__(self, program):
        self.process = subprocess.Popen([str(program)], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def develop(self, shot, method, area):
        """Per shot: white, the three noise deviations, the shot and dark terms of each channel's curve, then planes of
        the base, the mosaic and the target."""
        x, y, columns, rows = area
        height, width = shot.mosaic.shape
        clean = np.ascontiguousarray(shot.clean[y:y + rows, x:x + columns].transpose(2, 0, 1), dtype=np.float32)
        self.process.stdin.write(HEADER.pack(width, height, method, x, y, columns, rows, shot.black, shot.white,
                                             *map(float, shot.white_balance)))
        self.process.stdin.write(np.ascontiguousarray(shot.mosaic).tobytes())
        self.process.stdin.write(clean.tobytes())
        self.process.stdin.flush()
        count = 10 + 7 * rows * columns
        answer = np.frombuffer(self.read(4 * count), dtype=np.float32)
        planes = answer[10:].reshape(7, rows, columns)
        return answer[0], answer[1:4].copy(), answer[4:10].reshape(3, 2).copy(), planes[:3], planes[3:4], planes[4:]

    def read(self, size):
        data = self.process.stdout.read(size)
        if len(data) != size:
            raise RuntimeError("arvo_train_feed stopped")
        return data

    def close(self):
        self.process.stdin.close()
        self.process.wait()
