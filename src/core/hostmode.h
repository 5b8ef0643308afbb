#pragma once

// What the host's command line says about the kind of work: a normal start,
// an imaging program that owns the image settings ("imaging"), or a TWAIN
// source ("twain", which wins). The settings store keeps the last one.
namespace HostModes {
enum : int { Normal = 0, Imaging = 1, Twain = 2 };
} // namespace HostModes

// The head the host works on ("dent", "vet", "vet_cat", "vet_dog",
// "vet_rabbit"): it picks the orientation widget's picture and, for an animal,
// the DICOM object's species. The settings store keeps the last one.
namespace HeadModes {
enum : int { Dental = 0, Veterinary = 100, Dog = 110, Cat = 111, Rabbit = 112 };
} // namespace HeadModes
