#pragma once
// A picture of the current engine state written as a PNG, without a window.
#include <string>

namespace engine {

// Renders the scene and the interface at width × height and writes it to `path` (the folder must
// exist). On failure returns false and, when given, sets `error` to why.
bool SavePng(const std::string& path, int width, int height, std::string* error);

}  // namespace engine
