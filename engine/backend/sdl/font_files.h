#pragma once
// Which font files the renderer draws its labels with.
#include <string>

namespace engine {

struct FontFiles {
  std::string regular, bold;
};

// Looked up once per process: the font package's own files when both are there, otherwise
// whatever fontconfig matches (it is finalised right after, so nothing of it is left for the
// leak checker). Empty paths when nothing is found.
const FontFiles& Fonts();

}  // namespace engine
