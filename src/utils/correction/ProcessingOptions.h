#pragma once

/// The denoising method. The numbers are stored in settings and presets.
enum class ProcessingOptions : int { Norv = 0, Klar = 1, NeoKlar = 2, NeoKlarQM = 3, NeoKlarQM2s = 4 };
