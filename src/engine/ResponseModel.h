#pragma once

// Linear magnitude of the current settings at up to 512 frequencies (Hz), from
// the same designs the engine runs. Saturation, the SPARK envelope (taken at
// rest, the largest lift) and the vent mix are not part of it.
// Writes min(count, 512) magnitudes; nothing when count <= 0.
void computeResponse (double sampleRate, int speed, int mode, float shape,
                      const double* frequencies, double* magnitudes, int count);
