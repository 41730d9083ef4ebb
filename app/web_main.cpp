// glowgate in a browser page: the game with the web front end. The page (web/index.html) has
// downloaded the files; web/pre.js has loaded the saved ones.
#include "engine/audio/audio_clip.h"
#include "engine/backend/web/browser_storage.h"
#include "engine/backend/web/web_backend.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/services/house_ad_service.h"
#include "src/content/startup_scene.h"
#include "tools/synth/synth.h"

int main() {
  engine::BrowserStorage::Attach();
  engine::Application::SetStreamingAssetsPath("/data");
  // The sounds are made here rather than downloaded: the code is smaller than the samples.
  for (const synth::Piece& piece : synth::AllPieces()) engine::AudioClip::Register(piece.resourcePath, piece.clip);
  engine::Screen::SetSize(540, 960);
  // Both live as long as the page: Run hands the frames to the browser and never comes back here.
  static engine::WebBackend backend;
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
