// glowgate in a browser page: the game with the web front end. The page (web/index.html) has
// downloaded the files; web/pre.js has loaded the saved ones.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/backend/web/browser_storage.h"
#include "engine/backend/web/web_backend.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/services/house_ad_service.h"
#include "src/audio/resource_sound_loader.h"
#include "src/audio/sound_manager.h"
#include "src/content/startup_scene.h"
#include "tools/synth/synth.h"

namespace {

// Both live as long as the page: Run hands the frames to the browser and never comes back.
engine::WebBackend* g_backend = nullptr;
// The music stands silent until the page's music worker has made it.
engine::AudioClipPtr g_music;

}  // namespace

// The page hands over the music worker's samples, in a block of our heap that is ours to free.
extern "C" EMSCRIPTEN_KEEPALIVE void glowgate_music_arrived(int16_t* samples, int count, int rate) {
  if (g_music != nullptr && samples != nullptr && count > 0) {
    g_music->ReplaceSamples(1, rate, std::vector<int16_t>(samples, samples + count));
    if (g_backend != nullptr) g_backend->audio().Refresh(*g_music);
    engine::Log::Info("Music ready");
  }
  std::free(samples);
}

int main() {
  engine::BrowserStorage::Attach();
  engine::Application::SetStreamingAssetsPath("/data");
  // The sounds are made here rather than downloaded: the code is smaller than the samples.
  for (const synth::Piece& piece : synth::Effects()) engine::AudioClip::Register(piece.resourcePath, piece.clip);
  const std::string theme = game::SoundManager::MainMusic;
  g_music = std::make_shared<engine::AudioClip>(theme, 1, 22050, std::vector<int16_t>(22050, 0));
  engine::AudioClip::Register(game::ResourceSoundLoader::MusicFolder + theme, g_music);
  engine::Screen::SetSize(540, 960);
  static engine::WebBackend backend;
  g_backend = &backend;
  static engine::HouseAdService ads;
  engine::AdService::Install(&ads);
  backend.SetHouseAds(&ads);
  if (!game::StartupScene::Start()) {
    engine::Log::Error("The start-up scene could not be loaded");
    return 1;
  }
  backend.Run();
  return 0;
}
