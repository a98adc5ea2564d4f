#pragma once

#include "WindowImage.h"

#include <filesystem>

// Writes pixels read back from a window as a PNG file, for a look at what a test saw. False when
// the file cannot be written.
bool writeWindowImagePng(const vst3host::WindowImage& image, const std::filesystem::path& path);
