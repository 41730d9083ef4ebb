// Writes the game's sounds as WAV files under the resources folder given on the command line:
// glowgate_synth <resources root>  ->  <root>/Audio/Musics/main_music.wav, <root>/Audio/Sounds/...
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/synth/synth.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glowgate_synth RESOURCES_DIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  for (const synth::Piece& piece : synth::AllPieces()) {
    const std::filesystem::path file = root / (piece.resourcePath + ".wav");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Written beside and renamed, so a stopped build never leaves half a file to be played.
    const std::filesystem::path partial = file.string() + ".part";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out << piece.clip->EncodeWav();
      if (!out.flush()) {
        std::fprintf(stderr, "glowgate_synth: cannot write %s\n", partial.c_str());
        return 1;
      }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
      std::fprintf(stderr, "glowgate_synth: cannot write %s: %s\n", file.c_str(), error.message().c_str());
      return 1;
    }
  }
  return 0;
}
