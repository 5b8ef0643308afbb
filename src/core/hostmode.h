#pragma once

// What the host's command line says about the kind of work: a normal start,
// an imaging program that owns the image settings ("imaging"), or a TWAIN
// source ("twain", which wins). The settings store keeps the last one.
namespace HostModes {
enum : int { Normal = 0, Imaging = 1, Twain = 2 };
} // namespace HostModes
